#include "platform/Host.h"

#include <chrono>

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
    return h;
}

HostServices& Instance() {
    static HostServices h = Defaults();
    return h;
}

}  // namespace

HostServices& Host() { return Instance(); }

void ResetHostServices() { Instance() = Defaults(); }
