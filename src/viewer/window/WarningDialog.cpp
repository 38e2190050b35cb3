/*
 * Shows a message, a yes-or-no question or the About screen in one modal dialog. The caller sets
 * the shared dialog text, title, kind and result before constructing it, as the constructor lays
 * everything out at once; a result other than 0 then asks for a question. The layout is reckoned
 * in twips and turned into pixels when controls are placed. A button writes its answer into the
 * shared result, and the dialog's own return code is 0 in each case. Long texts scroll by lines,
 * and a timer moves the picture strip on the About screen.
 */
#include "viewer/window/WarningDialog.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "platform/qt/AnsiText.h"
#include "services/NumberHelpers.h"
#include "services/TextHelpers.h"
#include "services/Settings.h"
#include "services/LangIds.h"
#include "services/Language.h"
#include "viewer/window/DialogArtwork.h"
#include "viewer/window/Theme.h"
#include "viewer/window/WindowControls.h"
#include "viewer/shell/MessageTexts.h"
#include "viewer/shell/ShellState.h"

namespace {

// Design sizes, in twips.
constexpr Long ButtonWidth = 900;
constexpr Long ButtonHeight = 330;
constexpr Long WideButtonWidth = 1860;
constexpr Long LogoWidth = 1860;
constexpr Long LogoHeight = 2175;
constexpr Long StripBoxWidth = 1305;
constexpr Long StripBoxHeight = 1875;
constexpr Long StripFrameWidth = 1245;
// (1305 - 1245) / 2 = 30 twips on each side, 2 pixels at 15 twips a pixel.
constexpr Long StripBorder = (StripBoxWidth - StripFrameWidth) / 2;

// The dialog frame of a fixed-border window, in pixels each side.
constexpr int DialogFramePixels = 3;

// How long each frame of the strip stands, in ms, by frame number.
constexpr int FrameInterval(Integer frame) {
    switch (frame) {
        case 1: return 1000;
        case 2:
        case 3: return 50;
        case 4: return 700;
        default: return 100;
    }
}

int PixelsX(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixelX)); }
int PixelsY(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixelY)); }
double TwipsX(double pixels) { return pixels * TwipsPerPixelX; }
double TwipsY(double pixels) { return pixels * TwipsPerPixelY; }

int CaptionPixels() { return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight); }

// What the label shows of a text: its lines as typed, CR LF pairs as line breaks.
QString DisplayText(const std::string& text) { return AnsiToQString(ReplaceAll("\r", "", text)); }

// The width in pixels of the widest line of text.
int WidestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The place is in twips, relative to the parent of w.
void Place(QWidget* w, double left, double top) { w->move(PixelsX(left), PixelsY(top)); }

// The sunken box of the strip: the inner area clips the strip to one frame and
// shows the box's own background below it.
class StripBox : public QFrame {
public:
    explicit StripBox(QWidget* parent) : QFrame(parent) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Border and size come before the inner label, because contentsRect depends on both.
        setLineWidth(std::max(1, PixelsX(StripBorder)));
        setFixedSize(PixelsX(StripBoxWidth), PixelsY(StripBoxHeight));
        Inner = new QLabel(this);
        Inner->setGeometry(contentsRect());
        Inner->setPixmap(DrawStripBackground(contentsRect().size()));
    }
    QLabel* Inner = nullptr;
};

}  // namespace

// The controls must exist before Load fills and places them.
Warning::Warning(QWidget* owner) : QDialog(owner), Owner(owner) {
    setObjectName("Warning");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    BuildControls();
    Load();
}

