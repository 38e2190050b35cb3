// The preview composition of the main window: the error panel, the scaled
// picture or the drawing, the information line under it, the window's size and
// place, and the origin icon over the preview's corner.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "platform/Host.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/QtDrawSurface.h"
#include "platform/qt/QtPictureFile.h"
#include "render/ColourMaths.h"
#include "render/GridFrame.h"
#include "render/Preview.h"
#include "services/Paths.h"
#include "services/Settings.h"
#include "services/LangIds.h"
#include "services/Language.h"
#include "viewer/window/InfoLineLayout.h"
#include "viewer/window/MainWindow.h"
#include "viewer/window/NavigationUi.h"
#include "viewer/window/OriginIcons.h"
#include "viewer/window/WindowControls.h"
#include "viewer/window/WindowPlacement.h"
#include "viewer/shell/Dispatcher.h"
#include "viewer/shell/InfoLine.h"
#include "viewer/shell/PreviewLayout.h"
#include "viewer/shell/ShellState.h"
#include "viewer/shell/StartUp.h"

namespace {

// The fields of the information line for the window: the first is the name of
// the file shown, which is the system's file name; the rest are single-byte text.
QStringList InfoLineTexts(const std::vector<std::string>& fields) {
    QStringList texts;
    for (size_t i = 0; i < fields.size(); ++i)
        texts << (i == 0 ? FileNameToQString(fields[i]) : AnsiToQString(fields[i]));
    return texts;
}

}  // namespace

void MainWindow::ShowPreviewImage() {
    // The picture is in device pixels; the ratio makes the label show it at its logical size.
    QImage shown = PreviewSurface().Image();
    shown.setDevicePixelRatio(PixelRatio);
    PreviewPicture->setPixmap(QPixmap::fromImage(shown));
}

void MainWindow::DrawErrorPanel(int width, int height) {
    QtDrawSurface& surface = PreviewSurface();
    surface.Resize(static_cast<float>(width), static_cast<float>(height));
    surface.Clear(0xFFFFFF);
    // The texts are laid out in logical pixels and drawn at device pixels.
    QImage image = surface.Image().copy();
    image.setDevicePixelRatio(PixelRatio);
    QPainter painter(&image);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const QString lines[4] = {AnsiToQString(GetLangText(TextCannotBeShown)), QString(),
                              AnsiToQString(GetLangText(TextDamagedOrUnknown)),
                              AnsiToQString(GetLangText(TextNotReadableHere))};
    const QColor colours[4] = {QColor(255, 0, 0), QColor(), QColor(0, 0, 255), QColor(0, 0, 255)};
    const double lineHeight = metrics.height() * TwipsPerPixelY;
    double y = (height - 4 * lineHeight) / 2;
    for (int i = 0; i < 4; ++i, y += lineHeight) {
        if (lines[i].isEmpty()) continue;
        const double x = (width - metrics.horizontalAdvance(lines[i]) * TwipsPerPixelX) / 2;
        painter.setPen(colours[i]);
        painter.drawText(QPoint(TwipsToPixelsX(x), TwipsToPixelsY(y) + metrics.ascent()), lines[i]);
    }
    painter.end();
    surface.SetImage(image);
}

TwipSize MainWindow::ShowPicture() {
    // The picture is decoded at the size the preview shows it. A picture whose
    // decoding would hold more than the image library allows, or take too long, is not
    // decoded at all: even at the shown size, the decoder of a progressive JPEG keeps
    // two bytes for every pixel of every component claimed and goes through them in
    // every scan, and other decoders hold the picture whole before it is scaled.
    QtPictureFile file(Pattern.PicturePath);
    const QSize natural = file.CheckedSize();
    const Single w = static_cast<Single>(natural.width()) * TwipsPerPixelX;
    const Single h = static_cast<Single>(natural.height()) * TwipsPerPixelY;
    CellSize = FitCellSize(w, h, PreviewSize);
    const TwipSize size = ContentPreviewSize(w, h, CellSize);
    QtDrawSurface& surface = PreviewSurface();
    surface.Resize(static_cast<float>(size.Width), static_cast<float>(size.Height));
    // The whole picture is stretched over the whole preview.
    surface.SetImage(file.DecodeAt(QSize(surface.PixelWidth(), surface.PixelHeight())));
    return size;
}

