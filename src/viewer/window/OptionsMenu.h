#pragma once
// The commands of the Options menu: grid, stitch style, preview size and fit,
// language and icon (each stores its setting and writes the settings file at
// once), the copy to the clipboard, the slide-show switch and the stepping
// entries.
class Main;

// Connects every entry of the window's Options menu to its command.
void ConnectOptionsMenu(Main& main);

// Sets every check mark from the settings.
void SyncOptionChecks(Main& main);

void GridCommand(Main& main, int index);      // m_Grd(0 to 3)
void StyleCommand(Main& main, int index);     // m_Sty(0, 1, 3)
void SizeCommand(Main& main, int index);      // m_siz(0 to 2)
void FitCommand(Main& main, int index);       // m_fit(0, 1)
void IconCommand(Main& main, int index);      // m_ico(0 to 2)
void LanguageCommand(Main& main, int entry);  // m_Lang(entry)
void OptionCommand(Main& main, int index);    // m_op(index)

// Empties the clipboard and puts the preview's image on it.
void CopyPreviewToClipboard(Main& main);
