#pragma once
// Answers the modal dialogs of a test: whenever the dialog Warning is shown, notes
// its title and text and presses the next button of the script.
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <string>
#include <vector>

#include "viewer/window/WarningDialog.h"
#include "viewer/shell/MessageTexts.h"

class DialogAnswers {
public:
    struct Seen {
        std::string Title;
        std::string Text;
        Integer Kind = 0;
        bool Question = false;
    };

    // buttons: the index of cBtn to press in each dialog, in order; a dialog beyond
    // the script gets its first button.
    explicit DialogAnswers(std::deque<int> buttons) : Buttons(std::move(buttons)) {
        QObject::connect(&Poll, &QTimer::timeout, [this] { Answer(); });
        Poll.start(5);
    }

    std::vector<Seen> Dialogs;

private:
    void Answer() {
        auto* form = qobject_cast<Warning*>(QApplication::activeModalWidget());
        if (!form || !form->isVisible() || form->property("answered").toBool()) return;
        form->setProperty("answered", true);
        Dialogs.push_back({DialogTitle, DialogText, DialogKind, DialogResult != 0});
        int button = 0;
        if (!Buttons.empty()) {
            button = Buttons.front();
            Buttons.pop_front();
        }
        form->cBtn[button]->click();
    }

    std::deque<int> Buttons;
    QTimer Poll;
};
