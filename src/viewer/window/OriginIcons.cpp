#include "viewer/window/OriginIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

struct SpriteArt {
    const char* Letters;
    QRgb Colour;
    bool Round;  // a disc instead of a rounded square
};

// In sprite order: nothing readable, Korvalenta, PCStitch, Pattern Maker,
// StitchCraft, Melvanor, XS Pro, Stitch program, X-Stitch Studio, I.L.SOFT,
// knitting chart, THR machine design, other machine design, Kreuz.
const SpriteArt Art[OriginSpriteCount] = {{"?", qRgb(200, 30, 30), true},    {"KV", qRgb(0, 128, 128), false},
                                          {"PC", qRgb(30, 80, 200), false},  {"PM", qRgb(20, 140, 40), false},
                                          {"SC", qRgb(230, 120, 0), false},  {"MV", qRgb(120, 40, 160), false},
                                          {"XP", qRgb(150, 20, 40), false},  {"St", qRgb(120, 80, 30), false},
                                          {"XS", qRgb(200, 30, 140), false}, {"IL", qRgb(20, 40, 120), false},
                                          {"Kn", qRgb(110, 120, 20), false}, {"THR", qRgb(90, 90, 90), true},
                                          {"EM", qRgb(0, 110, 160), true},   {"Kr", qRgb(190, 150, 0), false}};

// All sprites drawn on a transparent strip.
QImage DrawArtwork() {
    QImage strip(OriginSpriteSize * OriginSpriteCount, OriginSpriteSize, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    for (int i = 0; i < OriginSpriteCount; ++i) {
        const SpriteArt& art = Art[i];
        const QRect box(i * OriginSpriteSize + 2, 2, OriginSpriteSize - 4, OriginSpriteSize - 4);
        p.setPen(QPen(QColor(255, 255, 255), 2));
        p.setBrush(QColor(art.Colour));
        if (art.Round) {
            p.drawEllipse(box);
        } else {
            p.drawRoundedRect(box, 6, 6);
        }
        QFont font;
        font.setBold(true);
        font.setPixelSize(std::char_traits<char>::length(art.Letters) > 2 ? 10 : 14);
        p.setFont(font);
        p.setPen(QColor(255, 255, 255));
        p.drawText(box, Qt::AlignCenter, QString::fromLatin1(art.Letters));
    }
    p.end();
    return strip;
}

struct Strips {
    QImage Masks;
    QImage Images;
};

const Strips& SpriteStrips() {
    static const Strips strips = [] {
        const QImage art = DrawArtwork();
        Strips s;
        s.Masks = QImage(art.size(), QImage::Format_RGB32);
        s.Images = QImage(art.size(), QImage::Format_RGB32);
        for (int y = 0; y < art.height(); ++y) {
            for (int x = 0; x < art.width(); ++x) {
                const QRgb px = art.pixel(x, y);
                const bool opaque = qAlpha(px) >= 128;
                s.Masks.setPixel(x, y, opaque ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
                s.Images.setPixel(x, y, opaque ? qRgb(qRed(px), qGreen(px), qBlue(px)) : qRgb(0, 0, 0));
            }
        }
        return s;
    }();
    return strips;
}

}  // namespace

const QImage& OriginSpriteMasks() { return SpriteStrips().Masks; }

const QImage& OriginSpriteImages() { return SpriteStrips().Images; }

QImage LayOriginSprite(const QImage& background, int n) {
    QImage box = background.convertToFormat(QImage::Format_RGB32);
    if (n < 1 || n > OriginSpriteCount || box.isNull()) return box;
    const QImage& masks = OriginSpriteMasks();
    const QImage& images = OriginSpriteImages();
    const int x0 = OriginSpriteSize * (n - 1);
    // A box of more device pixels takes each sprite pixel as a block of them.
    const int w = box.width();
    const int h = box.height();
    for (int y = 0; y < h; ++y) {
        const int sy = y * OriginSpriteSize / h;
        auto* line = reinterpret_cast<QRgb*>(box.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int sx = x0 + x * OriginSpriteSize / w;
            const QRgb combined = (line[x] & masks.pixel(sx, sy)) | images.pixel(sx, sy);
            line[x] = combined | 0xFF000000u;
        }
    }
    return box;
}
