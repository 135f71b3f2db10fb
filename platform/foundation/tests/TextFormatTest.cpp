#include "foundation/TextFormat.h"

#include <gtest/gtest.h>

namespace foundation {
namespace {

TEST(TextFormat, FillsEveryPlaceholderInOrder) {
    struct Case {
        const char* format;
        std::vector<std::string> arguments;
        const char* expected;
    };
    const Case cases[] = {
        {"%@ %@", {"QuarkXPress 2016", "12.1"}, "QuarkXPress 2016 12.1"},
        {"%@ (%li) %lu %i%%", {"a", "1", "2", "3"}, "a (1) 2 3%"},
        {"%d-%ld-%u-%lld-%llu", {"1", "2", "3", "4", "5"}, "1-2-3-4-5"},
        {"You selected: QuarkXPress %ld", {"10"}, "You selected: QuarkXPress 10"},
        // Arguments are never read as formats themselves.
        {"%@/%@", {"%d", "%%"}, "%d/%%"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatText(c.format, c.arguments), c.expected) << c.format;
}

TEST(TextFormat, MissingArgumentsAndStrayPercentSigns) {
    EXPECT_EQ(formatText("%@-%@", {"only"}), "only-");
    EXPECT_EQ(formatText("100%% %@", {}), "100% ");
    // Not a placeholder: the percent sign and what follows stay.
    EXPECT_EQ(formatText("100% %q %l %lx", {"unused"}), "100% %q %l %lx");
    EXPECT_EQ(formatText("end %", {}), "end %");
    EXPECT_EQ(formatText("end %l", {"x"}), "end %l");
    // Surplus arguments are ignored.
    EXPECT_EQ(formatText("%@", {"a", "b"}), "a");
}

}  // namespace
}  // namespace foundation
