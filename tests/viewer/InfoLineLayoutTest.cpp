// The information line laid out between its fields for the width it has.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include "viewer/window/InfoLineLayout.h"

namespace {

// The line the layout shows, joined again as one line.
QString Rejoined(const QString& laid) {
    QString text = laid;
    // A break between fields leaves the dash at the line's end, so "a -\nb" becomes "a - b". A
    // break inside a field took the place of a blank, which the next line puts back.
    text.replace(" -\n", " - ");
    text.replace('\n', ' ');
    return text;
}

TEST(InfoLineLayout, LinesBreakOnlyBetweenFieldsAndFit) {
    const QFontMetrics metrics(QApplication::font());
    const QStringList fields = {"design.dst", "Tajima DST", "101.6x101.6 mm", "3 colours"};
    // Widths are measured in the font at hand, not fixed in pixels. The lower bound is the widest
    // field with its dash; any narrower and that field could not stay whole on a line.
    const QString whole = fields.join(" - ");
    // From one line down to one field a line, every width between.
    for (int width = metrics.horizontalAdvance(whole) + 5; width >= metrics.horizontalAdvance("101.6x101.6 mm -");
         --width) {
        SCOPED_TRACE(width);
        const QString laid = LayInfoLine(fields, metrics, width);
        // Nothing may be lost, shortened or reordered at any width.
        EXPECT_EQ(Rejoined(laid), whole);
        for (const QString& shown : laid.split('\n')) {
            EXPECT_LE(metrics.horizontalAdvance(shown), width) << shown.toStdString();
            QString rest = shown.endsWith(" -") ? shown.chopped(2) : shown;
            // A break inside a field would show here: "Tajima" alone is not in the list.
            for (const QString& part : rest.split(" - ")) EXPECT_TRUE(fields.contains(part)) << part.toStdString();
        }
    }
    EXPECT_EQ(LayInfoLine(fields, metrics, 10000), whole);
}

TEST(InfoLineLayout, ALongNameIsShortenedInItsMiddleAndAWideTitleBreaksAtBlanks) {
    const QFontMetrics metrics(QApplication::font());
    const QString name = "a very long name of a pattern file that will never fit.dst";
    // Half the name's own width, so the name cannot fit whatever the font.
    const int width = metrics.horizontalAdvance(name) / 2;
    const QString laid = LayInfoLine({name, "Tajima DST"}, metrics, width);
    const QString first = laid.section('\n', 0, 0);
    EXPECT_TRUE(first.startsWith("a very")) << first.toStdString();
    // The end of the name with its extension survives, and the dash before the next field counts
    // within the width.
    EXPECT_TRUE(first.endsWith(QString::fromUtf8("fit.dst -"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QChar(0x2026)));
    EXPECT_LE(metrics.horizontalAdvance(first), width);
    EXPECT_EQ(laid.section('\n', 1), "Tajima DST");

    const QString title = QString::fromUtf8("\xC2\xAB") + name + QString::fromUtf8("\xC2\xBB");
    const QString wrapped = LayInfoLine({"a.dst", title}, metrics, width);
    // Unlike the file name, the title in its quotation marks is not shortened: joined again, it is
    // complete.
    EXPECT_EQ(Rejoined(wrapped), "a.dst - " + title);
    for (const QString& shown : wrapped.split('\n')) EXPECT_LE(metrics.horizontalAdvance(shown), width);
}

}  // namespace
