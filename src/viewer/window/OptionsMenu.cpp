/*
 * Carries out the entries of the Options menu. A setting command changes its shell variable, saves
 * the settings, brings the check marks into line and, where the picture depends on the setting,
 * has the preview composed again with further commands held back. Commands that arrive while Busy
 * or RenderBusy is set are dropped. The slide-show and stepping entries go on to the navigation
 * code, so menu and keyboard share one path.
 */
#include "viewer/window/OptionsMenu.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <exception>

#include "platform/qt/QtDrawSurface.h"
#include "render/GridFrame.h"
#include "render/Preview.h"
#include "services/AppPaths.h"
#include "services/Settings.h"
#include "services/Language.h"
#include "viewer/window/MainWindow.h"
#include "viewer/window/NavigationUi.h"
#include "viewer/window/Theme.h"
#include "viewer/window/WindowControls.h"
#include "viewer/shell/Navigation.h"
#include "viewer/shell/PreviewLayout.h"
#include "viewer/shell/ShellState.h"
#include "viewer/shell/StartUp.h"

namespace {

// Grid spacing by entry number, where 0 means no grid: entry 2 sets a spacing of 5.
constexpr Integer GridChoices[4] = {0, 1, 5, 10};

// A command that arrives while a file is read or a preview drawn does nothing
// (the check marks stay as the settings are).
bool HeldBack(MainWindow& main) {
    if (!Busy && !RenderBusy) return false;
    // Qt flips a checkable entry before it sends triggered, so a refused command has to put the
    // marks back.
    SyncOptionChecks(main);
    return true;
}

void Check(std::map<int, QAction*>& entries, int index, bool on) {
    auto it = entries.find(index);
    if (it != entries.end()) it->second->setChecked(on);
}

void Redisplay(MainWindow& main) {
    HoldCommandsDuring(main, [&main] { main.ShowPreview(); });
}

// Lays grid and frame over the stored drawing without its grid. False when the
// stored drawing cannot be read.
bool RedrawGridOnly(MainWindow& main) {
    QtDrawSurface& surface = main.PreviewSurface();
    try {
        // The stored drawing replaces the whole surface, old grid included; without that the new
        // lines would be added to the old ones.
        surface.LoadBitmap(PreviewCacheFiles[2]);
        DrawGrid(surface, Pattern, CellSize, PreviewOrigin, PreviewOrigin);
        DrawSunkenFrame(surface);
    } catch (const std::exception&) {
        // The caller answers False with a full redisplay, which does not depend on the stored
        // file.
        return false;
    }
    main.ShowPreviewImage();
    main.DrawOriginIcon();
    return true;
}

template <class Handler>
void ConnectEntries(MainWindow& main, std::map<int, QAction*>& entries, Handler handler) {
    for (auto& [index, action] : entries) {
        if (action->isSeparator()) continue;
        // The number is copied for the lambda, which runs long after the loop and its references
        // are gone.
        const int i = index;
        QObject::connect(action, &QAction::triggered, &main, [&main, handler, i] { handler(main, i); });
    }
}

}  // namespace

void SyncOptionChecks(MainWindow& main) {
    for (int i = 0; i < 3; ++i) Check(main.IconEntries, i, IconMode == i);
    for (int i = 0; i < 4; ++i) Check(main.GridEntries, i, GridSpacing[0] == GridChoices[i]);
    Check(main.StyleEntries, 0, ThreeDLevel[0] == 0);
    Check(main.StyleEntries, 1, ThreeDLevel[0] == 1);
    // Entry 3 is a switch of its own beside the choice between 0 and 1, so it can be checked
    // together with either.
    Check(main.StyleEntries, 3, WideBackstitches[0] != False);
    for (int i = 0; i < 3; ++i) Check(main.SizeEntries, i, PreviewSize == i);
    for (int i = 0; i < 2; ++i) Check(main.FitEntries, i, FitMode == i);
}

void GridCommand(MainWindow& main, int index) {
    if (HeldBack(main) || index < 0 || index > 3) return;
    const Integer old = GridSpacing[0];
    GridSpacing[0] = GridChoices[index];
    SaveSettings();
    SyncOptionChecks(main);
    if (Pattern.PictureMode != 0) return;  // pictures carry no grid
    // Going from 5 to 10 keeps a grid, so the stored drawing can be reused under new lines. Going
    // from 0 to 5 gives true here, and unless the backstitches are wide already the drawing itself
    // changes and must be rendered anew.
    const bool switchedOnOrOff = (old == 0) != (GridSpacing[0] == 0);
    // The renderer draws lines wider when a grid is shown, unless they are wide anyway.
    if (PatternShown == False || (switchedOnOrOff && WideBackstitches[0] == False) || !RedrawGridOnly(main))
        Redisplay(main);
}

