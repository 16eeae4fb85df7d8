/*
 * Checks hex2 against a table of integers and their expected text, with negative values written as
 * their 32-bit two's complement pattern.
 */
#include "Hex2.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

TEST(Hex2, WritesUpperCaseHexPaddedToAnEvenNumberOfDigits) {
    struct Case {
        std::int32_t value;
        const char* text;
    };
    // 4095 needs three digits, so one zero goes in front: 0FFF.
    const Case cases[] = {
        {0, "00"},
        {10, "0A"},
        {15, "0F"},
        {16, "10"},
        {171, "AB"},
        {255, "FF"},
        {256, "0100"},
        {4095, "0FFF"},
        {65535, "FFFF"},
        {0x12345, "012345"},
        {-1, "FFFFFFFF"},
        {std::numeric_limits<std::int32_t>::min(), "80000000"},
        {0x7FFFFFFF, "7FFFFFFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(morvane::hex2(c.value), c.text) << c.value;
    }
}
