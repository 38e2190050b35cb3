/*
 * Counts stitch names in a pattern model's tally, using a hash index to find a name without
 * scanning the list. One static index serves whichever model is passed in: CountNamedItem first
 * checks that it still describes that tally and rebuilds it if not, then raises a count or appends
 * an entry.
 */
#include "services/StitchNameTally.h"

#include <cstdint>
#include <unordered_map>

#include "model/PatternModel.h"
#include "services/Conversions.h"

namespace {

// Where each name of the stitch tally stands, so that counting stays linear for
// files with many names. Rebuilt whenever the tally was changed by other code.
struct TallyIndex {
    std::unordered_map<std::string, int64_t> Where;
    int64_t UBound = -1;
    const NameCount* Data = nullptr;
    std::string LastName;

    bool Matches(const BoundedList<NameCount>& tally) const {
        return UBound == tally.UBound() && Data == tally.Data() && (UBound < 1 || tally[UBound].Name == LastName);
    }
    void Rebuild(const BoundedList<NameCount>& tally) {
        Where.clear();
        // Runs downwards so that for duplicate names the lowest position is written last and
        // stays.
        for (int64_t i = tally.UBound(); i >= 1; --i) Where[tally[i].Name] = i;  // first wins
        Remember(tally);
    }
    void Remember(const BoundedList<NameCount>& tally) {
        UBound = tally.UBound();
        Data = tally.Data();
        LastName = UBound >= 1 ? tally[UBound].Name : std::string();
    }
};

TallyIndex& Tally() {
    static TallyIndex index;
    return index;
}

}  // namespace

void CountNamedItem(PatternModel& m, const std::string& name, bool suffixed) {
    BoundedList<NameCount>& tally = m.StitchNameTally;
    TallyIndex& index = Tally();
    if (!index.Matches(tally)) index.Rebuild(tally);
    if (auto found = index.Where.find(name); found != index.Where.end()) {
        NameCount& entry = tally[found->second];
        entry.Count = CInt(static_cast<double>(entry.Count) + 1);
        return;
    }
    const int64_t last = tally.UBound() + 1;
    tally.RedimPreserve(last);
    tally[last].Count = 1;
    tally[last].Name = suffixed ? name + '\x01' : name;
    // Indexed under the stored name: a suffixed "X" is filed with its added character, so the next
    // "X" is not found and appends another entry.
    index.Where.emplace(tally[last].Name, last);
    // Must follow the resize and the naming, because it records the new bound, storage address and
    // last name that Matches compares next time.
    index.Remember(tally);
}
