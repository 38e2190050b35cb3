#include "viewer/shell/FileProblem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The usual reasons in the words of the system's own tools, whatever the locale.
std::string ReasonOf(int error) {
    switch (error) {
        case ENOENT: return "No such file or directory";
        case EACCES:
        case EPERM: return "Permission denied";
        case EISDIR: return "Is a directory";
        default: return std::strerror(error);
    }
}

}  // namespace

std::string FileProblem(const std::string& path) {
    // A pipe or a device is not even opened: opening may wait for a writer, or
    // act on the device.
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) return ReasonOf(errno);
    if (S_ISDIR(named.st_mode)) return ReasonOf(EISDIR);
    if (!S_ISREG(named.st_mode)) return NotRegularFileReason;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return ReasonOf(errno);
    // What was opened is what counts: the name may have been replaced meanwhile.
    struct stat opened {};
    const int error = ::fstat(fd, &opened) != 0 ? errno : 0;
    ::close(fd);
    if (error != 0) return ReasonOf(error);
    if (S_ISDIR(opened.st_mode)) return ReasonOf(EISDIR);
    if (!S_ISREG(opened.st_mode)) return NotRegularFileReason;
    if (opened.st_size == 0) return EmptyFileReason;
    return "";
}
