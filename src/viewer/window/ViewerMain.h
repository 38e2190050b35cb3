#pragma once
// Starts the viewer: builds the application and the main window from the command line.
int RunViewer(int argc, char** argv);
