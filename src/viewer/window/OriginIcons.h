#pragma once
// The origin-program icons: 14 sprites of 32 by 32 pixels side by side (sprite
// n starts at pixel 32 x (n - 1)), as a strip of masks (black where the icon is
// opaque, white elsewhere) and a strip of images (black where it is transparent).
#include <QImage>

constexpr int OriginSpriteSize = 32;
constexpr int OriginSpriteCount = 14;

const QImage& OriginSpriteMasks();
const QImage& OriginSpriteImages();

// The background (32 by 32 pixels, or as many device pixels as the icon covers)
// with sprite n (1 to 14) laid over it, scaled to the background's size: the
// background combined with the mask by AND, then with the image by OR. Sprite
// 0 (none) leaves the background as it is.
QImage LayOriginSprite(const QImage& background, int n);
