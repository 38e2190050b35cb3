#pragma once
// The few services of the window system that the core calls during long work:
// letting the window process its pending messages, the busy mouse pointer, a
// status text in the main window, and a monotonic clock; and the hidden page a
// text file is printed on. Without a window the defaults do nothing (the clock
// is std::steady_clock, the page a RecordingSurface with fixed text metrics at
// 15 twips per pixel); the viewer installs its own, and tests may replace any
// of them.
#include <functional>
#include <memory>
#include <string>

#include "platform/PageSurface.h"

struct HostServices {
    std::function<void()> ProcessEvents;
    std::function<void(bool busy)> SetBusyCursor;
    // Text for the status label of the main window (read percentage, download progress).
    std::function<void(const std::string& text)> ShowStatus;
    // Seconds from an arbitrary fixed point; never goes backwards.
    std::function<double()> MonotonicSeconds;
    // A new page to print a text page on, at the window's twips per pixel.
    std::function<std::shared_ptr<PageSurface>()> NewPageSurface;
};

// The services in use. Never holds an empty function.
HostServices& Host();

// Puts back the display-free defaults (for tests).
void ResetHostServices();

// The busy (hourglass) or the default mouse pointer, through the services in use.
void SetBusyCursor(bool busy);
