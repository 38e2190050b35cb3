#pragma once
// The shared variables of the message dialog, and the titles and texts of the
// viewer's messages, its one question and the About screen.
#include <string>

#include "model/PatternModel.h"

// Written by the caller before the dialog is loaded; DialogResult is preset (0 a
// message, -1 a question) and changed only by a button.
extern std::string DialogTitle;
extern std::string DialogText;  // lines separated by LF
extern Integer DialogResult;
extern Integer DialogKind;

enum : Integer {
    DialogShowsLogo = 1,         // the program logo at the top left
    DialogShowsAboutExtras = 2,  // Check for updates and the animated strip
};

// Dialog results.
enum : Integer {
    DialogAnswerFirst = -1,  // the first button (Quit, or Yes in a question)
    DialogAnswerNo = 0,
    DialogAnswerCheckForUpdates = -3,
};

// Message codes of ShowAppMessage and the question code of AskYesNoQuestion.
enum : Integer {
    MessageAbout = 1,
    MessageNoNewerVersion = -96,
    MessageDownloadFailed = -97,
    MessageDigestMismatch = -35,
    MessageNewerVersionUnverified = -98,  // listed without a digest: not offered
    MessageUpdateSaved = -99,             // the verified setup program and its folder
    MessageUpdateSavedUnshown = -100,     // the same, when its folder could not be shown
    QuestionInstallUpdate = 0,
};

// The product name, also the title of messages while no language file is loaded.
inline constexpr const char* ProductName = "Korvalenta Vivaz Duru";

// The product name as the language file gives it (TextProductName), or as the
// program spells it while no language file is loaded.
std::string DefaultMessageTitle();

// "Korvalenta Vivaz Duru version 1.06.00": the first line of the About screen.
std::string ProductVersionLine();

// The About screen: product and version, contact, trademarks, supported formats.
std::string BuildAboutText();

// The web address, then the release notes of the language(s) of the loaded file,
// each after an empty line (CR LF pairs).
std::string BuildUpdateNotesBlock();

// Sets DialogResult (0), DialogTitle, DialogText and DialogKind for a message code.
void PrepareAppMessage(Integer code);

// Sets DialogResult (-1), DialogTitle, DialogText and DialogKind for a question code.
void PrepareQuestion(Integer code);
