#pragma once
// The few services of the window system that the core calls during long work:
// letting the window process its pending messages, the busy mouse pointer, a
// status text in the main window, and a monotonic clock. Without a window the
// defaults do nothing (and the clock is std::steady_clock); the viewer installs
// its own, and tests may replace any of them.
#include <functional>
#include <string>

struct HostServices {
    std::function<void()> ProcessEvents;
    std::function<void(bool busy)> SetBusyCursor;
    // Text for the status label of the main window (read percentage, download progress).
    std::function<void(const std::string& text)> ShowStatus;
    // Seconds from an arbitrary fixed point; never goes backwards.
    std::function<double()> MonotonicSeconds;
};

// The services in use. Never holds an empty function.
HostServices& Host();

// Puts back the display-free defaults (for tests).
void ResetHostServices();
