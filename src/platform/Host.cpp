/*
 * Keeps one program-wide set of services, built from the display-free defaults on first use and
 * shared by every caller of Host().
 */
#include "platform/Host.h"

#include <chrono>

#include "platform/RecordingSurface.h"

namespace {

HostServices Defaults() {
    HostServices h;
    h.ProcessEvents = [] {};
    h.SetBusyCursor = [](bool) {};
    h.ShowStatus = [](const std::string&) {};
    h.MonotonicSeconds = [] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
    h.NewPageSurface = [] { return std::make_shared<RecordingSurface>(); };
    return h;
}

HostServices& Instance() {
    static HostServices h = Defaults();
    return h;
}

}  // namespace

HostServices& Host() { return Instance(); }

// Assigns into the existing object, so a reference obtained earlier from Host() stays valid and
// sees the defaults.
void ResetHostServices() { Instance() = Defaults(); }

void SetBusyCursor(bool busy) { Host().SetBusyCursor(busy); }
