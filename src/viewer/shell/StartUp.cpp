#include "viewer/shell/StartUp.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>

#include "platform/SystemFolders.h"
#include "services/AppPaths.h"
#include "services/Paths.h"
#include "services/TextHelpers.h"
#include "services/Settings.h"
#include "viewer/shell/Extensions.h"
#include "viewer/shell/FileProblem.h"
#include "viewer/shell/MessageTexts.h"
#include "viewer/shell/ShellState.h"

namespace {

const char* const ProgramFileName = "KorvalentaQV";
const char* const LockFileName = "KorvalentaQV.lock";

int InstanceLockFd = -1;
// The process that took the lock: a forked child shares the lock with it and must
// never release or remove it.
pid_t InstanceLockOwner = 0;
// Whether the last viewer removes the shared temporary root with its lock: only in
// the user's private runtime folder. In a shared temporary folder another user could
// take the name while it is gone, so there the root stays.
bool RootGoesWithLock = false;
// The temporary root when it is a folder of this run alone (made by mkdtemp
// because the shared one was not usable); removed at quit.
std::string PrivateTempRoot;

// Deletes every non-folder entry of the folder `name` inside parentFd, then
// removes the folder. Links are removed as links; nothing is followed.
void EmptyAndRemoveFolderAt(int parentFd, const char* name) {
    int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    while (dirent* entry = ::readdir(dir)) {
        std::string child = entry->d_name;
        if (child == "." || child == "..") continue;
        struct stat st {};
        if (::fstatat(fd, child.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) continue;
        ::unlinkat(fd, child.c_str(), 0);
    }
    ::closedir(dir);
    ::unlinkat(parentFd, name, AT_REMOVEDIR);
}

bool IsOwnPrivateFolder(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
    if ((st.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0) return false;
    return true;
}

std::string MakePrivateFolder(const std::string& pattern) {
    std::string buffer = pattern;
    if (::mkdtemp(buffer.data()) == nullptr) return "";
    return buffer;
}

// The parent folder and the last name of a path without trailing "/".
std::pair<std::string, std::string> SplitLastName(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Empties and removes the folder at path (see EmptyAndRemoveFolderAt).
void EmptyAndRemoveFolder(const std::string& path) {
    const auto [parent, name] = SplitLastName(path);
    int parentFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0) return;
    EmptyAndRemoveFolderAt(parentFd, name.c_str());
    ::close(parentFd);
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::tm LocalNow() {
    std::time_t t = std::time(nullptr);
    std::tm now{};
    ::localtime_r(&t, &now);
    return now;
}

// The random suffix generator, seeded from the time of day (the process id is
// mixed in so that two viewers started together rarely draw the same numbers).
std::mt19937& SuffixGenerator() {
    static std::mt19937 generator = [] {
        timeval tv{};
        ::gettimeofday(&tv, nullptr);
        std::seed_seq seed{static_cast<unsigned>(tv.tv_sec % 86400), static_cast<unsigned>(tv.tv_usec),
                           static_cast<unsigned>(::getpid())};
        return std::mt19937(seed);
    }();
    return generator;
}

}  // namespace

void WorkOutFolders() {
    SystemFolderServices& system = SystemFolders();
    ProgramFolder = system.ProgramFolder();
    if (FileExists(ProgramFolder + "/KorvalentaQV.$$$")) {
        SettingsFolder = ProgramFolder;
    } else {
        std::string appData = system.AppDataFolder();
        // Without an application-data folder the settings stay beside the program.
        SettingsFolder = appData.empty() ? ProgramFolder : appData + "/" + ProgramFileName;
    }
    SettingsFile = SettingsFolder + "/KorvalentaQV.cfg";
    FlossFolder = ProgramFolder + "/Floss";
    LanguageFolder = ProgramFolder + "/Languages";
    DmcFls1Path = FlossFolder + "/DmcFls1.tbl";
    DmcFls3Path = FlossFolder + "/DmcFls3.tbl";

    CreateFolderQuietly(ProgramFolder);
    // On a new account even the configuration folder may be missing.
    CreatePrivateFolderPath(SettingsFolder);
    CreateFolderQuietly(FlossFolder);
    CreateFolderQuietly(LanguageFolder);

    std::string base = system.RuntimeFolder();
    const bool runtime = !base.empty();
    if (!runtime) base = system.TempFolder();
    TempRoot = PrepareTempRoot(base);
    RootGoesWithLock = runtime && TempRoot == base + "/" + ProgramFileName;
    PrivateTempRoot = TempRoot.empty() || TempRoot == base + "/" + ProgramFileName ? "" : TempRoot;
}

bool CreatePrivateFolderPath(const std::string& path) {
    if (path.empty()) return false;
    size_t end = 0;
    while (end != std::string::npos) {
        end = path.find('/', end + 1);
        const std::string folder = path.substr(0, end);
        if (!folder.empty() && folder != "/" && !IsFolder(folder)) ::mkdir(folder.c_str(), 0700);
    }
    return IsFolder(path);
}

std::string PrepareTempRoot(const std::string& base) {
    if (base.empty()) return "";
    std::string root = base + "/" + ProgramFileName;
    ::mkdir(root.c_str(), 0700);
    if (IsOwnPrivateFolder(root)) return root;
    return MakePrivateFolder(root + ".XXXXXX");
}

namespace {

// True when fd is the file that path names now (a viewer that quit last may have
// removed the lock file after this one opened it).
bool IsFileAtPath(int fd, const std::string& path) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

}  // namespace

bool StartInstance() {
    EndInstance();
    if (TempRoot.empty()) return false;
    const std::string lockPath = TempRoot + "/" + LockFileName;
    for (int attempt = 0; attempt < 10; ++attempt) {
        // The last viewer to quit may have removed the root with the lock; make it again.
        if (RootGoesWithLock && ::mkdir(TempRoot.c_str(), 0700) != 0 && errno != EEXIST) return false;
        InstanceLockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        InstanceLockOwner = ::getpid();
        if (InstanceLockFd < 0) {
            if (errno == ENOENT) continue;
            return false;
        }
        const bool alone = ::flock(InstanceLockFd, LOCK_EX | LOCK_NB) == 0;
        // A viewer that starts while the first one clears waits here until it is done.
        if (!alone) {
            while (::flock(InstanceLockFd, LOCK_SH) != 0 && errno == EINTR) {
            }
        }
        if (!IsFileAtPath(InstanceLockFd, lockPath)) {
            EndInstance();
            continue;
        }
        if (alone) {
            RemoveLeftOverRunFolders(TempRoot);
            while (::flock(InstanceLockFd, LOCK_SH) != 0 && errno == EINTR) {
            }
        }
        return alone;
    }
    return false;
}

void EndInstance() {
    if (InstanceLockFd < 0) return;
    // The last viewer removes the lock file and, in the runtime folder, the root when
    // nothing else is left in it: only while it holds the lock alone, so that no
    // other viewer uses them.
    const std::string lockPath = TempRoot + "/" + LockFileName;
    if (InstanceLockOwner == ::getpid() && ::flock(InstanceLockFd, LOCK_EX | LOCK_NB) == 0 &&
        IsFileAtPath(InstanceLockFd, lockPath)) {
        ::unlink(lockPath.c_str());
        if (RootGoesWithLock) ::rmdir(TempRoot.c_str());
    }
    ::close(InstanceLockFd);
    InstanceLockFd = -1;
}

void RemovePrivateTempRoot() {
    if (PrivateTempRoot.empty() || PrivateTempRoot != TempRoot) return;
    EmptyAndRemoveFolder(PrivateTempRoot);
    PrivateTempRoot.clear();
}

void RemoveLeftOverRunFolders(const std::string& root) {
    int rootFd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (rootFd < 0) return;
    int listFd = ::dup(rootFd);
    DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!dir) {
        if (listFd >= 0) ::close(listFd);
        ::close(rootFd);
        return;
    }
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : names) EmptyAndRemoveFolderAt(rootFd, name.c_str());
    ::close(rootFd);
}

std::string RunFolderName(const std::tm& now, int suffix) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d.%03d", now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec,
                  ((suffix % 1000) + 1000) % 1000);
    return text;
}

