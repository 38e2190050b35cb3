#pragma once
// The user's settings and the settings file KorvalentaQV.cfg.
//
// The file is a section line, then one "key=value" line per setting; lines the
// reader does not know are ignored, values out of range are clamped, never
// rejected. Start-up sets the path and the defaults, reads the file once; every
// change of a setting and the quit write it back whole.
#include <string>

#include "model/PatternModel.h"

// The settings file; start-up sets it to SettingsFolder + "/KorvalentaQV.cfg".
extern std::string SettingsFile;

extern std::string CurrentLanguage;                 // base name of the language file, "English" by default
extern Integer AutoCheckUpdates;                    // flag: check for updates at start (the About check box)
extern FixedArray<Integer, 0, 0> ThreeDLevel;       // 0..3: 3D effect of the preview
extern FixedArray<Integer, 0, 0> WideBackstitches;  // flag: backstitches drawn wide
extern FixedArray<Integer, 0, 0> GridSpacing;       // 0 none, 1, 5, 10; -1 half inch, -2 inch, -3 cm
extern Integer PreviewSize;                         // 0 small, 1 large, 2 whole screen
extern Integer SlideSpeed;                          // 1..9, 4 by default
extern Integer IconMode;                            // origin icon: 0 none, 1 static, 2 blinking (default)
extern Integer FitMode;                             // 0 fit window, 1 fit preview

// The maker's web host (the update server, also named in the update question) and
// e-mail address (on the About screen). The file carries them as $WebHost and
// $MailAdr only when they differ from these defaults; an empty value is ignored.
inline constexpr const char* DefaultMakerWebAddress = "https://updates.korvalenta.net";
inline constexpr const char* DefaultMakerMailAddress = "support@korvalenta.net";
extern std::string MakerWebAddress;
extern std::string MakerMailAddress;

// Reads SettingsFile when it exists and updates the settings above.
void LoadSettings();

// Rewrites SettingsFile with every setting. A file that cannot be written is
// passed over silently: the command or the quit that saves goes on.
void SaveSettings();
