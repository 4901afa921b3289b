#include "online/CCrc32.h"

#include <gtest/gtest.h>

namespace {

TEST(CCrc32Test, CheckValueAndChaining) {
    const unsigned char text[] = "123456789";
    EXPECT_EQ(CCrc32::GetCrc32(text, 9, 0xFFFFFFFFUL, 0), 0x0376E6E7UL);
    // A range in two calls, the second starting from the first's result, equals one call.
    unsigned long first = CCrc32::GetCrc32(text, 4, 0xFFFFFFFFUL, 0);
    EXPECT_EQ(CCrc32::GetCrc32(text + 4, 5, first, 1), 0x0376E6E7UL);
    EXPECT_EQ(CCrc32::GetCrc32(text, 0, 0x1234UL, 0), 0x1234UL);
}

}  // namespace
