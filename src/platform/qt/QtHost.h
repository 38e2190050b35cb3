#pragma once
// The window system's side of the host services and system folders.
#include <functional>
#include <string>

// Event processing through the Qt event loop, the busy pointer as Qt's override
// cursor, status texts through showStatus, and a monotonic clock.
void InstallQtHostServices(std::function<void(const std::string&)> showStatus);

// The hidden text page: a QtDrawSurface at the screen's twips per pixel.
void InstallQtPageSurface(float twipsPerPixelX, float twipsPerPixelY);

// The program folder, the application-data and temporary folders as Qt sees them.
void InstallQtSystemFolders();