void Warning::BuildControls() {
    Msg = new QLabel(this);
    Msg->setObjectName("Msg0");
    // Plain text only: the notes come from the update server and must not be taken
    // as markup; without a buddy the label shows every "&" as typed.
    Msg->setTextFormat(Qt::PlainText);
    Msg->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    cScr = new QScrollBar(Qt::Vertical, this);
    cScr->setObjectName("cScr");
    cScr->setPageStep(10);
    // The tag names no text, so the theme pass only strips the sign and sets no caption.
    SetTag(cScr, "+");
    cScr->hide();

    // The index is what ButtonClick receives: 0 is Yes or the sole button of a message, 1 is No, 3
    // checks for updates; 2 is not used. The tags are hexadecimal text numbers from which the
    // theme pass makes the captions.
    const std::pair<int, const char*> buttons[] = {{0, "7101"}, {1, "7103"}, {3, "7105"}};
    for (const auto& [index, tag] : buttons) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString("cBtn%1").arg(index));
        SetTag(b, tag);
        b->setFixedSize(PixelsX(index == 3 ? WideButtonWidth : ButtonWidth), PixelsY(ButtonHeight));
        b->setAutoDefault(true);
        if (index != 0) b->hide();
        connect(b, &QPushButton::clicked, this, [this, i = index] { ButtonClick(i); });
        cBtn[index] = b;
    }
    // No is the dialog's default button, but as each button is auto-default, one that gets the
    // focus takes that role over.
    cBtn[1]->setDefault(true);

    cLog = new QLabel(this);
    cLog->setObjectName("cLog");
    cLog->setFrameStyle(QFrame::Box | QFrame::Plain);
    cLog->setLineWidth(1);
    cLog->setFixedSize(PixelsX(LogoWidth), PixelsY(LogoHeight));
    cLog->setPixmap(DrawProgramLogo(cLog->contentsRect().size()));
    cLog->setAlignment(Qt::AlignCenter);
    cLog->hide();

    auto* box = new StripBox(this);
    box->setObjectName("cLog2");
    box->hide();
    cLog2 = box;
    // Frames are squares as wide as the box's inner area: at 15 twips a pixel the box is 87 pixels
    // wide, less 2 on each side, so 83.
    const int frameSide = box->contentsRect().width();
    Pellamoore = new QLabel(box->Inner);
    Pellamoore->setObjectName("Pellamoore");
    Pellamoore->setPixmap(DrawStitchingStrip(frameSide));
    // The label holds the frames side by side; its parent clips it, so at x = 0 just the first one
    // shows.
    Pellamoore->setGeometry(0, 0, frameSide * StripFrameCount, frameSide);

    cTim = new QTimer(this);
    cTim->setObjectName("cTim");
    cTim->setInterval(FrameInterval(1));
    connect(cTim, &QTimer::timeout, this, [this] { TimerTick(); });
    connect(cScr, &QScrollBar::valueChanged, this, [this](int v) { ScrollTo(v); });
}

// Uses the same line spacing as ShowText, so the heights by which the message is split match those
// of the label. Three lines of 16 pixels give 720 twips at 15 twips a pixel.
Long Warning::BlockHeight(Long lineCount) const {
    const QFontMetrics metrics(Msg->font());
    return static_cast<Long>(std::lround(TwipsY(static_cast<double>(lineCount) * metrics.lineSpacing())));
}

void Warning::ShowText(const std::string& text) {
    const QFontMetrics metrics(Msg->font());
    const QString shown = DisplayText(text);
    // An empty text still counts as one line.
    const auto lines = static_cast<int>(shown.count('\n') + 1);
    Msg->setText(shown);
    Msg->setFixedSize(WidestLine(metrics, shown) + 2, lines * metrics.lineSpacing());
}

