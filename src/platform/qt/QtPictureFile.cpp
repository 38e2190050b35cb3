#include "platform/qt/QtPictureFile.h"

#include <QFile>
#include <cstdint>

#include "base/RunError.h"
#include "platform/qt/AnsiText.h"
#include "platform/PictureDecoding.h"

namespace {

// The bits a decoder holds for each pixel of a picture that it decodes whole into
// format and that is then scaled smoothly: the decoded pixel and, unless smoothing
// works on that format itself, the pixel converted for smoothing (64 bits for 16-bit
// samples, else 32) with one more copy of the decoded pixel where that is narrower.
// A decoder that does not say its format is taken to give 32-bit pixels with alpha.
int64_t WholeDecodingBitsPerPixel(QImage::Format format) {
    switch (format) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32_Premultiplied:
        case QImage::Format_RGBX64:
        case QImage::Format_RGBA64_Premultiplied: return QImage::toPixelFormat(format).bitsPerPixel();
        case QImage::Format_Invalid: return 64;
        default: break;
    }
    const int64_t decoded = QImage::toPixelFormat(format).bitsPerPixel();
    const int64_t smoothed = decoded >= 64 || format == QImage::Format_Grayscale16 ? 64 : 32;
    return decoded + smoothed + (decoded < smoothed ? decoded : 0);
}

int64_t Pixels(const QSize& size) { return int64_t{size.width()} * size.height(); }

// The bytes that decoding any picture but a JPEG one holds at once: it is decoded
// whole, an icon's PNG image at its own size.
int64_t WholeDecodingBytes(QImageReader& reader, const QSize& claimed, const std::string& path) {
    const int64_t icon = IconPngOffset(path);
    if (icon < 0) return Pixels(claimed) * WholeDecodingBitsPerPixel(reader.imageFormat()) / 8;
    QFile file(FileNameToQString(path));
    if (!file.open(QIODevice::ReadOnly) || !file.seek(icon)) return 0;
    QImageReader png(&file, "png");
    const QSize size = png.size();
    return size.isValid() ? Pixels(size) * WholeDecodingBitsPerPixel(png.imageFormat()) / 8 : 0;
}

// Whether decoding the picture is beyond the bounds: the image library's own
// allocation limit (none when the limit is switched off), for the picture of the
// claimed size at four bytes a pixel or what its decoder holds, and the blocks a JPEG
// picture's scans go through with its arithmetic-coded data (a JPEG picture whose markers
// the walk that counts them cannot follow is beyond them). A JPEG picture is decoded at about the size shown, a few
// rows at a time, but for the coefficients it keeps when it comes in several scans;
// any other is decoded whole.
bool ExceedsImageLimit(QImageReader& reader, const QSize& claimed, const std::string& path) {
    const bool jpeg = reader.format() == "jpeg";
    const JpegCost cost = jpeg ? JpegDecodingCost(path) : JpegCost{};
    if (!cost.Followed || JpegDecodingWork(cost) > MostJpegBlocks) return true;
    const int64_t limitBytes = int64_t{QImageReader::allocationLimit()} * 1024 * 1024;
    if (limitBytes <= 0) return false;
    if (Pixels(claimed) * 4 > limitBytes) return true;
    return (jpeg ? cost.CoefficientBytes : WholeDecodingBytes(reader, claimed, path)) > limitBytes;
}

}  // namespace

QtPictureFile::QtPictureFile(const std::string& path) : Path(path), Reader(FileNameToQString(path)) {
    Reader.setAutoTransform(false);
}

QSize QtPictureFile::CheckedSize() {
    const QSize natural = Reader.size();
    if (!natural.isValid() || natural.isEmpty()) RaiseError(ErrInvalidPicture);
    if (ExceedsImageLimit(Reader, natural, Path)) throw PictureBeyondBounds();
    return natural;
}

QImage QtPictureFile::DecodeAt(const QSize& shown) {
    Reader.setScaledSize(shown);
    QImage picture = Reader.read();
    if (picture.isNull()) RaiseError(ErrInvalidPicture);
    if (picture.size() != shown) picture = picture.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture;
}