std::string CreateRunFolderIn(const std::string& root, const std::tm& now,
                              const std::function<int()>& randomSuffix) {
    if (root.empty()) return "";
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string path = root + "/" + RunFolderName(now, randomSuffix());
        if (::mkdir(path.c_str(), 0700) == 0) return path;
        if (errno != EEXIST) break;
    }
    // Every suffix of this second is taken, or the root refuses plain names.
    return MakePrivateFolder(root + "/" + RunFolderName(now, 0).substr(0, 8) + ".XXXXXX");
}

void CreateRunFolder() {
    std::uniform_int_distribution<int> suffix(0, 999);
    RunTempFolder = CreateRunFolderIn(TempRoot, LocalNow(), [&] { return suffix(SuffixGenerator()); });
    if (RunTempFolder.empty()) {
        // No usable root: a private folder directly in the system's temporary folder.
        RunTempFolder = MakePrivateFolder(SystemFolders().TempFolder() + "/" + ProgramFileName + ".XXXXXX");
    }
    PreviewCacheFiles[1] = RunTempFolder + "/Prv1.bmp";
    PreviewCacheFiles[2] = RunTempFolder + "/Prv2.bmp";
}

void RemoveRunFolder() {
    if (!RunTempFolder.empty()) EmptyAndRemoveFolder(RunTempFolder);
}

