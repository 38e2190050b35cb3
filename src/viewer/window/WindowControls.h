#pragma once
// Helpers that act on a control of the window: its tag (the text identifier of
// its caption, "*" for a greyed label), the redraw switch, moving the mouse
// pointer onto it, the extra height of the system's caption bar, and running a
// step whose failure is passed over.
#include <QString>
#include <exception>

class QObject;
class QWidget;

// The tag of a widget, action or menu ("" when none was given).
QString GetTag(const QObject* control);
void SetTag(QObject* control, const QString& tag);

// True when the control's tag contains "*".
bool IsTagGreyed(const QObject* control);

// Switches repainting of the control off or on; lets the window process its
// pending messages in between, keeps the control's visibility, and repaints it
// when switched on.
void SetRedraw(QWidget* control, bool on);

// Gives the control the focus and moves the mouse pointer to (x, y) twips
// inside it (-1: the centre). Quietly skipped where the platform does not let a
// program move the pointer.
void CentreCursorOnControl(QWidget* control, float x = -1, float y = -1);

// TwipsPerPixelY times (the caption bar's height in pixels - 18).
float GetCaptionExtraHeight();

// Runs one step; a failure (a run-time error) is passed over.
template <class Step>
void Quietly(Step step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}
