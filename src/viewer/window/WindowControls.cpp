/*
 * Small helpers around a single control: a text identifier kept as a dynamic Qt property, a
 * repaint switch, and a focus and pointer move that takes twips and turns them into pixels at the
 * end. A null control is accepted by each of them: reading gives an empty text, so it never counts
 * as greyed, and the others return at once.
 */
#include "viewer/window/WindowControls.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QStyle>
#include <QVariant>
#include <QWidget>
#include <cmath>

#include "viewer/shell/ShellState.h"

namespace {

const char* const TagProperty = "kqvTag";

// Platforms on which a program cannot place the pointer.
bool CanMovePointer() {
    const QString platform = QGuiApplication::platformName();
    return !(platform == "offscreen" || platform == "minimal" || platform.startsWith("wayland") ||
             platform == "vnc");
}

int RoundPixels(float value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

QString GetTag(const QObject* control) {
    if (!control) return {};
    return control->property(TagProperty).toString();
}

void SetTag(QObject* control, const QString& tag) {
    if (control) control->setProperty(TagProperty, tag);
}

bool IsTagGreyed(const QObject* control) { return GetTag(control).contains('*'); }

void SetRedraw(QWidget* control, bool on) {
    if (!control) return;
    // Noted before the event queue runs, because a handler run there may show or hide the control;
    // the noted state is put back afterwards.
    const bool visible = control->isVisible();
    control->setUpdatesEnabled(on);
    QCoreApplication::processEvents();
    if (control->isVisible() != visible) control->setVisible(visible);
    if (on) control->repaint();
}

void CentreCursorOnControl(QWidget* control, float x, float y) {
    if (!control) return;
    control->setFocus(Qt::OtherFocusReason);
    // The focus has already moved here, so on these platforms just the pointer step is left out.
    if (!CanMovePointer()) return;
    if (x == -1) x = control->width() * TwipsPerPixelX / 2;
    if (y == -1) y = control->height() * TwipsPerPixelY / 2;
    const QPoint local(RoundPixels(x / TwipsPerPixelX), RoundPixels(y / TwipsPerPixelY));
    QCursor::setPos(control->mapToGlobal(local));
}

float GetCaptionExtraHeight() {
    const int caption = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return TwipsPerPixelY * static_cast<float>(caption - 18);
}
