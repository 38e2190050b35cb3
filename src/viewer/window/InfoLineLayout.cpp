#include "viewer/window/InfoLineLayout.h"

namespace {

const QString Separator = QStringLiteral(" - ");
const QString LineEnd = QStringLiteral(" -");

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

QStringList InfoLineFields(const QString& fileName, const QString& line) {
    QStringList fields;
    QString rest = line;
    if (!fileName.isEmpty() && line.startsWith(fileName)) {
        fields << fileName;
        rest = line.mid(fileName.size());
        if (!rest.startsWith(Separator)) {
            fields.last() += rest;
            return fields;
        }
        rest = rest.mid(Separator.size());
    }
    const qsizetype firstPart = fields.size();
    for (const QString& part : rest.split(Separator)) {
        // A title holding " - " is joined again: its guillemets are still open.
        const bool open = fields.size() > firstPart &&
                          fields.last().count(QChar(0xAB)) > fields.last().count(QChar(0xBB));
        if (open) fields.last() += Separator + part;
        else fields << part;
    }
    return fields;
}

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