void StyleCommand(MainWindow& main, int index) {
    if (HeldBack(main)) return;
    if (index == 3) {
        WideBackstitches[0] = WideBackstitches[0] != False ? False : True;
    } else if (index == 0 || index == 1) {
        ThreeDLevel[0] = static_cast<Integer>(index);
    } else {
        return;
    }
    SaveSettings();
    SyncOptionChecks(main);
    Redisplay(main);
}

void SizeCommand(MainWindow& main, int index) {
    if (HeldBack(main) || index < 0 || index > 2) return;
    PreviewSize = static_cast<Integer>(index);
    main.PreviewPicture->hide();
    // The area has to follow the new PreviewSize before Redisplay, which lays the preview out
    // again; the picture stays hidden until that is done.
    ComputePreviewArea(PreviewSize);
    SaveSettings();
    SyncOptionChecks(main);
    Redisplay(main);
    if (main.HasEnded()) return;
    main.PreviewPicture->show();
    CentreCursorOnControl(main.PreviewPicture);
}

void FitCommand(MainWindow& main, int index) {
    if (HeldBack(main) || index < 0 || index > 1) return;
    FitMode = static_cast<Integer>(index);
    SaveSettings();
    SyncOptionChecks(main);
    Redisplay(main);
}

void IconCommand(MainWindow& main, int index) {
    if (HeldBack(main) || index < 0 || index > 2) return;
    IconMode = static_cast<Integer>(index);
    SaveSettings();
    SyncOptionChecks(main);
}

void LanguageCommand(MainWindow& main, int entry) {
    if (Busy || RenderBusy || entry < 0 || entry >= static_cast<int>(main.LanguageEntries.size())) return;
    // An entry holds the bytes of its language file's name (see FillLanguageMenu).
    auto languageOf = [](const QAction* language) { return language->data().toByteArray().toStdString(); };
    // CurrentLanguage must be set before SaveSettings and LoadLanguage, which take no language as
    // an argument.
    CurrentLanguage = languageOf(main.LanguageEntries[static_cast<size_t>(entry)]);
    SaveSettings();
    for (QAction* language : main.LanguageEntries) language->setChecked(languageOf(language) == CurrentLanguage);
    try {
        LoadLanguage();
    } catch (const std::exception&) {
    }
    ApplyThemeToForm(&main);
    Redisplay(main);
}

void CopyPreviewToClipboard(MainWindow& main) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    clipboard->clear();
    // A deep copy, so that the clipboard does not share pixels with the surface the next preview
    // is drawn on.
    clipboard->setImage(main.PreviewSurface().Image().copy());
}

void OptionCommand(MainWindow& main, int index) {
    if (Busy || RenderBusy) {
        // Undoes the flip Qt has already made to the slide-show entry.
        main.OptionEntries[21]->setChecked(SlideShow != False);
        return;
    }
    switch (index) {
        case 10: CopyPreviewToClipboard(main); break;
        case 21: ToggleSlideShow(main); break;
        // Sent as a key press, so the entry follows the same rules as the arrow key.
        case 22: main.KeyDown(Qt::Key_Up, Qt::NoModifier); break;
        case 23: main.KeyDown(Qt::Key_Down, Qt::NoModifier); break;
        case 25: main.KeyDown(Qt::Key_Left, Qt::NoModifier); break;
        case 26: main.KeyDown(Qt::Key_Right, Qt::NoModifier); break;
        default: break;
    }
}

void ConnectOptionsMenu(MainWindow& main) {
    ConnectEntries(main, main.GridEntries, GridCommand);
    ConnectEntries(main, main.StyleEntries, StyleCommand);
    ConnectEntries(main, main.SizeEntries, SizeCommand);
    ConnectEntries(main, main.FitEntries, FitCommand);
    ConnectEntries(main, main.IconEntries, IconCommand);
    ConnectEntries(main, main.OptionEntries, OptionCommand);
    // Connected once on the menu, not on each entry: the chosen action is looked up in
    // LanguageEntries at the moment of the click, so the list need not be complete when this runs.
    QObject::connect(main.LanguageMenu, &QMenu::triggered, &main, [&main](QAction* chosen) {
        for (size_t i = 0; i < main.LanguageEntries.size(); ++i) {
            if (main.LanguageEntries[i] == chosen) LanguageCommand(main, static_cast<int>(i));
        }
    });
}
