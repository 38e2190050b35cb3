#pragma once
// A picture file that a pattern file carries, decoded as the preview shows it: first
// the bound, from the file's own header, on what its decoder would hold and do, then
// the decoding at the size shown. It needs no display.
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <string>

#include "base/RunError.h"

// A picture that the bounds refuse: it is too large to show. An error 481 too.
class PictureBeyondBounds : public RunError {
public:
    PictureBeyondBounds() : RunError(ErrInvalidPicture) {}
};

class QtPictureFile {
public:
    explicit QtPictureFile(const std::string& path);

    // The picture's own size in pixels. A picture that has none fails with error 481
    // (ErrInvalidPicture), one whose decoding would pass the bounds with
    // PictureBeyondBounds; neither is decoded. The bounds: the image library's
    // allocation limit, for the picture at
    // four bytes a pixel and for what its decoder holds (the coefficients of a JPEG
    // picture of several scans; the whole picture, and its copy converted for scaling,
    // of any other), and the blocks a JPEG picture's scans go through (MostJpegBlocks).
    QSize CheckedSize();

    // The whole picture decoded and stretched over shown pixels; error 481 when it cannot
    // be decoded. After CheckedSize only.
    QImage DecodeAt(const QSize& shown);

private:
    std::string Path;
    QImageReader Reader;
};