TwipSize MainWindow::ComposeDrawing() {
    const int64_t last = std::min<int64_t>(Pattern.ColourCount, Pattern.Palette.UBound());
    for (int64_t i = 0; i <= last; ++i) Pattern.Palette[i].Rgb[1] &= 0xFFFFFF;
    ComputePaletteDisplayColours(Pattern);
    InfoLineLabel->hide();
    CellSize = FitCellSize(Pattern.PatternWidth, Pattern.PatternHeight, PreviewSize);
    const TwipSize size = ContentPreviewSize(Pattern.PatternWidth, Pattern.PatternHeight, CellSize);
    QtDrawSurface& surface = PreviewSurface();
    surface.Resize(static_cast<float>(size.Width), static_cast<float>(size.Height));
    surface.Clear(Pattern.Palette[0].DisplayColours[1]);
    DrawSunkenFrame(surface);
    return size;
}

void MainWindow::ShowPreview() {
    PreviewPicture->hide();
    QCoreApplication::processEvents();
    // The preview area leaves room for the frame the window has now.
    if (MeasureWindow()) ComputePreviewArea(PreviewSize);

    bool versionSupported = false;
    Quietly([&] { versionSupported = IsVersionSupported(); });
    const bool pictureMode = Pattern.PictureMode != 0;
    bool pictureExists = false;
    if (pictureMode) Quietly([&] { pictureExists = FileExists(Pattern.PicturePath); });
    PreviewKind kind = ChoosePreviewKind(versionSupported, pictureExists);
    TwipSize size;
    if (kind == PreviewKind::Drawing) {
        try {
            size = ComposeDrawing();
        } catch (const std::exception&) {
            kind = PreviewKind::ErrorPanel;
        }
    } else if (kind == PreviewKind::Picture) {
        try {
            size = ShowPicture();
        } catch (const PictureBeyondBounds&) {
            // The information line and standard error say why it is not shown.
            Quietly([] { KeepPictureRefusal(); });
            kind = PreviewKind::ErrorPanel;
        } catch (const std::exception&) {
            kind = PreviewKind::ErrorPanel;
        }
    }
    if (kind == PreviewKind::ErrorPanel) {
        size = ErrorPanelSize();
        DrawErrorPanel(size.Width, size.Height);
    }
    PatternShown = kind == PreviewKind::ErrorPanel ? False : True;
    UpdatePreviewToolTip(*this);

    QtDrawSurface& surface = PreviewSurface();
    PreviewPicture->setGeometry(QRect(QPoint(0, 0), PreviewLogicalSize()));
    FitWindow(size.Width, size.Height);

    PreviewPicture->show();
    QCoreApplication::processEvents();
    if (kind == PreviewKind::Drawing) {
        try {
            RenderPatternPreview(surface, Pattern, CellSize, PreviewOrigin, PreviewOrigin);
            DrawGrid(surface, Pattern, CellSize, PreviewOrigin, PreviewOrigin);
        } catch (const std::exception&) {
            // A model the renderer cannot draw is shown as not read.
            Pattern.OriginFamily = FamilyNone;
            PatternShown = False;
            const TwipSize size = ErrorPanelSize();
            DrawErrorPanel(size.Width, size.Height);
            PreviewPicture->setGeometry(QRect(QPoint(0, 0), PreviewLogicalSize()));
            FitWindow(size.Width, size.Height);
        }
    }
    Quietly([&] { DrawSunkenFrame(surface); });
    ShowPreviewImage();
    LastBlinkTime = Host().MonotonicSeconds();
    DrawOriginIcon();
}

