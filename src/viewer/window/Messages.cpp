/*
 * Shows messages and questions through the one modal warning dialog: its text is prepared first,
 * the dialog runs, then the window behind is repainted and the pointer set on the owner control.
 */
#include "viewer/window/Messages.h"

#include <QWidget>

#include "viewer/window/WarningDialog.h"
#include "viewer/window/WindowControls.h"
#include "viewer/shell/MessageTexts.h"

QPointer<QWidget> DialogOwnerWindow;

namespace {

void RefreshAfterDialog(QWidget* owner) {
    if (!owner) {
        // The QPointer is null once the window is destroyed.
        if (DialogOwnerWindow) DialogOwnerWindow->repaint();
        return;
    }
    if (QWidget* parent = owner->parentWidget()) parent->repaint();
    CentreCursorOnControl(owner);
}

}  // namespace

void ShowWarningDialog() {
    Warning form(DialogOwnerWindow);
    form.exec();
}

void ShowAppMessage(Integer code, QWidget* owner) {
    PrepareAppMessage(code);
    ShowWarningDialog();
    RefreshAfterDialog(owner);
}

Integer AskYesNoQuestion(Integer code, QWidget* owner) {
    PrepareQuestion(code);
    ShowWarningDialog();
    RefreshAfterDialog(owner);
    return DialogResult;
}
