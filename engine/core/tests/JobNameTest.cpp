// A job name written into a host record of fixed capacity.

#include "engine/core/JobName.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Each name is written into a record of eight UTF-16 units and read back through the reported
// length, so a wrong length fails the case just as wrong text does.
TEST(JobName, IsCutToTheRecordWithoutSplittingACharacter) {
    // After six letters the emoji fills units 7 and 8; after seven only its first half would fit,
    // so the name ends at seven.
    const std::string emoji = "\xF0\x9F\x98\x80";  // two code units
    const struct {
        const char* what;
        std::string name;
        std::u16string written;
    } cases[] = {
        {"fits", "Job", u"Job"},
        {"exactly the capacity", "abcdefgh", u"abcdefgh"},
        {"cut at the capacity", "abcdefghij", u"abcdefgh"},
        {"a pair that would straddle the end is dropped whole", "abcdefg" + emoji, u"abcdefg"},
        {"a pair that ends at the capacity stays", "abcdef" + emoji, u"abcdef\U0001F600"},
        {"empty", "", u""},
    };
    for (const auto& c : cases) {
        std::array<char16_t, 8> record{};
        std::uint16_t length = 99;
        engine::writeJobName(c.name, record, length);
        EXPECT_EQ(std::u16string(record.data(), length), c.written) << c.what;
    }
}

}  // namespace
