/*
 * Turns keys, clicks on the preview and timer ticks into moves to another file of the folder or
 * another item of the library. Clicks are passed on as arrow keys, DecideArrowKey says what a key
 * means, and the result is carried out by ShowFolderFile or StepLibraryItem. A running slide show
 * reaches ShowFolderFile from the timer instead. Both routes keep Busy set while they read, and
 * input that arrives meanwhile waits until the outermost holder has finished.
 */
#include "viewer/window/NavigationUi.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <string>

#include "platform/Host.h"
#include "platform/qt/AnsiText.h"
#include "render/Preview.h"
#include "services/LangIds.h"
#include "services/Language.h"
#include "viewer/window/MainWindow.h"
#include "viewer/window/WindowControls.h"
#include "viewer/shell/Dispatcher.h"
#include "viewer/shell/Navigation.h"
#include "viewer/shell/ShellState.h"

namespace {

Integer ArrowCode(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Left: return ArrowLeft;
        case Qt::Key_Up: return ArrowUp;
        case Qt::Key_Right: return ArrowRight;
        case Qt::Key_Down: return ArrowDown;
        default: return 0;
    }
}

// Busy for the length of a scope, put back whatever happens in it.
class BusyFlag {
public:
    // The earlier value is kept instead of assuming False, so scopes can nest: when an inner one
    // ends, Busy stays True until the outer one ends too.
    BusyFlag() : Was(Busy) { Busy = True; }
    ~BusyFlag() { Busy = Was; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    Integer Was;
};

// Reads the neighbouring item of the library and shows it.
void StepLibraryItem(MainWindow& main, Integer delta) {
    HoldCommandsDuring(main, [&main, delta] {
        ReadLibraryItem(static_cast<Integer>(Pattern.ItemSelector + delta));
        main.ShowPreview();
    });
    // The step, or an Esc held back during it, may have ended the program; the pointer is then
    // left alone.
    if (!main.HasEnded()) CentreCursorOnControl(main.PreviewPicture);
}

void PressEscape(MainWindow& main) {
    if (SlideShow)
        ToggleSlideShow(main);
    else
        main.QuitViewer();
}

// A left or right click on the preview: the Left or Right key, when the file
// has items to step through or a slide show runs.
class PreviewClicks : public QObject {
public:
    // The label is the filter's parent, so Qt deletes the filter together with it.
    PreviewClicks(MainWindow& main) : QObject(main.PreviewPicture), Window(main) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return QObject::eventFilter(watched, event);
        // False lets the click go on to the label as if no filter were there; true further down
        // uses it up.
        if (RenderBusy || Busy || (ItemCount < 2 && !SlideShow)) return false;
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton)
            Window.KeyDown(Qt::Key_Left, Qt::NoModifier);
        else if (button == Qt::RightButton)
            Window.KeyDown(Qt::Key_Right, Qt::NoModifier);
        else
            return false;
        return true;
    }

private:
    MainWindow& Window;
};

QPixmap DrawPreviewPointer() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    // The pointing arrow, tip at the hot spot.
    painter.drawPolygon(QPolygon({QPoint(0, 0), QPoint(0, 15), QPoint(4, 11), QPoint(7, 18), QPoint(9, 17),
                                  QPoint(6, 10), QPoint(11, 10)}));
    // Arrows to either side below it: previous and next.
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygon({QPoint(8, 25), QPoint(14, 20), QPoint(14, 30)}));
    painter.drawPolygon(QPolygon({QPoint(28, 25), QPoint(22, 20), QPoint(22, 30)}));
    painter.drawRect(14, 24, 8, 2);
    painter.end();
    return pixmap;
}

}  // namespace

// Built on the first call, because a QPixmap needs the running QGuiApplication and so cannot be
// made during static initialisation.
const QCursor& PreviewPointer() {
    static const QCursor pointer(DrawPreviewPointer(), 0, 0);
    return pointer;
}

