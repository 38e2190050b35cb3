#include "platform/qt/AnsiText.h"

#include <QByteArray>
#include <QFile>

namespace {

// Code points of the bytes 0x80 to 0x9F; the five bytes Windows-1252 leaves
// undefined keep their own value.
const char16_t HighControls[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QString AnsiToQString(const std::string& text) {
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (unsigned char c : text) {
        char16_t u = (c >= 0x80 && c <= 0x9F) ? HighControls[c - 0x80] : char16_t(c);
        result.append(QChar(u));
    }
    return result;
}

QString FileNameToQString(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }
