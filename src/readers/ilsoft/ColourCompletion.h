#pragma once
// The palette of an I.L.SOFT chart: one colour record per palette slot (red,
// green, blue), then one 50-byte name record per slot naming the thread. A name
// is "Brand:number" (the brand's name turned into its code), "CODE|number
// description", or anything else for a colour without a thread name; the number
// may be a blend of two threads of one brand, "310+550". Every named colour is
// completed from the brand keys and the thread tables: its brand's key data, and
// the thread's description from the brand table (Anchor, Appleton, Madeira,
// Rajmahal) or the DMC floss table, with Anchor threads found only among the
// tapestry wools becoming "ANW" and DMC threads found only among the linen
// threads becoming "DML".
#include <string>

#include "base/Types.h"

struct PatternModel;

class PatternInput;

// Which name forms a block of name records knows.
enum class NameForms { ColonOrBar, ColonOnly };

// The colour records of entries first to last, recordBytes each (red, green,
// blue and any bytes not read); every entry takes the strands of entry 0.
void ReadILSoftColourRecords(PatternModel& m, PatternInput& in, Integer first, Integer last, int recordBytes);

// The name records of entries first to last. The name of entry 0 is read and not
// used; a colour without a thread name is numbered "#" and (entry - blankBase).
void ReadILSoftNameRecords(PatternModel& m, PatternInput& in, Integer first, Integer last, NameForms forms,
                           Integer blankBase);

// Entry index named by one name text, then completed.
void NameILSoftColour(PatternModel& m, Integer index, const std::string& name, NameForms forms,
                      Integer blankNumber);

// Completes the entry: with brandOnly only its brand's key data; otherwise also its
// number's capitals and each thread's description from the thread tables.
void CompleteILSoftColour(PatternModel& m, Integer colourIndex, bool brandOnly);
