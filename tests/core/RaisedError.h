#pragma once
// The number of the run-time error f raises, or 0 when it raises none.
#include "base/RunError.h"

template <class F>
int ErrorOf(F&& f) {
    try {
        f();
    } catch (const RunError& e) {
        return e.Number;
    }
    return 0;
}
