#pragma once
// The bytes the benchmarks hold on the heap through operator new, and the most they held
// since the last reset: the peak memory of a read, beside its time.
#include <cstddef>

namespace heappeak {

// Bytes allocated by operator new and not yet deleted.
size_t Live();
// The most Live() reached since the last ResetPeak().
size_t Peak();
void ResetPeak();

}  // namespace heappeak
