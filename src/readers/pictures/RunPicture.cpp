/*
 * Finds an unused file name for a picture and reserves it by creating the empty file at once. The
 * time of day fills the question mark of the pattern; when that name is taken, numbers from 2 up
 * are tried in turn. The caller gets the path of an existing file and writes over it.
 */
#include "readers/pictures/RunPicture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "base/RunError.h"
#include "services/AppPaths.h"
#include "services/TextHelpers.h"

namespace {

constexpr int MaxPicturesPerSecond = 1000;

std::string TimeText(const std::tm& now) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", now.tm_hour, now.tm_min, now.tm_sec);
    return text;
}

// "Smm140509.bmp" with the number n >= 2 becomes "Smm140509-n.bmp".
std::string NumberedName(const std::string& name, int n) {
    if (n < 2) return name;
    const std::string::size_type dot = name.rfind('.');
    const std::string suffix = "-" + std::to_string(n);
    if (dot == std::string::npos) return name + suffix;
    return name.substr(0, dot) + suffix + name.substr(dot);
}

// Creates the file only when no file of that name exists yet.
bool CreateNewFile(const std::string& path) {
    // O_EXCL joins the test for an existing file and its creation in one step, so two runs cannot
    // take the same name.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace

std::string PictureFileName(const std::string& namePattern, const std::tm& now) {
    return ReplaceAll("?", TimeText(now), namePattern);
}

std::string TakePicturePathIn(const std::string& folder, const std::string& namePattern, const std::tm& now) {
    const std::string name = PictureFileName(namePattern, now);
    for (int n = 1; n <= MaxPicturesPerSecond; ++n) {
        const std::string path = folder + "/" + NumberedName(name, n);
        if (CreateNewFile(path)) return path;
        // Only a taken name is worth another number; other failures, such as a missing folder, end
        // the search at once.
        if (errno != EEXIST) break;
    }
    RaiseError(ErrPathNotFound);
}

std::string TakeRunPicturePath(const std::string& namePattern) {
    const std::time_t t = std::time(nullptr);
    std::tm now{};
    ::localtime_r(&t, &now);
    return TakePicturePathIn(RunTempFolder, namePattern, now);
}