void MainWindow::FitWindow(Long previewWidth, Long previewHeight) {
    Long w = previewWidth;
    Long h = previewHeight;
    if (FitMode == 1) {
        w = RoundTwips(PreviewAreaWidth);
        h = RoundTwips(PreviewAreaHeight - InfoLineRoom);
    }
    // Like a captioned window on Windows, the window is never too narrow for its
    // menu and a readable information line.
    const int menuHeight = menuBar()->sizeHint().height();
    const int minimumWidth = MinimumRoomWidth(menuBar()->sizeHint().width(), font());
    w = std::max(w, RoundTwips(static_cast<Single>(minimumWidth) * TwipsPerPixelX));

    // The information line under the preview; it wraps between its fields and grows downward.
    QLabel* info = InfoLineLabel;
    info->setText("");
    std::vector<std::string> fields;
    Quietly([&] { fields = ComposeInfoLineFields(); });
    const int infoWidth = std::max(1, TwipsToPixelsX(w - InfoLineNarrower));
    const QFontMetrics metrics(info->font());
    const QString laid = LayInfoLine(InfoLineTexts(fields), metrics, infoWidth);
    info->setText(laid);
    // Room for the accents above capitals and the glyphs that reach past their lines.
    const QMargins overhang = GlyphOverhang(laid, metrics);
    info->setContentsMargins(overhang);
    const int labelWidth = infoWidth + overhang.left() + overhang.right();
    const int infoHeight = std::max(TwipsToPixelsY(InfoLineHeight), info->heightForWidth(labelWidth));
    info->setGeometry(TwipsToPixelsX(InfoLineLeft), PreviewPicture->height(), labelWidth, infoHeight);
    info->show();
    ReadStatusLabel->setGeometry(info->geometry());
    ReadStatusLabel->hide();

    // The window keeps its centre and stays on the screen. Its old outer size is
    // its client size with the frame it was placed with, so that a frame the
    // window manager added since then does not count as a move.
    const Long infoTwips = RoundTwips(TwipsPerPixelY * static_cast<Single>(infoHeight));
    const QSize client(std::max(1, TwipsToPixelsX(w)),
                       std::max(1, TwipsToPixelsY(static_cast<Single>(h + infoTwips + InfoLineGap))) + menuHeight);
    const QMargins frame = MeasuredFrame(*this);
    const QRect oldOuter(frameGeometry().topLeft(), size().grownBy(PlacedFrame));
    const QRect screen(ScreenArea.topLeft(), QSize(TwipsToPixelsX(ScreenWidth), TwipsToPixelsY(ScreenHeight)));
    const QRect outer = PlaceWindowFrame(oldOuter, client, frame, screen);
    setFixedSize(client);
    move(outer.topLeft());
    PlacedFrame = frame;

    // A preview narrower than the window is centred across it.
    PreviewPicture->move(std::max(0, (client.width() - PreviewPicture->width()) / 2), 0);
}

void MainWindow::DrawOriginIcon() {
    // The icon keeps its logical place and size; under it lie as many device
    // pixels as the screen has.
    OriginIconLabel->move(TwipsToPixelsX(IconOffset), TwipsToPixelsY(IconOffset));
    QtDrawSurface& surface = PreviewSurface();
    const int side = static_cast<int>(std::lround(OriginSpriteSize * PixelRatio));
    const QImage under = surface.Image().copy(surface.PixelX(IconOffset), surface.PixelY(IconOffset), side, side);
    IconPicture = LayOriginSprite(under, OriginSprite(Pattern.OriginFamily, Pattern.OriginVariant));
    QImage shown = IconPicture;
    shown.setDevicePixelRatio(PixelRatio);
    OriginIconLabel->setPixmap(QPixmap::fromImage(shown));
}
