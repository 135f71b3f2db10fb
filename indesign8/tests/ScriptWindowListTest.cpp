// The list routines of the script-owned windows on a generation-6 record:
// the selection the scripts report as text, the moves and removals it
// drives, and which buttons it enables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "indesign8/ScriptWindowList.h"
#include "indesign8/UserPrefsLayout65.h"

namespace indesign8 {
namespace {

// Runs the list routines on a list laid over a zeroed generation-6 record. The tests fill it with
// one-letter names, flag rows through selectListedRows, call a routine, and compare order and
// flags as the short strings that names() and selected() spell. The selection is kept in the
// entries, so it has to be set before a move or a removal. bytes must stay declared before list,
// which is constructed from it.
struct Fixture {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kGeneration6RecordSizes.saved, 0);
    mylib::DocumentList list{bytes, recordListShape(generation6UserPrefsTable(), kScriptWindowListLimit)};

    explicit Fixture(const std::string& names) {
        for (char c : names) list.add({-100, 2, foundation::Str63::fromMacRoman(std::string(1, c))});
        // An empty text clears the flags, so a test starts with nothing selected whatever add does
        // to them.
        selectListedRows(list, "");
    }
    std::string names() const {
        std::string out;
        for (std::size_t i = 0; i < list.count(); ++i) out += list.entry(i)->spec.name.macRoman();
        return out;
    }
    std::string selected() const {
        std::string out;
        for (std::size_t i = 0; i < list.count(); ++i)
            if (list.entry(i)->selected) out += list.entry(i)->spec.name.macRoman();
        return out;
    }
};

TEST(ScriptWindowListTest, SelectionTextFlagsOnlyRowsOfTheList) {
    // Rows count from 1, so "2,5" flags b and e. Zero, 6 in a list of five, negatives, a number
    // beyond 32 bits and letters flag nothing. Spaces, empty pieces and repeats do no harm: "3,,3,
    // 4" still gives c and d.
    const struct {
        const char* text;
        const char* selected;
    } cases[] = {
        {"2,5", "be"},     {"1", "a"},    {"", ""},  {"0,6,-1,99999999999,x,2 ", "b"},
        {"3,,3, 4", "cd"}, {"5,1", "ae"}, {",", ""},
    };
    for (const auto& c : cases) {
        Fixture f("abcde");
        selectListedRows(f.list, "1,2,3");
        selectListedRows(f.list, c.text);  // replaces the earlier selection
        EXPECT_EQ(f.selected(), c.selected) << '"' << c.text << '"';
    }
    // The count read from the record bounds the rows: with a count past the
    // list's room, rows past its room stay out of reach.
    Fixture f("ab");
    // Entry indexes count from 0, unlike the rows in the text, and -1 means none: row 2 is found
    // at index 1.
    EXPECT_EQ(firstSelectedEntry(f.list), -1);
    selectListedRows(f.list, "2");
    EXPECT_EQ(firstSelectedEntry(f.list), 1);
    EXPECT_EQ(nextSelectedEntry(f.list, 1), -1);
    EXPECT_EQ(nextSelectedEntry(f.list, -7), 1);
}

TEST(ScriptWindowListTest, MovesCarryTheSelectedEntriesAndRefusePastTheEnds) {
    // Either the whole selection shifts by one place or nothing does. With 2 and 4 moving down, b
    // passes c and d passes e, giving acbed; with 4 and 5, e has no room, so d stays as well.
    const struct {
        const char* selection;
        bool down;
        MoveResult result;
        const char* names;
    } cases[] = {
        {"2,3", true, MoveResult::moved, "adbce"},      {"2,4", true, MoveResult::moved, "acbed"},
        {"4,5", true, MoveResult::pastTheEnd, "abcde"}, {"", true, MoveResult::nothingSelected, "abcde"},
        {"2,3", false, MoveResult::moved, "bcade"},     {"1,3", false, MoveResult::pastTheEnd, "abcde"},
        {"3,5", false, MoveResult::moved, "acbed"},
    };
    for (const auto& c : cases) {
        Fixture f("abcde");
        selectListedRows(f.list, c.selection);
        const std::string before = f.selected();
        EXPECT_EQ(moveSelectedEntries(f.list, c.down), c.result) << c.selection;
        EXPECT_EQ(f.names(), c.names) << c.selection;
        EXPECT_EQ(f.selected(), before) << "the flags move with their entries";
    }
}

TEST(ScriptWindowListTest, RemovalsAndButtonStates) {
    Fixture f("abcde");
    EXPECT_EQ((std::vector<bool>{listButtonStates(f.list, 0).anySelected, listButtonStates(f.list, 0).notEmpty,
                                 listButtonStates(f.list, 2).sorted}),
              (std::vector<bool>{false, true, true}));
    // Alternate rows show that removing one entry does not misdirect the next removal as the rest
    // close up.
    selectListedRows(f.list, "1,3,5");
    EXPECT_TRUE(listButtonStates(f.list, 0).anySelected);
    removeSelectedEntries(f.list);
    EXPECT_EQ(f.names(), "bd");
    EXPECT_EQ(f.selected(), "");
    f.list.removeAll();
    EXPECT_FALSE(listButtonStates(f.list, 0).notEmpty);
    EXPECT_EQ(headerSortOrder(1), 2);
    EXPECT_EQ(headerSortOrder(2), 1);
    EXPECT_EQ(headerSortOrder(0), 1);
}

}  // namespace
}  // namespace indesign8
