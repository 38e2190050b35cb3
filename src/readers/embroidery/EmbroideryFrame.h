#pragma once
// Machine-embroidery designs: the frame every embroidery reader runs in (needle
// position, design box, point list), design finishing into half-cell units, the
// thread colours of the side files next to a design, the built-in thread charts,
// and the DST and PES readers.
#include <string>

#include "model/PatternModel.h"

// ---- Readers (called by the open-file dispatcher; True when the file was read) ----

Integer ReadDstFile();
Integer ReadPesFile();

// ---- Module state, valid during one read ----

struct DesignBox {
    Long MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
};

// Bounding box of every needle position reached, in 0.1 mm.
extern DesignBox DesignBounds;
// Needle position of a reader with relative moves.
extern Long NeedleX, NeedleY;

// ---- Frame services shared by the machine readers ----

// Moves the needle by a relative step and widens DesignBounds (overflow raises 6).
void AddStitchDelta(Integer dx, Integer dy);

// Appends the needle position as a point of the current colour (ColourCount) unless it
// equals the last point of the list. Kind 1 counts a jump. Returns whether a point was
// appended.
bool AppendNeedlePoint(Byte kind);

// Regroups StitchPoints by colour (1 to ColourCount, order kept within a colour) through
// the scratch file GrpByCol.tmp in the run folder.
void GroupPointsByColour();

// Gives every entry 1 to ColourCount without a brand the custom-thread fields, and every
// entry its symbol.
void FinishStandardEntries();

// Sizes the design from DesignBounds, sets 254 cells per inch, holds an empty grid of the
// design's size and moves the points into half-cell units with the top-left corner at
// 0, 0. keepY -1 keeps the file's y direction, 0 turns it downward.
void FinishMachineDesign(Integer& keepY);

// Thread colours for entries from 1 upward from the side file next to CurrentFile
// (".00o" for 10O designs, ".edr", ".rgb", ".col"), else the 32 default colours.
void ReadColourSideFile();

// Gives entries 1 to 96 the 32 default colours, three times over.
void ApplyDefaultColours();

// The side file base + ext, matched without regard to the case of the name as on the
// file systems the design software runs on; the empty text when there is none.
std::string FindSideFile(const std::string& base, const std::string& ext);

// ---- Built-in thread charts ----

struct ThreadChartEntry {
    Integer Number = 0;
    std::string Name;
    Long Rgb = 0;  // red in the low byte
};

// The chart loaded last, entries 0 to 255.
extern FixedArray<ThreadChartEntry, 0, 255> ThreadChart;

void LoadPecThreadChart();  // Brother, entries 1 to 61
void LoadJefThreadChart();  // Janome, entries 1 to 78
void LoadShvThreadChart();  // Husqvarna, 29 entries and two copies
