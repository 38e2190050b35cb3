#pragma once
// The commands of the Options menu: grid, stitch style, preview size and fit,
// language and icon (each stores its setting and writes the settings file at
// once), the copy to the clipboard, the slide-show switch and the stepping
// entries.
class MainWindow;

// Connects every entry of the window's Options menu to its command.
void ConnectOptionsMenu(MainWindow& main);

// Sets every check mark from the settings.
void SyncOptionChecks(MainWindow& main);

void GridCommand(MainWindow& main, int index);      // GridEntries(0 to 3)
void StyleCommand(MainWindow& main, int index);     // StyleEntries(0, 1, 3)
void SizeCommand(MainWindow& main, int index);      // SizeEntries(0 to 2)
void FitCommand(MainWindow& main, int index);       // FitEntries(0, 1)
void IconCommand(MainWindow& main, int index);      // IconEntries(0 to 2)
void LanguageCommand(MainWindow& main, int entry);  // LanguageEntries(entry)
void OptionCommand(MainWindow& main, int index);    // OptionEntries(index)

// Empties the clipboard and puts the preview's image on it.
void CopyPreviewToClipboard(MainWindow& main);
