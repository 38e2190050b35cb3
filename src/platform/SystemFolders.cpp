/*
 * Answers folder questions through replaceable functions held in one shared object, which is built
 * from the defaults at first use. The defaults read the environment or the system at each call, so
 * a later change of a variable shows.
 */
#include "platform/SystemFolders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Stops at one character, so the root "/" survives; "/tmp//" becomes "/tmp".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

SystemFolderServices Defaults() {
    SystemFolderServices s;
    s.ProgramFolder = [] {
        std::error_code ec;
        auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) return std::string(".");
        return WithoutTrailingSlash(exe.parent_path().string());
    };
    s.AppDataFolder = [] {
        std::string config = Env("XDG_CONFIG_HOME");
        // A relative value is passed over in favour of HOME.
        if (!config.empty() && config[0] == '/') return WithoutTrailingSlash(config);
        std::string home = Env("HOME");
        if (home.empty()) return std::string();
        return WithoutTrailingSlash(home) + "/.config";
    };
    s.TempFolder = [] {
        std::error_code ec;
        auto tmp = std::filesystem::temp_directory_path(ec);
        if (ec || tmp.empty()) return std::string("/tmp");
        return WithoutTrailingSlash(tmp.string());
    };
    s.RuntimeFolder = [] {
        std::string run = Env("XDG_RUNTIME_DIR");
        if (run.empty() || run[0] != '/') return std::string();
        return WithoutTrailingSlash(run);
    };
    return s;
}

SystemFolderServices& Instance() {
    static SystemFolderServices s = Defaults();
    return s;
}

}  // namespace

SystemFolderServices& SystemFolders() { return Instance(); }

// Assigns into the same object, so references from SystemFolders stay valid but see the defaults
// again.
void ResetSystemFolders() { Instance() = Defaults(); }
