/*
 * Splits paths by combinable flags, tests whether a file can be read, and creates folders,
 * reporting most file-system trouble by result or not at all.
 */
#include "services/Paths.h"

#include <filesystem>

#include "base/RunError.h"
#include "platform/NumberedFiles.h"

namespace fs = std::filesystem;

std::string LastCheckedPath;

std::string GetPathPart(Integer flags, std::string_view path) {
    std::string s(path);  // the short form is the path as it stands
    if (flags & (PathFileName | PathFolder)) {
        const size_t slash = s.rfind('/');
        // PathFileName wins when both flags are set; a path without "/" is already a file name.
        if (flags & PathFileName) {
            if (slash != std::string::npos) s = s.substr(slash + 1);
        } else {
            if (slash == std::string::npos) RaiseError(ErrInvalidCall);
            s = s.substr(0, slash);
        }
    }
    // Works on what the slash step left: "a.b/c.txt" with PathFileName and PathNoExtension gives
    // "c". Without a dot the text stays whole.
    if (flags & (PathNoExtension | PathExtension)) {
        const size_t dot = s.rfind('.');
        if (dot != std::string::npos) s = (flags & PathExtension) ? s.substr(dot + 1) : s.substr(0, dot);
    }
    return s;
}

bool FileExists(const std::string& path) {
    // Stored before the tests, so a path that fails them is remembered too.
    LastCheckedPath = path;
    if (path.empty()) return false;
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(path), ec)) return false;
    // Opened and closed at once under a free number, so that no file in use is touched.
    try {
        const Integer no = FreeFile();
        OpenBinaryRead(no, path);
        CloseFile(no);
        return true;
    } catch (const RunError&) {
        return false;
    }
}

void CreateFolderQuietly(const std::string& path) {
    if (path.empty()) return;
    std::error_code ec;
    fs::create_directory(fs::path(path), ec);
}
