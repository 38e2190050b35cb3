#include "viewer/window/InfoLineLayout.h"

#include <algorithm>

#include "viewer/shell/InfoLine.h"

namespace {

const QString Separator = QString::fromLatin1(InfoLineSeparator);
// A line that breaks after a separator ends in it, without its trailing blank.
const QString LineEnd = Separator.chopped(1);

class LineFiller {
public:
    LineFiller(const QFontMetrics& metrics, int width) : Metrics(metrics), Width(width) {}

    // Adds a piece after joiner, on the current line when it fits (with room for
    // the line end when more follows), else on a new line.
    void Add(const QString& piece, const QString& joiner, bool last) {
        if (Current.isEmpty() && Lines.isEmpty()) {
            Current = piece;
            return;
        }
        const QString joined = Current + joiner + piece;
        if (Fits(last ? joined : joined + LineEnd)) {
            Current = joined;
            return;
        }
        Lines << (joiner == Separator ? Current + LineEnd : Current);
        Current = piece;
    }

    bool Fits(const QString& text) const { return Metrics.horizontalAdvance(text) <= Width; }

    QString Text() const { return (QStringList(Lines) << Current).join('\n'); }

private:
    const QFontMetrics& Metrics;
    const int Width;
    QStringList Lines;
    QString Current;
};

}  // namespace

QString LayInfoLine(const QStringList& fields, const QFontMetrics& metrics, int width) {
    LineFiller filler(metrics, width);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const bool last = i + 1 == fields.size();
        QString field = fields[i];
        if (i == 0) {
            // The file name shows its start and its end.
            const int room = width - (last ? 0 : metrics.horizontalAdvance(LineEnd));
            if (metrics.horizontalAdvance(field) > room) field = metrics.elidedText(field, Qt::ElideMiddle, room);
            filler.Add(field, Separator, last);
        } else if (filler.Fits(field + (last ? QString() : LineEnd))) {
            filler.Add(field, Separator, last);
        } else {
            const QStringList words = field.split(' ');
            for (qsizetype w = 0; w < words.size(); ++w)
                filler.Add(words[w], w == 0 ? Separator : QStringLiteral(" "), last && w + 1 == words.size());
        }
    }
    return filler.Text();
}

QMargins GlyphOverhang(const QString& laid, const QFontMetrics& metrics) {
    const QStringList lines = laid.split('\n');
    QMargins overhang;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) continue;
        // Relative to the line's start on its base line; right and bottom are the last
        // pixels the glyphs cover.
        const QRect ink = metrics.tightBoundingRect(lines[i]);
        overhang.setLeft(std::max(overhang.left(), -ink.left()));
        overhang.setRight(std::max(overhang.right(), ink.right() + 1 - metrics.horizontalAdvance(lines[i])));
        if (i == 0) overhang.setTop(std::max(0, -ink.top() - metrics.ascent()));
        if (i + 1 == lines.size()) overhang.setBottom(std::max(0, ink.bottom() + 1 - metrics.descent()));
    }
    return overhang;
}
