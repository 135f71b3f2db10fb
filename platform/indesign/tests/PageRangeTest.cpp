// InDesign's page-range text over a document's page names.

#include <gtest/gtest.h>

#include "PageRange.h"

namespace {

using indesign::detail::selectPages;

TEST(PageRange, TextsSelectPagesByNameInTheOrderGiven) {
    // Pages named as sections do: "i", "ii", then "1" to "3", then "A-1", "A-2".
    const std::vector<std::string> names = {"i", "ii", "1", "2", "3", "A-1", "A-2"};
    struct Case {
        const char* text;
        std::vector<int> pages;  // 0-based
    };
    const Case accepted[] = {
        {"", {0, 1, 2, 3, 4, 5, 6}},
        {"All", {0, 1, 2, 3, 4, 5, 6}},
        {"  All ", {0, 1, 2, 3, 4, 5, 6}},
        {"2", {3}},
        {"ii-2", {1, 2, 3}},
        {"3, i", {4, 0}},
        {"A-1", {5}},                // a name holding "-" is a name first
        {"1-A-2", {2, 3, 4, 5, 6}},  // then split where both sides are names
        {"+1", {0}},
        {"+3-+4", {2, 3}},
        {"2,2", {3, 3}},
    };
    for (const Case& c : accepted) {
        const auto pages = selectPages(c.text, names);
        ASSERT_TRUE(pages) << c.text;
        EXPECT_EQ(*pages, c.pages) << c.text;
    }
    const char* refused[] = {"4", "2-1", "1,", ",1", "+0", "+8", "+x", "1-9", "all", "-"};
    for (const char* text : refused) EXPECT_FALSE(selectPages(text, names)) << text;
}

TEST(PageRange, ATextThatSelectsFarTooManyPagesIsRefused) {
    std::vector<std::string> names;
    for (int k = 1; k <= 9999; ++k) names.push_back(std::to_string(k));
    std::string text = "1-9999";
    for (int k = 0; k < 9; ++k) text += ",1-9999";
    EXPECT_TRUE(selectPages(text, names)) << "ten times the longest document";
    EXPECT_FALSE(selectPages(text + ",1-9999", names));
}

}  // namespace