void Warning::Load() {
    const auto height = [this](Long n) { return BlockHeight(n); };
    setWindowTitle(AnsiToQString(DialogTitle));

    // The table must be split first: the lines shown and the scroll bar's state and range all come
    // from it.
    SplitMessageLines(LineTable, DialogText, height);
    ShowText(ShowMessageLines(LineTable, height));
    cScr->setVisible(LineTable.ScrollBarShown);
    {
        // Moving the range to start at 1 changes the bar's value; with its signals on, that would
        // call ScrollTo in the middle of loading.
        const QSignalBlocker quiet(cScr);
        cScr->setRange(1, static_cast<int>(std::min<Long>(LineTable.ScrollMaximum, INT32_MAX)));
        cScr->setValue(1);
    }

    const QFontMetrics metrics(Msg->font());
    // The whole text is measured, not just the lines on show, so scrolling never needs a wider
    // window. At 15 twips a pixel, a widest line of 300 pixels gives 90 + 4500 + 300 = 4890 twips;
    // the logo adds 2160.
    double width = MaxOf(2700.0, 2 * TwipsX(DialogFramePixels) +
                                     TwipsX(WidestLine(metrics, DisplayText(DialogText))) + 300);
    double height2 = TwipsY(Msg->height()) + 1140;
    double textOffset = 0;
    const bool logo = HasAllBits(DialogKind, DialogShowsLogo);
    cLog->setVisible(logo);
    if (logo) {
        Place(cLog, 150, 150);
        // The window grows if the text is too short to leave room for the logo.
        height2 = MaxOf(height2, TwipsY(CaptionPixels() + 2 * DialogFramePixels) + LogoHeight + 300);
        textOffset = LogoWidth + 150;
        width += LogoWidth + 300;
    }

    // The outer size of the window, then its client area inside the frame and caption.
    const double outerWidth = width + 375;
    const double outerHeight = GetCaptionExtraHeight() + height2;
    setFixedSize(PixelsX(outerWidth - TwipsX(2 * DialogFramePixels)),
                 PixelsY(outerHeight - TwipsY(CaptionPixels() + 2 * DialogFramePixels)));

    // This pass sets the button captions from their tags, so the captions chosen below must come
    // after it.
    ApplyThemeToForm(this);

    // Read after setFixedSize, since everything below is centred in the new width.
    const double client = GetClientWidth(this, true);
    // The text is centred in the space right of the logo, or in the whole width when textOffset is
    // 0.
    Place(Msg, textOffset + (client - textOffset - TwipsX(Msg->width())) / 2, 150);
    cScr->setGeometry(PixelsX(client - 240), PixelsY(150), PixelsX(180), PixelsY(MessageBoxHeight));

    const double buttonTop = outerHeight - TwipsY(CaptionPixels()) - 510;
    // The incoming result marks a question. Its early return leaves the update button and the
    // strip hidden, whatever the dialog's kind.
    if (DialogResult != 0) {
        // The question: No left of Yes, 300 twips apart, centred.
        cBtn[1]->show();
        // No reaches from 1050 to 150 twips left of the middle, Yes from 150 to 1050 right of it.
        Place(cBtn[1], client / 2 - 1050, buttonTop);
        cBtn[0]->setText(AnsiToQString(GetLangText(TextYesButton)));
        Place(cBtn[0], client / 2 + 150, buttonTop);
        return;
    }
    Place(cBtn[0], (client - ButtonWidth) / 2, buttonTop);
    if (LanguageFileMissing) cBtn[0]->setText("X");

    const bool extras = HasAllBits(DialogKind, DialogShowsAboutExtras);
    if (extras) {
        // Only the height of the wrapped text is used, to push the update button below it; the
        // very tall rectangle leaves the text room to wrap.
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, PixelsX(LogoWidth), 1 << 20), Qt::TextWordWrap,
                                                   AnsiToQString(GetLangText(TextQuickViewerForPatterns)));
        const double top = LogoHeight + 270 + 600 + TwipsY(wrapped.height());
        Place(cBtn[3], 150, top);
        cBtn[3]->setEnabled(!AutoCheckUpdates);
        // The strip box is centred under the logo: (1860 - 1305) / 2 + 150 = 427.5 twips from the
        // left.
        Place(cLog2, (LogoWidth - StripBoxWidth) / 2.0 + 150, top + ButtonHeight + 480);
        cLog2->show();
    }
    cBtn[3]->setVisible(extras);
}

bool Warning::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Activate();
    return QDialog::event(e);
}

void Warning::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Without an owner the dialog stays where it was placed.
    if (Owner) {
        const QRect around = Owner->frameGeometry();
        move(around.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    Activate();
}

// Runs on showing and on each activation, so it may come twice in a row; a running timer is left
// alone rather than started anew. The next tick goes on to frame 2.
void Warning::Activate() {
    CentreCursorOnControl(cBtn[0]);
    AnimationFrame = 1;
    if (HasAllBits(DialogKind, DialogShowsAboutExtras)) {
        if (!cTim->isActive()) cTim->start();
    } else {
        cTim->stop();
    }
}

void Warning::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // In a question Esc chooses the cancel button, No; a message or the About
        // screen it closes without an answer, as its close button does.
        if (!cBtn[1]->isHidden()) {
            ButtonClick(1);
        } else {
            cTim->stop();
            done(0);
        }
        return;
    }
    QDialog::keyPressEvent(e);
}

// The timer is stopped before closing, and index 3 falls to the last answer.
void Warning::ButtonClick(int index) {
    cTim->stop();
    DialogResult = index == 0 ? DialogAnswerFirst : index == 1 ? DialogAnswerNo : DialogAnswerCheckForUpdates;
    done(0);
}

// The label is resized to the lines now shown but keeps its place.
void Warning::ScrollTo(int value) {
    const auto height = [this](Long n) { return BlockHeight(n); };
    ShowText(ScrollMessageLines(LineTable, value, height));
}

void Warning::TimerTick() {
    // Counts from 1 to StripFrameCount and then back to 1.
    AnimationFrame = static_cast<Integer>(AnimationFrame % StripFrameCount + 1);
    const int side = Pellamoore->height();
    // Frame n lies at side x (n - 1) in the strip, so the strip moves left by that much: with a
    // side of 83, frame 3 needs x = -166.
    Pellamoore->move(side - side * AnimationFrame, 0);
    // A new interval restarts the running timer, so each frame stands for its own time.
    cTim->setInterval(FrameInterval(AnimationFrame));
}
