#pragma once
// The viewer's one window: the preview picture with its origin icon, the
// information line, the Options menu and the 10 ms timer. Loading the window
// runs start-up; QuitViewer ends the program.
#include <QImage>
#include <QMainWindow>
#include <QMargins>
#include <QRect>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "viewer/shell/PreviewLayout.h"

class QLabel;
class QMenu;
class QAction;
class QTimer;
class QtDrawSurface;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // args: the program's arguments, the program name first.
    explicit MainWindow(std::vector<std::string> args);
    ~MainWindow() override;

    // Start-up: folders, run folder, settings, language, theme, then the file of
    // the command line. A path that is not viewable ends the program here
    // (HasEnded() is then true, with RefusalLine and ExitStatus saying why).
    void Load();

    // Stops the timer, writes the settings, removes the run folder and ends.
    void QuitViewer();
    bool HasEnded() const { return Ended; }
    // The program's exit status, and the line for standard error when start-up
    // refused its command line ("" otherwise).
    int ExitStatus() const { return EndStatus; }
    const std::string& RefusalLine() const { return Refusal; }

    // Reads CurrentFile through the dispatcher, then acts on what was held back
    // while it read (an Esc, a request to close the window).
    void OpenFile();
    // Acts on the input held back while commands waited (an Esc, a close request).
    void ActOnHeldBackInput();

    // Composes the preview of the model: error panel, picture or drawing, the
    // information line, the window's size and place, the origin icon.
    void ShowPreview();
    void DrawOriginIcon();
    // Makes the surface's image the preview's picture.
    void ShowPreviewImage();

    // Handles a key seen before the controls; true when it was used.
    bool KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Opens the Options menu from the keyboard (F10), once start-up has enabled it.
    void OpenOptionsMenu();

    // Ends the application; tests replace it.
    std::function<void()> EndProgram;

    // Controls.
    QLabel* PreviewPicture = nullptr;         // the preview picture
    QLabel* OriginIconLabel = nullptr;        // the origin icon, inside the preview
    QLabel* ReadStatusLabel = nullptr;        // the read status
    QLabel* InfoLineLabel = nullptr;          // the information line
    QLabel* DownloadProgressLabel = nullptr;  // download and digest progress
    QLabel* TextPagePicture = nullptr;        // hidden picture box of text pages
    QTimer* TickTimer = nullptr;              // the 10 ms timer
    QMenu* OptionsMenu = nullptr;
    QMenu* LanguageMenu = nullptr;
    // The entries of the Options menu by their number (its submenus and separators
    // among them), and those of its submenus: grid, stitches style, preview size,
    // fit and icon.
    std::map<int, QAction*> OptionEntries;
    std::map<int, QAction*> GridEntries, StyleEntries, SizeEntries, FitEntries, IconEntries;
    std::vector<QAction*> LanguageEntries;
    // A list of names kept sorted while it is used: the languages while the language
    // menu is filled, the folder's files while the folder list is built.
    std::vector<std::string> SortedNames;
    QImage IconPicture;  // the icon box's persistent picture

    // The preview's drawing surface; its image is what PreviewPicture shows. It counts
    // device pixels: on a screen of device pixel ratio 2 the preview keeps its
    // layout in twips and is drawn with twice the pixels each way.
    QtDrawSurface& PreviewSurface();
    // The screen's device pixels per logical pixel (read at start-up).
    qreal DevicePixelRatio() const { return PixelRatio; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void BuildControls();
    void BuildMenu();
    // Takes BorderWidth and NonClientHeight from the frame the window has now;
    // true when they changed.
    bool MeasureWindow();
    // Once the window manager has framed the shown window (or changed its frame),
    // the preview is fitted again with the frame it really has.
    void RefitToFrame();
    void FillLanguageMenu();
    void Tick();
    void Activate();
    void DrawErrorPanel(int width, int height);
    // Each lays out the preview's picture and gives the preview's size in twips.
    TwipSize ShowPicture();
    TwipSize ComposeDrawing();
    void FitWindow(Long previewWidth, Long previewHeight);

    std::vector<std::string> Args;
    std::unique_ptr<QtDrawSurface> Surface;
    // The frame the window was last placed with.
    QMargins PlacedFrame;
    bool Ended = false;
    int EndStatus = 0;
    std::string Refusal;
    // The screen's area free of desktop panels, in pixels (read at start-up).
    QRect ScreenArea;
    qreal PixelRatio = 1;
    // The preview's size in logical pixels, from its picture's device pixels.
    QSize PreviewLogicalSize();
    bool PendingEsc = false;
    bool PendingQuit = false;
};
