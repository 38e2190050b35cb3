/*
 * Checks 32-bit shifts, rotation and addition that treat a signed Long as a plain bit pattern, so
 * high bits are dropped instead of overflowing. The first test builds the shift tables and
 * compares results with worked values; the second reaches the functions through pointers and
 * expects an overflow error for counts outside their range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/RunError.h"
#include "services/UnsignedShifts.h"

namespace {

constexpr Long Min32 = INT32_MIN;

TEST(Shifts, ResultsAsUnsignedWords) {
    InitShiftTables();
    EXPECT_EQ(ShiftLeft32(1, 31), Min32);
    EXPECT_EQ(ShiftLeft32(3, 31), Min32);
    EXPECT_EQ(ShiftLeft32(2, 31), 0);
    EXPECT_EQ(ShiftLeft32(-1, 4), -16);
    EXPECT_EQ(ShiftLeft32(0x40000000, 1), Min32);
    EXPECT_EQ(ShiftLeft32(0x12345678, 0), 0x12345678);
    EXPECT_EQ(ShiftLeft32(0x00ABCDEF, 8), static_cast<Long>(0xABCDEF00u));

    // Zeros come in from the left even for a negative value: -1 shifted by 28 keeps its top four
    // bits, 15, where an arithmetic shift would give -1.
    EXPECT_EQ(ShiftRight32(-1, 28), 15);
    EXPECT_EQ(ShiftRight32(Min32, 31), 1);
    EXPECT_EQ(ShiftRight32(0x7FFFFFFF, 31), 0);
    EXPECT_EQ(ShiftRight32(-1, 0), -1);
    EXPECT_EQ(ShiftRight32(Min32, 1), 0x40000000);
    EXPECT_EQ(ShiftRight32(static_cast<Long>(0xABCDEF01u), 8), 0x00ABCDEF);

    EXPECT_EQ(RotateLeft32(Min32, 1), 1);
    EXPECT_EQ(RotateLeft32(0x12345678, 8), 0x34567812);
    EXPECT_EQ(RotateLeft32(1, 31), Min32);
    EXPECT_EQ(RotateLeft32(static_cast<Long>(0x80000001u), 31), static_cast<Long>(0xC0000000u));

    EXPECT_EQ(AddUnsigned32(2147483647, 1), Min32);
    EXPECT_EQ(AddUnsigned32(-1, 1), 0);
    EXPECT_EQ(AddUnsigned32(Min32, Min32), 0);
    EXPECT_EQ(AddUnsigned32(0x40000000, 0x40000000), Min32);
    EXPECT_EQ(AddUnsigned32(0x60000000, 0x20000000), Min32);
    EXPECT_EQ(AddUnsigned32(-2, -3), -5);
}

TEST(Shifts, CountsOutOfRangeRaiseOverflow) {
    struct Case {
        const char* what;
        Long (*op)(Long, Integer);
        Integer bits;
    };
    // A shift accepts counts 0 to 31, but a rotation accepts 1 to 31 only, so 0 is an error there
    // alone.
    const std::vector<Case> cases = {
        {"left 32", ShiftLeft32, 32},    {"left -1", ShiftLeft32, -1},
        {"right -1", ShiftRight32, -1},  {"right 32", ShiftRight32, 32},
        {"rotate 0", RotateLeft32, 0},   {"rotate 32", RotateLeft32, 32},
        {"rotate -1", RotateLeft32, -1}, {"rotate -32768", RotateLeft32, -32768},
    };
    for (const Case& c : cases) {
        try {
            c.op(5, c.bits);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const RunError& e) {
            EXPECT_EQ(e.Number, ErrOverflow) << c.what;
        }
    }
}

}  // namespace
