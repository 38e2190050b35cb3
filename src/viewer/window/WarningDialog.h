#pragma once
// The viewer's one dialog, the form Warning: every message, the yes/no question and
// the About screen. It lays itself out from DialogTitle, DialogText, DialogResult
// and DialogKind when it is built, and a button writes its answer to DialogResult
// and closes it. Messages taller than 6000 twips scroll by whole lines.
#include <QDialog>
#include <map>

#include "viewer/shell/MessageLines.h"

class QLabel;
class QPushButton;
class QScrollBar;
class QTimer;
class QWidget;

class Warning : public QDialog {
    Q_OBJECT

public:
    // owner: the window the dialog is centred on (the main window).
    explicit Warning(QWidget* owner = nullptr);

    QLabel* Msg = nullptr;             // the message text
    QScrollBar* cScr = nullptr;        // scrolls the message by lines
    std::map<int, QPushButton*> cBtn;  // (0) first button, (1) No, (3) Check for updates
    QLabel* cLog = nullptr;            // the program logo
    QWidget* cLog2 = nullptr;          // the sunken box of the animated strip
    QLabel* Pellamoore = nullptr;      // the strip, one frame shown at a time
    QTimer* cTim = nullptr;            // steps the strip
    Integer AnimationFrame = 1;        // 1 to 17

    const MessageLineTable& Lines() const { return LineTable; }

    // One step of the strip: the next frame, and how long it stands.
    void TimerTick();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void BuildControls();
    void Load();
    void Activate();
    void ButtonClick(int index);
    void ScrollTo(int value);
    void ShowText(const std::string& text);
    Long BlockHeight(Long lineCount) const;

    MessageLineTable LineTable;
    QWidget* Owner = nullptr;
};