// The inner block closes before the test, so Busy has its earlier value again by then. In a nested
// call it is still True, and the held-back input is left for the outermost caller.
void HoldCommandsDuring(MainWindow& main, const std::function<void()>& work) {
    {
        BusyFlag busy;
        work();
    }
    if (!Busy) main.ActOnHeldBackInput();
}

bool NavigationKeyDown(MainWindow& main, int qtKey) {
    if (qtKey == Qt::Key_Escape) {
        PressEscape(main);
        return true;
    }
    const Integer key = ArrowCode(qtKey);
    if (key == 0) return false;
    const ArrowDecision decision = DecideArrowKey(key, main.SortedNames);
    switch (decision.Action) {
        case ArrowAction::ShowFolderFile: ShowFolderFile(main); break;
        case ArrowAction::StepItem: StepLibraryItem(main, decision.Delta); break;
        case ArrowAction::SlideSpeed:
        case ArrowAction::None: break;
    }
    // An arrow key counts as used even when the decision leaves the window nothing to do, as with
    // a change of slide speed.
    return true;
}

void ToggleSlideShow(MainWindow& main) {
    SlideShow = SlideShow ? False : True;
    main.OptionEntries[21]->setChecked(SlideShow != False);
    if (SlideShow) {
        FileIndex = BuildFolderFileList(main.SortedNames);
    } else {
        UpdatePreviewToolTip(main);
    }
}

void ShowFolderFile(MainWindow& main) {
    // Files is counted from 1: with a FileCount of 5 the indexes 1 to 5 are shown, while 0 or 6
    // leaves the present file in place.
    if (FileIndex < 1 || FileIndex > FileCount) return;
    CurrentFile = Files[FileIndex];
    {
        // Input that comes while the window repaints waits for the read, which
        // then acts on it.
        BusyFlag busy;
        main.OriginIconLabel->hide();
        QCoreApplication::processEvents();
        // The model is emptied before the read, so that nothing of the file shown before mixes
        // with the new one.
        ResetPatternModel(Pattern);
        Pattern.LibraryFamily = 0;
        main.OpenFile();
    }
    if (!main.HasEnded()) QCoreApplication::processEvents();
}

void NavigationTimerTick(MainWindow& main) {
    const double now = Host().MonotonicSeconds();
    switch (DecideOriginIcon(now)) {
        case IconAction::Show: main.OriginIconLabel->setVisible(true); break;
        case IconAction::Hide: main.OriginIconLabel->setVisible(false); break;
        case IconAction::Toggle: main.OriginIconLabel->setVisible(!main.OriginIconLabel->isVisible()); break;
        case IconAction::Leave: break;
    }
    if (main.HasEnded() || !SlideStepDue(now)) return;
    // Set before the step too, so that a tick while the file is shown does not
    // take a second step.
    LastSlideTime = now;
    if (AdvanceSlide()) ShowFolderFile(main);
    // Set again after the file is shown, so that reading time does not shorten its display: a step
    // begun at 10.0 that takes 2 seconds counts the next wait from 12.0.
    LastSlideTime = Host().MonotonicSeconds();
}

void UpdatePreviewToolTip(MainWindow& main) {
    QLabel* preview = main.PreviewPicture;
    // The slide show is tested first, so a library file met during it shows its place in the
    // folder, not the item's place in the library.
    if (SlideShow && FileIndex > 0) {
        preview->setCursor(PreviewPointer());
        preview->setToolTip(AnsiToQString(
            " " + GetLangText(TextFileOfFiles, std::to_string(FileIndex), std::to_string(FileCount)) + " "));
    } else if (ItemCount < 2) {
        preview->unsetCursor();
        preview->setToolTip(QString());
    } else {
        preview->setCursor(PreviewPointer());
        preview->setToolTip(AnsiToQString(
            " " +
            GetLangText(TextItemOfItems, std::to_string(Pattern.ItemSelector - 1), std::to_string(ItemCount)) +
            " "));
    }
}

void InstallPreviewClicks(MainWindow& main) { main.PreviewPicture->installEventFilter(new PreviewClicks(main)); }
