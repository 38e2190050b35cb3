#pragma once
// What the format table (FormatTable.h) and the family table (FamilyTable.h) both
// speak of: the origin icons, the variant that stands for all of a family, and the
// families that a reader gives other than by its row.
#include "base/Types.h"
#include "model/PatternModel.h"

// The family of a reader that sets OriginFamily from its file itself.
constexpr Integer FamilyFromFile = 32767;

// The newer forms of the XS Pro files, recognised and not read: the reader that
// recognises one gives the negated family.
constexpr Integer FamilyXsProXsmNewer = -FamilyXsProXsm;
constexpr Integer FamilyXsProXspNewer = -FamilyXsProXsp;

// Every variant of a family, for an origin that stands for all of them.
constexpr Integer AnyVariant = 0;

// The origin icons laid over the preview, as the icon strips number their sprites;
// IconNone for none.
enum OriginIcon : int {
    IconNone = 0,
    IconNothingReadable = 1,
    IconKorvalenta = 2,
    IconPcStitch = 3,
    IconPatternMaker = 4,
    IconStitchCraft = 5,
    IconMelvanor = 6,
    IconXsPro = 7,
    IconStitchProgram = 8,
    IconXStitchStudio = 9,
    IconILSoft = 10,
    IconKnitting = 11,
    IconThr = 12,
    IconMachine = 13,
    IconKreuz = 14
};