namespace {

// The arguments after the program's name joined by blanks, as they stood before a
// launcher that does not quote split a name at its blanks, and then also without
// double quotes as a Windows command line has them: the first that names an existing
// file, or "" when neither does.
std::string JoinedFileName(const std::vector<std::string>& args) {
    std::string line;
    for (size_t i = 1; i < args.size(); ++i) {
        if (i > 1) line += ' ';
        line += args[i];
    }
    for (const std::string& joined : {line, ReplaceAll("\"", "", line)}) {
        struct stat st {};
        if (::stat(joined.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return joined;
    }
    return "";
}

}  // namespace

std::string GetCommandLinePath(const std::vector<std::string>& args) {
    if (args.size() < 2) return "";
    // The shell and the file manager hand the file's exact name over as one argument.
    if (args.size() == 2) return args[1];
    const std::string joined = JoinedFileName(args);
    return joined.empty() ? args[1] : joined;
}

std::string CommandLineRefusal(const std::string& path) {
    const std::string start = std::string(ProgramFileName) + ": ";
    // A folder is refused whatever its name says.
    if (!path.empty() && IsFolder(path)) return start + path + ": is a folder, not a pattern file";
    if (IsSupportedFileName(path, ViewableFilesList)) return "";
    if (path.empty()) return start + "no file given (" + UsageLine() + ")";
    return start + path + ": not a kind of file the viewer shows";
}

std::string UsageLine() { return std::string("usage: ") + ProgramFileName + " FILE | --help | --version"; }

namespace {

// The window system's options that take the next argument as their value, and
// those that stand alone. It knows them with one dash or two.
const char* const WindowSystemValueOptions[] = {
    "platform",  "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "geometry", "qwindowtitle",
    "title",     "qwindowicon",        "icon",          "session", "display",         "name",     "style",
    "stylesheet"};
const char* const WindowSystemLoneOptions[] = {"reverse", "widgetcount", "nograb",
                                               "dograb",  "sync",        "testability"};
// Options that carry their value after "=".
const char* const WindowSystemJoinedOptions[] = {"style=", "stylesheet=", "qmljsdebugger="};

// How many arguments make the window-system option arg: 1, or 2 with its value;
// 0 when arg is none of them.
size_t WindowSystemOptionLength(const std::string& arg) {
    std::string name = arg.substr(1);
    if (name.rfind('-', 0) == 0) name.erase(0, 1);
    for (const char* option : WindowSystemValueOptions)
        if (name == option) return 2;
    for (const char* option : WindowSystemLoneOptions)
        if (name == option) return 1;
    for (const char* option : WindowSystemJoinedOptions)
        if (name.rfind(option, 0) == 0) return 1;
    return 0;
}

// The two lines of a GNU program for an argument it cannot take.
CommandLineVerdict RefusedArgument(const std::string& why) {
    const std::string program = ProgramFileName;
    return {CommandLineRequest::Refused,
            "",
            program + ": " + why + "\nTry '" + program + " --help' for more information.",
            {}};
}

}  // namespace

CommandLineVerdict ReadCommandLine(const std::vector<std::string>& args) {
    std::vector<std::string> names = {args.empty() ? std::string(ProgramFileName) : args[0]};
    std::vector<std::string> windowSystemOptions;
    bool optionsEnded = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "-" alone is a name, as for GNU programs.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            names.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help") {
            return {CommandLineRequest::Help, "", UsageLine(), {}};
        } else if (arg == "--version") {
            return {CommandLineRequest::Version, "", ProductVersionLine(), {}};
        } else if (const size_t length = WindowSystemOptionLength(arg)) {
            if (i + length > args.size()) return RefusedArgument("option '" + arg + "' requires an argument");
            windowSystemOptions.insert(windowSystemOptions.end(), args.begin() + static_cast<std::ptrdiff_t>(i),
                                       args.begin() + static_cast<std::ptrdiff_t>(i + length));
            i += length - 1;
        } else {
            return RefusedArgument("unrecognized option '" + arg + "'");
        }
    }
    // A second name is refused, unless the names joined again name a file.
    if (names.size() > 2 && JoinedFileName(names).empty())
        return RefusedArgument("extra operand '" + names[2] + "'");
    const std::string path = GetCommandLinePath(names);
    const std::string refusal = CommandLineRefusal(path);
    if (!refusal.empty()) return {CommandLineRequest::Refused, path, refusal, {}};
    return {CommandLineRequest::View, path, "", std::move(windowSystemOptions)};
}

std::string CannotOpenLine(const std::string& path) {
    const std::string problem = FileProblem(path);
    if (problem.empty()) return "";
    const std::string start = std::string(ProgramFileName) + ": ";
    // An empty file opens; it only holds nothing.
    if (problem == EmptyFileReason) return start + path + ": " + problem;
    return start + "cannot open " + path + ": " + problem;
}

std::string ReadRefusalLine(const std::string& path) {
    if (CurrentReadFailure.Text.empty()) return "";
    // A file that was read and cannot be shown (its picture too large) was read all the same.
    const char* const what = Pattern.OriginFamily == FamilyNone ? ": cannot read " : ": cannot show ";
    return std::string(ProgramFileName) + what + path + ": " + CurrentReadFailure.Text;
}

void ComputePreviewArea(Integer previewSize) {
    switch (previewSize) {
        case 1:
            PreviewAreaWidth = 12000 - BorderWidth;
            PreviewAreaHeight = 9000 - NonClientHeight;
            break;
        case 2:
            PreviewAreaWidth = ScreenWidth - BorderWidth;
            PreviewAreaHeight = ScreenHeight - NonClientHeight;
            break;
        default:
            PreviewAreaWidth = 9600 - BorderWidth;
            PreviewAreaHeight = 7200 - NonClientHeight;
            break;
    }
}
