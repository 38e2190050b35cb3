#pragma once
// The information line laid out in lines for the width it has. Its fields (the
// file name, the origin program, the title, the size, the colours) are joined
// by the line's separator; a line breaks only after a separator, so that no field
// is torn ("101.6x101.6 mm" stays on one line), and a file name too wide for a line
// of its own is shortened in its middle with "…".
#include <QFontMetrics>
#include <QMargins>
#include <QString>
#include <QStringList>

// The fields laid out in lines no wider than width pixels, joined by line feeds.
// A line that breaks ends in " -". A field other than the name that is wider
// than a line by itself breaks at its blanks.
QString LayInfoLine(const QStringList& fields, const QFontMetrics& metrics, int width);

// How far the glyphs of laid-out text reach beyond the boxes its lines are drawn in
// (each line's advance, from the ascent of the first line to the descent of the last):
// accents on capitals rise above the font's ascent, and some letters reach left of
// their start or right of their advance. A label needs these margins to show them whole.
QMargins GlyphOverhang(const QString& laid, const QFontMetrics& metrics);
