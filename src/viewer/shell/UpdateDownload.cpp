/*
 * Finds out whether a newer setup program for this product is on offer, and fetches files over
 * HTTP. CheckForUpdate builds the base address, downloads the update list into the run folder
 * through DownloadFile, has ReadUpdateList parse it and leaves the outcome in the globals below,
 * where a caller picks up name, size and digest. RunTempFolder must therefore be set before a
 * check. The installer fields are cleared first, so a failed check cannot leave an old offer
 * standing.
 */
#include "viewer/shell/UpdateDownload.h"

#include <filesystem>
#include <system_error>

#include "platform/Host.h"
#include "platform/HttpDownload.h"
#include "services/AppPaths.h"
#include "services/LangIds.h"
#include "services/Language.h"
#include "viewer/shell/UpdateList.h"

std::string UpdateBaseUrl;
std::string InstallerName;
std::string NewVersionText;
int32_t InstallerSize = 0;
std::string InstallerMd5;
std::string UpdateNotesEnglish;
std::string UpdateNotesFrench;
bool NewerVersionUnverified = false;

std::function<void(const std::string& text)> DownloadProgressLabel;
int16_t DownloadProgressTextId = TextDownloadProgress;

namespace {

constexpr const char* UpdateListName = "_updates.dat";

void ShowDownloadProgress(int64_t total, double& noted) {
    if (!DownloadProgressLabel) return;
    // A known size gives a percentage, shown at multiples of 5: with 2000000 bytes expected,
    // 1000000 is 50 and appears, 1020000 is 51 and does not. The 64-bit total keeps the product by
    // 100 from overflowing.
    if (InstallerSize != 0) {
        int64_t percent = total * 100 / InstallerSize;
        if (percent % 5 != 0) return;
        DownloadProgressLabel(GetLangText(DownloadProgressTextId, NewVersionText,
                                          FormatThousands(static_cast<int32_t>(total)),
                                          FormatThousands(InstallerSize), ""));
    } else {
        double now = Host().MonotonicSeconds();
        // With no size, as while the list itself is fetched, the texts are kept more than half a
        // second apart.
        if (now - noted <= 0.5) return;
        DownloadProgressLabel(
            GetLangText(DownloadProgressTextId, "", FormatThousands(static_cast<int32_t>(total)), "", ""));
        noted = now;
    }
}

// Checks the form only. Either letter case passes, while ComputeFileMd5 returns capitals, so a
// comparison of the two must ignore case.
bool IsDigestText(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

int16_t GetUpdateProductId() { return 6; }

std::string GetUpdateFilePrefix() { return "KorvalentaQV"; }

std::string NormalizeUrlScheme(const std::string& address) {
    if (address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0) return address;
    return "http://" + address;
}

void SetUpdateBaseUrl() { UpdateBaseUrl = NormalizeUrlScheme(MakerWebAddress) + "/"; }

std::string FormatThousands(int32_t value) {
    std::string digits = std::to_string(value);
    std::string sign;
    if (!digits.empty() && digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    std::string out;
    size_t first = digits.size() % 3;
    // 1234567 has 7 digits, so the first group takes 1 and the result is "1 234 567"; 6 digits
    // leave 0, which becomes 3 to avoid an empty group with a blank after it.
    if (first == 0) first = 3;
    out = digits.substr(0, first);
    for (size_t i = first; i < digits.size(); i += 3) out += " " + digits.substr(i, 3);
    return sign + out;
}

bool DownloadFile(const std::string& url, const std::string& destination, bool showProgress, int64_t minimumSize) {
    Host().SetBusyCursor(true);
    std::error_code ec;
    // An old file at the destination could otherwise satisfy the is_regular_file test at the end.
    std::filesystem::remove(destination, ec);
    double noted = Host().MonotonicSeconds();
    HttpProgress progress;
    if (showProgress) {
        progress = [&](int64_t total) {
            ShowDownloadProgress(total, noted);
            Host().ProcessEvents();
        };
    }
    HttpResult r = HttpGetToFile(url, destination, GetUpdateFilePrefix(), progress);
    bool ok = r.Transferred && r.Bytes >= minimumSize;
    if (!ok) std::filesystem::remove(destination, ec);
    Host().SetBusyCursor(false);
    return ok && std::filesystem::is_regular_file(destination, ec);
}

bool CheckForUpdate() {
    NewerVersionUnverified = false;
    InstallerName.clear();
    InstallerSize = 0;
    InstallerMd5.clear();
    SetUpdateBaseUrl();
    std::string listPath = RunTempFolder + "/" + UpdateListName;
    if (!DownloadFile(UpdateBaseUrl + UpdateListName, listPath, true)) return false;

    std::vector<UpdateListRecord> records;
    if (!ReadUpdateList(listPath, records)) return false;
    for (const UpdateListRecord& r : records) {
        // The loop has no break, so among several newer records the last in the list supplies all
        // the values.
        if (r.ProductId != GetUpdateProductId() || r.Version <= ProgramVersionNumber) continue;
        NewVersionText = FormatVersion(r.Version);
        InstallerName = GetUpdateFilePrefix() + "-" + NewVersionText + "-setup.exe";
        InstallerSize = r.Size;
        InstallerMd5 = r.Md5;
        UpdateNotesEnglish = r.NotesEnglish;
        UpdateNotesFrench = r.NotesFrench;
    }
    // A setup program that cannot be verified is never offered: without a digest the
    // newer version counts as not installable, and the caller says so.
    NewerVersionUnverified = !InstallerName.empty() && !IsDigestText(InstallerMd5);
    if (NewerVersionUnverified) InstallerName.clear();
    return !InstallerName.empty();
}
