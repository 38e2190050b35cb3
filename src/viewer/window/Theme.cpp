/*
 * Colours the controls below a form from the application's palette and gives them their captions,
 * both in one walk over its descendants. A control's tag drives the captions: its leading
 * hexadecimal digits are the number of a language text, "+" is removed for good and what follows
 * "*" is ignored. Colours travel as numbers with red in the low byte, so they are packed from the
 * palette and unpacked again before use. The client measures are separate from that pass and only
 * read the form's size.
 */
#include "viewer/window/Theme.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPalette>
#include <QWidget>
#include <cmath>

#include "platform/qt/AnsiText.h"
#include "services/TextHelpers.h"
#include "services/Language.h"
#include "viewer/window/WindowControls.h"
#include "viewer/shell/ShellState.h"

namespace {

// Pure red gives 255 and pure blue 0xFF0000; alpha is dropped.
Long ToColourValue(const QColor& c) { return static_cast<Long>(c.red() | (c.green() << 8) | (c.blue() << 16)); }

QColor ToColour(Long value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// The leading hexadecimal digits of a tag as a text identifier; false when
// the tag does not start with one.
bool TagTextId(const QString& tag, Integer& id) {
    // "7101" gives 0x7101, not the decimal number. The mask keeps the last four digits, so "17101"
    // gives 0x7101 too. Reading stops at the first other character, and id is left untouched when
    // no digit was read.
    unsigned value = 0;
    int digits = 0;
    for (QChar ch : tag) {
        int d = -1;
        if (ch >= '0' && ch <= '9')
            d = ch.unicode() - '0';
        else if (ch >= 'A' && ch <= 'F')
            d = ch.unicode() - 'A' + 10;
        else if (ch >= 'a' && ch <= 'f')
            d = ch.unicode() - 'a' + 10;
        if (d < 0) break;
        value = ((value << 4) | static_cast<unsigned>(d)) & 0xFFFF;
        ++digits;
    }
    if (digits == 0) return false;
    id = static_cast<Integer>(static_cast<uint16_t>(value));
    return true;
}

// No colour group is named, so Qt sets each role for the active, inactive and disabled states
// alike.
void ApplyColours(QWidget* w, const QColor& back, const QColor& fore) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::WindowText, fore);
    p.setColor(QPalette::Text, fore);
    p.setColor(QPalette::ButtonText, fore);
    w->setPalette(p);
}

// The text of id as the language file writes it, with "&" before the access
// key and "&&" for an ampersand: the form menu captions take.
QString TextWithAccessKey(Integer id) {
    return AnsiToQString(ReplaceAll("&&", "&", GetLangText(id, "", "", "", "", true)));
}

// An action takes the text with its access key; labels, buttons and group boxes take the plain
// one. Other kinds of control are left as they are, even if their tag names a text.
void SetCaption(QObject* control, Integer id) {
    if (auto* action = qobject_cast<QAction*>(control)) {
        action->setText(TextWithAccessKey(id));
        return;
    }
    const QString caption = AnsiToQString(GetLangText(id));
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(caption);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(caption);
    }
}

}  // namespace

void ApplyThemeToForm(QWidget* form) {
    if (!form) return;
    const QColor back = ToColour(GetThemeBackColour());
    const QColor text = ToColour(GetThemeTextColour());
    const QColor grey = ToColour(GetThemeGreyColour());
    // The search goes through all levels below the form but does not include the form itself,
    // whose own palette stays as it was. Child windows and the preview keep their colours, yet
    // their tags are still handled below.
    for (QObject* control : form->findChildren<QObject*>()) {
        auto* widget = qobject_cast<QWidget*>(control);
        if (widget && control->objectName() != PreviewControlName && !widget->isWindow()) {
            const bool greyLabel = qobject_cast<QLabel*>(control) && IsTagGreyed(control);
            ApplyColours(widget, back, greyLabel ? grey : text);
        }
        // The tag without "+" is stored back, so a later pass no longer finds the sign; greyness
        // is therefore asked above, before the change.
        QString tag = GetTag(control);
        if (tag.contains('+')) {
            tag.remove('+');
            SetTag(control, tag);
        }
        // Only this copy is cut at "*"; the stored tag keeps its tail.
        const qsizetype star = tag.indexOf('*');
        if (star >= 0) tag.truncate(star);
        Integer id = 0;
        if (!tag.isEmpty() && TagTextId(tag, id)) SetCaption(control, id);
    }
}

Long GetThemeBackColour() { return ToColourValue(QApplication::palette().color(QPalette::Base)); }

Long GetThemeTextColour() { return ToColourValue(QApplication::palette().color(QPalette::Text)); }

Long GetThemeGreyColour() {
    return ToColourValue(QApplication::palette().color(QPalette::Disabled, QPalette::Text));
}

// A main window is measured by its central widget, if it has one. At 15 twips a pixel, a width of
// 200 pixels gives 201, or 3015 twips; without a form the result is 0.
Long GetClientWidth(const QWidget* form, bool inTwips) {
    if (!form) return 0;
    const QWidget* client = form;
    if (auto* main = qobject_cast<const QMainWindow*>(form); main && main->centralWidget())
        client = main->centralWidget();
    const Long pixels = client->width() + 1;
    if (!inTwips) return pixels;
    return static_cast<Long>(std::nearbyint(static_cast<double>(pixels) * TwipsPerPixelX));
}

Long GetClientHeight(const QWidget* form, bool inTwips) {
    if (!form) return 0;
    const QWidget* client = form;
    if (auto* main = qobject_cast<const QMainWindow*>(form); main && main->centralWidget())
        client = main->centralWidget();
    const Long pixels = client->height() + 1;
    if (!inTwips) return pixels;
    return static_cast<Long>(std::nearbyint(static_cast<double>(pixels) * TwipsPerPixelY));
}
