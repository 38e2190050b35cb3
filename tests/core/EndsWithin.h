#pragma once
// Runs f on a thread of its own and gives what it returns (or throws), as long as it
// ends within the seconds given. A run that has not ended by then cannot be stopped:
// the test program ends at once, failing, rather than hanging until the test run's
// own time-out.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <utility>

template <class F>
auto EndsWithin(double seconds, F f) -> decltype(f()) {
    std::packaged_task<decltype(f())()> task(std::move(f));
    auto result = task.get_future();
    std::thread(std::move(task)).detach();
    if (result.wait_for(std::chrono::duration<double>(seconds)) != std::future_status::ready) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::fprintf(stderr, "%s.%s: FAILED: still running after %g s\n", test ? test->test_suite_name() : "",
                     test ? test->name() : "", seconds);
        std::fflush(stderr);
        std::_Exit(1);
    }
    return result.get();
}
