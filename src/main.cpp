/*
 * Hands the command line to RunViewer, whose result becomes the exit code.
 */
#include "viewer/window/ViewerMain.h"

int main(int argc, char** argv) { return RunViewer(argc, argv); }
