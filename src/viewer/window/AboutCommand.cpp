/*
 * Leads from the About message to a downloaded and checked setup file in one blocking sequence, in
 * which a refusal or failure at any step ends the command early. The helpers swap the preview for
 * a progress label and back, and tolerate null window parts. While the command runs, the two
 * global progress callbacks point at that label, and a scoped object puts the old ones back on
 * each return path.
 */
#include "viewer/window/AboutCommand.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>
#include <QWidget>
#include <utility>

#include "platform/Host.h"
#include "platform/qt/AnsiText.h"
#include "services/AppPaths.h"
#include "services/Language.h"
#include "viewer/window/Messages.h"
#include "viewer/window/Theme.h"
#include "viewer/window/WindowControls.h"
#include "viewer/shell/MessageTexts.h"
#include "viewer/shell/UpdateDownload.h"
#include "viewer/shell/Md5.h"

// A replaceable function rather than a plain one; RunAboutCommand tests it before the call, so an
// empty function counts as a folder that could not be shown.
std::function<bool(const std::string& folder)> OpenFolderInFileManager = [](const std::string& folder) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(FileNameToQString(folder)));
};

namespace {

// Shows a progress text in the label, centred in the window's client area.
void ShowProgress(const AboutWindowParts& w, const std::string& text) {
    if (!w.ProgressLabel) return;
    w.ProgressLabel->setText(AnsiToQString(text));
    // The label takes its new size first, because the centring below uses it: a client width of
    // 400 and a label of 100 give left = 150.
    w.ProgressLabel->adjustSize();
    if (w.Window) {
        const int left = (static_cast<int>(GetClientWidth(w.Window, false)) - w.ProgressLabel->width()) / 2;
        const int top = (static_cast<int>(GetClientHeight(w.Window, false)) - w.ProgressLabel->height()) / 2;
        w.ProgressLabel->move(left, top);
    }
    // repaint() draws at once instead of queueing a paint event, so the text changes without a
    // return to the event loop.
    w.ProgressLabel->repaint();
}

void Repaint(const AboutWindowParts& w) {
    if (w.Window) w.Window->repaint();
}

void SetShown(QWidget* control, bool shown) {
    if (control) control->setVisible(shown);
}

// The download and digest progress go to the label while the command runs.
class ProgressInLabel {
public:
    // The lambda holds w by reference, so the parts must outlive this object.
    // DownloadProgressLabel is here the global callback, not the QLabel of the main window.
    explicit ProgressInLabel(const AboutWindowParts& w)
        : SavedDownload(std::move(DownloadProgressLabel)), SavedDigest(std::move(DigestProgressLabel)) {
        DownloadProgressLabel = [&w](const std::string& text) { ShowProgress(w, text); };
        DigestProgressLabel = DownloadProgressLabel;
    }
    ~ProgressInLabel() {
        DownloadProgressLabel = std::move(SavedDownload);
        DigestProgressLabel = std::move(SavedDigest);
    }
    // A copy would restore the saved callbacks a second time.
    ProgressInLabel(const ProgressInLabel&) = delete;
    ProgressInLabel& operator=(const ProgressInLabel&) = delete;

private:
    std::function<void(const std::string&)> SavedDownload, SavedDigest;
};

void ShowDownloadScreen(const AboutWindowParts& w) {
    ShowProgress(w, GetLangText(DownloadProgressTextId, NewVersionText, "0", "0"));
    SetShown(w.ProgressLabel, true);
    SetShown(w.Preview, false);
    SetShown(w.InfoLine, false);
    Repaint(w);
    if (w.ProgressLabel) CentreCursorOnControl(w.ProgressLabel);
}

void RestoreWindow(const AboutWindowParts& w, bool previewShown) {
    SetShown(w.ProgressLabel, false);
    SetShown(w.Preview, previewShown);
    SetShown(w.InfoLine, previewShown);
    Repaint(w);
}

}  // namespace

void RunAboutCommand(const AboutWindowParts& w) {
    ShowAppMessage(MessageAbout);
    if (DialogResult != DialogAnswerCheckForUpdates) return;
    // Read before ShowDownloadScreen hides the preview, so that RestoreWindow can bring back the
    // earlier state.
    const bool previewShown = w.Preview && !w.Preview->isHidden();
    const ProgressInLabel progress(w);

    // Without a verifiable digest no newer version is offered (CheckForUpdate).
    if (!CheckForUpdate()) {
        ShowAppMessage(NewerVersionUnverified ? MessageNewerVersionUnverified : MessageNoNewerVersion);
        return;
    }
    if (AskYesNoQuestion(QuestionInstallUpdate) != DialogAnswerFirst) return;

    ShowDownloadScreen(w);
    const std::string setup = RunTempFolder + "/" + InstallerName;
    if (!DownloadFile(UpdateBaseUrl + InstallerName, setup, true, InstallerSize)) {
        RestoreWindow(w, previewShown);
        ShowAppMessage(MessageDownloadFailed);
        return;
    }

    Host().SetBusyCursor(true);
    ShowProgress(w, GetLangText(DigestProgressTextId, "0"));
    // The result is kept so that the cursor and the window are restored before either outcome
    // shows a message.
    const bool accepted = SameHexDigest(ComputeFileMd5(setup), InstallerMd5);
    Host().SetBusyCursor(false);
    RestoreWindow(w, previewShown);
    if (!accepted) {
        ShowAppMessage(MessageDigestMismatch);
        return;
    }
    // Nothing downloaded is run: the verified file is shown where it lies, and the
    // viewer stays open.
    // When the folder cannot be shown, the message gives the file's whole path.
    const bool folderShown = OpenFolderInFileManager && OpenFolderInFileManager(RunTempFolder);
    ShowAppMessage(folderShown ? MessageUpdateSaved : MessageUpdateSavedUnshown);
}
