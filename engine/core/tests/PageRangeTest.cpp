// The page-range text of page selection type 2, read against the names of a
// layout's pages.

#include "engine/core/PageRange.h"

#include <gtest/gtest.h>

namespace {

const char* const kInvalidPage = "Printing all pages. Invalid page in page range: '";
const char* const kInvalidRange = "Printing all pages. Invalid page range: '";

class PageRange : public ::testing::Test {
protected:
    void open(std::vector<std::string> pageNames) { names = std::move(pageNames); }
    engine::PageRangeResult read(const std::string& text) const { return engine::pageRangePageIndexes(text, names); }
    int lookUp(const std::string& name) const { return engine::GetPageSequenceForPageSectionName(name, names); }
    engine::LayoutPageNames names;
};

struct RangeCase {
    const char* text;
    std::vector<int> pages;
    // Empty for a valid text, else the expected message.
    std::string message;
};

TEST_F(PageRange, ReadsItemsOfAnEightPageLayout) {
    open({"1", "2", "3", "4", "5", "6", "7", "8"});
    const RangeCase cases[] = {
        {"1-3, 5", {1, 2, 3, 5}, ""},
        {"+2 - +4", {2, 3, 4}, ""},
        {"3-1", {}, std::string(kInvalidPage) + "3-1'"},
        {"1, 5-4", {1}, ""},
        {"1-2-3", {}, std::string(kInvalidRange) + "1-2-3'"},
        {"", {}, std::string(kInvalidPage) + "'"},
        {"2, 2", {2, 2}, ""},
        {" \t7 ,\t8  ", {7, 8}, ""},
        {"+3-5", {3, 4, 5}, ""},
        {"4-4", {4}, ""},
        // A name the layout does not have, and spans with a missing end.
        {"9", {}, std::string(kInvalidPage) + "9'"},
        {"2-", {}, std::string(kInvalidPage) + "2-'"},
        {"-2", {}, std::string(kInvalidPage) + "-2'"},
        {"1,,2", {}, std::string(kInvalidPage) + "'"},
        // "+" positions are bounded by the page count; the message shows
        // the item without its plus sign.
        {"+0", {}, std::string(kInvalidPage) + "0'"},
        {"+9", {}, std::string(kInvalidPage) + "9'"},
        {"+99999999999", {}, std::string(kInvalidPage) + "99999999999'"},
        {"1 - +12", {}, std::string(kInvalidPage) + "1 - +12'"},
        {"+abc", {}, std::string(kInvalidPage) + "abc'"},
        {"+3+", {3}, ""},
        // An error stops at its item, whatever came before.
        {"1-2, 7-6, x", {}, std::string(kInvalidPage) + "x'"},
    };
    for (const auto& c : cases) {
        const engine::PageRangeResult r = read(c.text);
        EXPECT_EQ(r.error, !c.message.empty()) << "'" << c.text << "'";
        EXPECT_EQ(r.message, c.message) << "'" << c.text << "'";
        if (c.message.empty()) {
            EXPECT_EQ(r.pages, c.pages) << "'" << c.text << "'";
        }
    }
}

TEST_F(PageRange, NamesFollowSectionsAndPlusFollowsPositions) {
    // A section starting at page name iv on the third page.
    open({"i", "ii", "iv", "v", "vi"});
    EXPECT_EQ(read("iv").pages, (std::vector<int>{3}));
    EXPECT_EQ(read("+4").pages, (std::vector<int>{4}));
    EXPECT_EQ(read("ii-v, +1").pages, (std::vector<int>{2, 3, 4, 1}));
    const auto r = read("3");
    EXPECT_TRUE(r.error);
    EXPECT_EQ(r.message, std::string(kInvalidPage) + "3'");
}

TEST_F(PageRange, NameLookUpFindsTheFirstPageOfTheName) {
    // Pages the host gives no name are never found, not even by "".
    open({"", "1", "2", "1"});
    EXPECT_EQ(lookUp("1"), 2);
    EXPECT_EQ(lookUp("2"), 3);
    EXPECT_EQ(lookUp(""), 0);
    EXPECT_EQ(lookUp("5"), 0);
}

TEST_F(PageRange, ALayoutWithoutPagesMakesEveryItemInvalid) {
    const auto r = read("+1");
    EXPECT_TRUE(r.error);
    EXPECT_EQ(r.message, std::string(kInvalidPage) + "1'");
    EXPECT_EQ(lookUp("1"), 0);
}

}  // namespace

namespace {

TEST(FormattedPageRange, NamesTheSelectionByItsPages) {
    const engine::LayoutPageNames names = {"i", "ii", "1", "2"};
    const struct {
        const char* what;
        long type;
        bool example;
        long from, to;
        const char* text;
        engine::LayoutPageNames pages;
        std::string expected;
    } cases[] = {
        {"all pages", 0, false, 0, 0, "", names, "i-2"},
        {"from-to", 1, false, 2, 3, "", names, "ii-1"},
        {"one page", 1, false, 3, 3, "", names, "1"},
        {"from-to outside names the whole layout", 1, false, 2, 9, "", names, "i-2"},
        {"from-to below one names the whole layout", 1, false, 0, 2, "", names, "i-2"},
        {"range text as typed", 2, false, 0, 0, "1-3, 5", names, "1-3, 5"},
        {"unknown selection", 5, false, 1, 2, "", names, ""},
        {"a layout without pages", 0, false, 0, 0, "", {}, ""},
        {"a one-page layout", 0, false, 0, 0, "", {"7"}, "7"},
        {"example of all pages", 0, true, 0, 0, "", {}, "1-X"},
        {"example of from-to", 1, true, 4, 6, "", {}, "4-6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::formattedPageRangeString(c.type, c.example, c.from, c.to, c.text, c.pages), c.expected)
            << c.what;
}

}  // namespace
