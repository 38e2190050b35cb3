// The message dialog, offscreen: scrolling by whole lines, the buttons of a
// message and of the question, Esc, and the About layout with its strip.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "DialogAnswers.h"
#include "services/Settings.h"
#include "services/Language.h"
#include "viewer/window/Messages.h"
#include "viewer/window/WarningDialog.h"
#include "viewer/shell/MessageTexts.h"
#include "viewer/shell/ShellState.h"
#include "viewer/shell/UpdateDownload.h"

namespace {

// The dialog takes its input from these globals, so this must run before a Warning is constructed.
// DialogResult works both ways: its preset picks the form, -1 for a question and 0 for a message,
// and it holds the answer afterwards.
void Prepare(Integer result, Integer kind, const std::string& text) {
    DialogResult = result;
    DialogKind = kind;
    DialogTitle = "Title";
    DialogText = text;
}

// No newline follows the last line, so splitting the text gives exactly count pieces.
std::string NumberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += (i > 1 ? "\n" : "") + ("line " + std::to_string(i));
    return text;
}

// Msg holds just the lines in view, not the whole text, so the size of this list is the number of
// visible lines.
QStringList ShownLines(const Warning& form) { return form.Msg->text().split('\n'); }

class WarningDialog : public ::testing::Test {
protected:
    // Both flags are global and change how later dialogs are built. TearDown runs even after a
    // fatal assertion, so they can't leak into the next test.
    void TearDown() override {
        LanguageFileMissing = False;
        AutoCheckUpdates = False;
    }
};

}  // namespace

TEST_F(WarningDialog, LongMessageScrollsByWholeLines) {
    Prepare(0, 0, NumberedLines(60));
    Warning form;
    const double lineTwips = QFontMetrics(form.Msg->font()).lineSpacing() * TwipsPerPixelY;
    // The text area is at most 6000 twips high. With 16-pixel lines at 15 twips a pixel, a line
    // takes 240 twips and 25 fit.
    const int fit = static_cast<int>(std::floor(6000 / lineTwips));
    ASSERT_LT(fit, 60);
    EXPECT_FALSE(form.cScr->isHidden());
    EXPECT_EQ(form.cScr->minimum(), 1);
    EXPECT_EQ(form.cScr->maximum(), 60 - fit + 1);
    EXPECT_EQ(ShownLines(form).size(), fit);
    EXPECT_EQ(ShownLines(form).front(), "line 1");

    // Every position shows whole consecutive lines from the chosen one, as many as fit.
    for (int v = form.cScr->minimum(); v <= form.cScr->maximum(); ++v) {
        SCOPED_TRACE(v);
        form.cScr->setValue(v);
        const QStringList lines = ShownLines(form);
        ASSERT_EQ(lines.size(), fit);
        for (int i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], QString("line %1").arg(v + i));
        EXPECT_LE(form.Msg->height() * TwipsPerPixelY, 6000);
    }
    EXPECT_EQ(ShownLines(form).back(), "line 60");

    // A short message shows no scroll bar.
    Prepare(0, 0, "short");
    Warning small;
    EXPECT_TRUE(small.cScr->isHidden());
    EXPECT_EQ(small.Msg->text(), "short");
    // Even a short text keeps a minimum width: at 15 twips a pixel the bound is 3075 - 90 - 15 =
    // 2970 twips, or 198 pixels.
    EXPECT_GE(small.width() * TwipsPerPixelX, 2700 + 375 - 2 * 3 * TwipsPerPixelX - TwipsPerPixelX);
}

TEST_F(WarningDialog, QuestionAnswersNoOnEscAndYesOnItsFirstButton) {
    Prepare(-1, 0, "Install?");
    Warning form;
    form.show();
    EXPECT_FALSE(form.cBtn[1]->isHidden());
    EXPECT_LT(form.cBtn[1]->x(), form.cBtn[0]->x());  // No left of Yes
    QTest::keyClick(&form, Qt::Key_Escape);
    // The preset was -1, so the 0 shows that Esc itself wrote the answer No.
    EXPECT_EQ(DialogResult, 0);
    EXPECT_TRUE(form.isHidden());

    Prepare(-1, 0, "Install?");
    Warning again;
    again.show();
    again.cBtn[0]->click();
    EXPECT_EQ(DialogResult, -1);
}

