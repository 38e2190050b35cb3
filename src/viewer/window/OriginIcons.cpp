/*
 * Draws the origin icons in code and lays one of them over a given background. The artwork is
 * painted once on a transparent strip, one cell per icon number, and split into a mask strip and
 * an image strip. LayOriginSprite joins the two with the background by AND and OR, scaling the
 * sprite to the size of the box.
 */
#include "viewer/window/OriginIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <iterator>

#include "readers/Origins.h"

namespace {

struct SpriteArt {
    OriginIcon Icon;
    const char* Letters;
    QRgb Colour;
    bool Round;  // a disc instead of a rounded square
};

// The artwork of every icon the format and family tables name.
constexpr SpriteArt Art[] = {
    {IconNothingReadable, "?", qRgb(200, 30, 30), true},  {IconKorvalenta, "KV", qRgb(0, 128, 128), false},
    {IconPcStitch, "PC", qRgb(30, 80, 200), false},       {IconPatternMaker, "PM", qRgb(20, 140, 40), false},
    {IconStitchCraft, "SC", qRgb(230, 120, 0), false},    {IconMelvanor, "MV", qRgb(120, 40, 160), false},
    {IconXsPro, "XP", qRgb(150, 20, 40), false},          {IconStitchProgram, "St", qRgb(120, 80, 30), false},
    {IconXStitchStudio, "XS", qRgb(200, 30, 140), false}, {IconILSoft, "IL", qRgb(20, 40, 120), false},
    {IconKnitting, "Kn", qRgb(110, 120, 20), false},      {IconThr, "THR", qRgb(90, 90, 90), true},
    {IconMachine, "EM", qRgb(0, 110, 160), true},         {IconKreuz, "Kr", qRgb(190, 150, 0), false}};

// Every sprite of the strip has the artwork of exactly one icon.
constexpr bool EverySpriteOnce() {
    for (int n = 1; n <= OriginSpriteCount; ++n) {
        int drawn = 0;
        for (const SpriteArt& art : Art) drawn += art.Icon == n;
        if (drawn != 1) return false;
    }
    // The loop has found each number from 1 up once; equal counts then rule out a further entry
    // with a number outside the range.
    return static_cast<int>(std::size(Art)) == OriginSpriteCount;
}
static_assert(EverySpriteOnce(), "each origin icon needs its artwork, once");

// All sprites drawn on a transparent strip.
QImage DrawArtwork() {
    QImage strip(OriginSpriteSize * OriginSpriteCount, OriginSpriteSize, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    // Without smoothing, edges are not blended with the transparent ground, which suits the hard
    // split into mask and image later.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    for (const SpriteArt& art : Art) {
        // Icon 1 has the first cell, so icon 3 starts two sprite widths in. The margin of 2 keeps
        // the outline inside its own cell.
        const QRect box((art.Icon - 1) * OriginSpriteSize + 2, 2, OriginSpriteSize - 4, OriginSpriteSize - 4);
        p.setPen(QPen(QColor(255, 255, 255), 2));
        p.setBrush(QColor(art.Colour));
        if (art.Round) {
            p.drawEllipse(box);
        } else {
            p.drawRoundedRect(box, 6, 6);
        }
        QFont font;
        font.setBold(true);
        // Three letters such as "THR" get the smaller size to fit the width that two letters fill
        // at 14.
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

// Drawn on the first call and kept, so references to the strips stay valid for later callers.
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
                // White in the mask keeps the background and black clears it; the image is black
                // wherever the background is kept, so the OR adds nothing there.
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
    // A number outside the strip gives the background back without an icon.
    if (n < 1 || n > OriginSpriteCount || box.isNull()) return box;
    const QImage& masks = OriginSpriteMasks();
    const QImage& images = OriginSpriteImages();
    const int x0 = OriginSpriteSize * (n - 1);
    // A box of more device pixels takes each sprite pixel as a block of them.
    const int w = box.width();
    const int h = box.height();
    for (int y = 0; y < h; ++y) {
        // Rounding down keeps the result below OriginSpriteSize for the last row too. In a box
        // twice the sprite's height, rows 0 and 1 both read sprite row 0.
        const int sy = y * OriginSpriteSize / h;
        auto* line = reinterpret_cast<QRgb*>(box.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int sx = x0 + x * OriginSpriteSize / w;
            const QRgb combined = (line[x] & masks.pixel(sx, sy)) | images.pixel(sx, sy);
            // The top byte is forced to full, the value Qt expects in a Format_RGB32 pixel.
            line[x] = combined | 0xFF000000u;
        }
    }
    return box;
}
