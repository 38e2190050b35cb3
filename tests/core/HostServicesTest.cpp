/*
 * Installs a callback that records its argument, then resets the host before the captured vector
 * goes out of scope.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Host.h"

TEST(HostServices, BusyCursorGoesToTheHost) {
    std::vector<bool> calls;
    Host().SetBusyCursor = [&](bool busy) { calls.push_back(busy); };
    SetBusyCursor(true);
    SetBusyCursor(false);
    ResetHostServices();
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}