TEST_F(WarningDialog, MessageHasOneButtonAndEscClosesIt) {
    Prepare(0, 0, "Fish & Chips");
    Warning form;
    form.show();
    EXPECT_TRUE(form.cBtn[1]->isHidden());
    EXPECT_TRUE(form.cBtn[3]->isHidden());
    EXPECT_EQ(form.Msg->text(), "Fish & Chips");  // shown as typed
    form.cBtn[0]->click();
    // Here the preset was 0, so -1 comes from the click.
    EXPECT_EQ(DialogResult, -1);

    // Esc closes a message and the About screen without an answer: the caller's
    // preset stays, and the About screen checks for no update.
    for (const Integer kind : {0, DialogShowsLogo | DialogShowsAboutExtras}) {
        Prepare(0, kind, "Fish & Chips");
        Warning closed;
        closed.show();
        QTest::keyClick(&closed, Qt::Key_Escape);
        EXPECT_TRUE(closed.isHidden()) << kind;
        EXPECT_EQ(DialogResult, 0) << kind;
        EXPECT_FALSE(closed.cTim->isActive()) << kind;
    }

    // Set before the dialog is built, since the caption is checked without any further call.
    LanguageFileMissing = True;
    Prepare(0, 0, "No language file");
    Warning bare;
    EXPECT_EQ(bare.cBtn[0]->text(), "X");
}

TEST_F(WarningDialog, AboutLayoutAndStrip) {
    // This has to be on before construction: it is why the update button appears below but is
    // disabled.
    AutoCheckUpdates = True;
    Prepare(0, DialogShowsLogo | DialogShowsAboutExtras, NumberedLines(80));
    Warning form;
    form.show();
    EXPECT_FALSE(form.cLog->isHidden());
    EXPECT_FALSE(form.cLog2->isHidden());
    EXPECT_FALSE(form.cBtn[3]->isHidden());
    EXPECT_FALSE(form.cBtn[3]->isEnabled());  // automatic checks are on
    EXPECT_GT(form.Msg->x(), form.cLog->x() + form.cLog->width());
    EXPECT_GT(form.cBtn[3]->y(), form.cLog->y() + form.cLog->height());
    EXPECT_GT(form.cLog2->y(), form.cBtn[3]->y() + form.cBtn[3]->height());
    EXPECT_TRUE(form.cTim->isActive());

    // Seventeen frames in 3100 ms, then frame 1 again.
    const int side = form.Pellamoore->height();
    // Starts with frame 1's time; each of the 16 ticks below then adds the time of the frame it
    // has just shown. As 3100 is not a multiple of 17, the frames can't all last equally long.
    int total = form.cTim->interval();
    for (int k = 2; k <= 17; ++k) {
        // Called directly instead of waiting. No event loop runs in between, so the active timer
        // can't add a tick of its own.
        form.TimerTick();
        EXPECT_EQ(form.AnimationFrame, k);
        EXPECT_EQ(form.Pellamoore->x(), -(k - 1) * side);
        total += form.cTim->interval();
    }
    EXPECT_EQ(total, 3100);
    form.TimerTick();
    EXPECT_EQ(form.AnimationFrame, 1);
    EXPECT_EQ(form.Pellamoore->x(), 0);

    // click() does nothing on a disabled button, so it is enabled by hand first.
    form.cBtn[3]->setEnabled(true);
    form.cBtn[3]->click();
    EXPECT_EQ(DialogResult, -3);
    EXPECT_FALSE(form.cTim->isActive());
}

TEST_F(WarningDialog, ModalQuestionThroughAskYesNoQuestion) {
    NewVersionText = "1.07.00";
    // The answer is set up before the call, because a modal question returns only once it has been
    // closed. Button 1 is No, which gives 0, as Esc does.
    DialogAnswers answers({1});
    EXPECT_EQ(AskYesNoQuestion(QuestionInstallUpdate), 0);
    ASSERT_EQ(answers.Dialogs.size(), 1u);
    EXPECT_TRUE(answers.Dialogs[0].Question);
}
