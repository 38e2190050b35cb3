#pragma once
// Messages, the yes/no question and the About screen, all shown in the one dialog
// Warning (codes in viewer/shell/MessageTexts.h).
#include <QPointer>

#include "model/PatternModel.h"

class QWidget;

// The main window: the dialog is centred on it, and it is refreshed after the
// dialog has closed.
extern QPointer<QWidget> DialogOwnerWindow;

// Shows message code (1 the About screen, -96, -97, -35) and returns once the
// dialog has closed; DialogResult then holds the button pressed. With an owner
// control, its parent is refreshed afterwards and the pointer centred on it.
void ShowAppMessage(Integer code, QWidget* owner = nullptr);

// Asks question code (0: install the newer version?): -1 Yes, 0 No.
Integer AskYesNoQuestion(Integer code, QWidget* owner = nullptr);

// Builds the dialog from the dialog variables, shows it modally and releases it.
void ShowWarningDialog();
