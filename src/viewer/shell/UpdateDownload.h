#pragma once
// Update check and download: fetches the maker's list of current product versions,
// picks the record of a newer version of this program, and downloads files with
// their progress shown.
#include <cstdint>
#include <functional>
#include <string>

#include "services/Settings.h"  // MakerWebAddress, MakerMailAddress
#include "services/Language.h"  // ProgramVersionNumber

extern std::string UpdateBaseUrl;
extern std::string InstallerName;
extern std::string NewVersionText;
extern int32_t InstallerSize;
extern std::string InstallerMd5;
extern std::string UpdateNotesEnglish;
extern std::string UpdateNotesFrench;

// Receives the download progress text; empty: no progress shown.
extern std::function<void(const std::string& text)> DownloadProgressLabel;
extern int16_t DownloadProgressTextId;

// True when a newer version of this program is listed with a digest to verify its
// setup program against; fills the shared state. A newer version listed without a
// usable digest gives false and sets NewerVersionUnverified (NewVersionText names it).
bool CheckForUpdate();
extern bool NewerVersionUnverified;

// Copies url into destination. True only when the server answered with success and the
// whole body arrived (and, when minimumSize > 0, at least that many bytes); otherwise any
// partial file is removed and the result is false.
bool DownloadFile(const std::string& url, const std::string& destination, bool showProgress,
                  int64_t minimumSize = 0);

void SetUpdateBaseUrl();
std::string NormalizeUrlScheme(const std::string& address);
std::string FormatThousands(int32_t value);
int16_t GetUpdateProductId();
std::string GetUpdateFilePrefix();
