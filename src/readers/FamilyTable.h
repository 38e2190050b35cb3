#pragma once
// The facts of every origin family the viewer shows: the text the information line
// gives a file of the family and the program it names, the rule of the file versions
// the family's readers were made for, and the icon laid over the preview. A family
// that names its program by variant takes the names from the origins of the format
// table (FormatTable.h), which may also give a variant an icon of its own.
//
// A new origin family takes its code (model/PatternModel.h) and its row here
// (FamilyTable.cpp); the format table's test asks for the row of every family its
// readers give.
#include <string>
#include <vector>

#include "base/Types.h"
#include "model/PatternModel.h"
#include "readers/Origins.h"

// How a family names its program on the information line.
enum class ProgramNaming { Once, ByVariant };

struct FamilyFacts {
    Integer Family = FamilyNone;
    // The information line's text (with %1 the program name); where the text depends
    // on the file, TextIdOf picks it from the model in place of TextId.
    Integer TextId = 0;
    Integer (*TextIdOf)(const PatternModel& m) = nullptr;
    ProgramNaming Naming = ProgramNaming::Once;
    const char* Program = "";  // Windows-1252; for Once only
    // true when the model's version fields lie in the range the family's readers were
    // made for; nullptr for a family whose files have no version the viewer knows.
    bool (*VersionRule)(const PatternModel& m) = nullptr;
    OriginIcon Icon = IconNone;
};

// Every family, each once.
const std::vector<FamilyFacts>& FamilyTable();

// The facts of a family; nullptr for a family the table does not hold (a failed
// read, an unknown code, the newer XSP form).
const FamilyFacts* FindFamily(Integer family);

// The information line's text of a file of a family, and the program name it shows:
// for a family named by variant, the name of the origin of the file's variant, ""
// when no row names that variant (an exchange-format file carries its own).
Integer FamilyTextId(const FamilyFacts& facts, const PatternModel& m);
std::string FamilyProgramName(const FamilyFacts& facts, const PatternModel& m);

// The icon of an origin: the one FindOrigin's origin gives that variant, else the
// family's; IconNone for a family the table does not hold.
OriginIcon IconOfOrigin(Integer family, Integer variant);
