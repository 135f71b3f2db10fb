// The document list over a small record: adding, removing, moving and
// sorting change exactly the list's bytes and its count.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MyLibrariesQ8Documents/DocumentList.h"

namespace {

using mylib::AddResult;
using mylib::DocumentList;
using mylib::DocumentListShape;

// Volume and folder are fixed by default, so two specs differ by name alone unless a test passes
// another parent.
carbon::FSSpec spec(const std::string& name, std::int32_t parent = 105) {
    return {-100, parent, foundation::Str63::fromMacRoman(name)};
}

int byName(std::string_view a, std::string_view b) { return a.compare(b); }

// A record with a 4-byte header, room for five 72-byte entries, the count
// and a trailing byte nothing may touch.
struct Fixture {
    // The count lies at 4 + 360 = 364, which makes the record 369 bytes long with the guard byte
    // at 368.
    static constexpr std::size_t kCountOffset = 4 + 5 * 72;
    // The 0xEE fill makes a stray write to the header or the trailing byte visible.
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kCountOffset + 5, 0xEE);
    // The limit is one below the capacity, so a refusal at four entries shows that the limit
    // decides, not the room.
    DocumentListShape shape{.listOffset = 4,
                            .countOffset = kCountOffset,
                            .entrySize = 72,
                            .capacity = 5,
                            .limit = 4,
                            .entryHasFlags = true};
    // Declared after bytes and shape because members initialize in that order and the list views
    // the vector's storage.
    DocumentList list{bytes, shape};

    // The fill bytes also cover the count, so a real zero is stored before a test begins.
    Fixture() { list.removeAll(); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < list.count(); ++i) out.push_back(list.entry(i)->spec.name.macRoman());
        return out;
    }
};

TEST(DocumentListTest, AddingSkipsListedFilesAndStopsAtTheLimit) {
    Fixture f;
    EXPECT_EQ(f.list.add(spec("B.qxp")), AddResult::added);
    EXPECT_EQ(f.list.add(spec("A.qxp")), AddResult::added);
    EXPECT_EQ(f.list.add(spec("B.qxp")), AddResult::alreadyListed);
    EXPECT_EQ(f.list.add(spec("B.qxp", 106)), AddResult::added);  // another folder is another file
    EXPECT_EQ(f.list.add(spec("C.qxp")), AddResult::added);
    // Four entries are listed and a fifth slot is free, yet the limit refuses the file.
    EXPECT_EQ(f.list.add(spec("D.qxp")), AddResult::full);
    EXPECT_EQ(f.names(), (std::vector<std::string>{"B.qxp", "A.qxp", "B.qxp", "C.qxp"}));
    EXPECT_TRUE(f.list.entry(0)->selected);
    EXPECT_FALSE(f.list.entry(0)->processed);
    EXPECT_EQ(f.bytes.front(), 0xEE);
    EXPECT_EQ(f.bytes.back(), 0xEE);
}

TEST(DocumentListTest, RemovingAndExchangingMoveWholeEntries) {
    Fixture f;
    for (const char* name : {"A", "B", "C", "D"}) f.list.add(spec(name));
    // Gives C flags unlike the others', so the exchange below shows that flags travel with the
    // name.
    f.list.setEntry(2, {spec("C"), false, true});
    EXPECT_TRUE(f.list.exchange(2, 0));
    EXPECT_EQ(f.names(), (std::vector<std::string>{"C", "B", "A", "D"}));
    EXPECT_TRUE(f.list.entry(0)->processed);
    // Index 4 is inside the capacity but equals the count, so it names no listed entry.
    EXPECT_FALSE(f.list.exchange(0, 4));
    EXPECT_TRUE(f.list.remove(1));
    EXPECT_EQ(f.names(), (std::vector<std::string>{"C", "A", "D"}));
    // Three entries remain after the removal, which puts index 3 just past the end.
    EXPECT_FALSE(f.list.remove(3));
    f.list.removeAll();
    EXPECT_EQ(f.list.count(), 0u);
    EXPECT_EQ(f.bytes.front(), 0xEE);
}

TEST(DocumentListTest, SortingOrdersByTheGivenNameOrderBothWays) {
    // Covers mixed, sorted and reversed input, repeated names and a single entry, which sort()
    // leaves alone.
    const std::vector<std::vector<std::string>> orders = {
        {"D", "B", "A", "C"}, {"A", "B", "C", "D"}, {"D", "C", "B", "A"}, {"B", "B", "A", "A"}, {"Z"}};
    for (const auto& start : orders) {
        for (bool ascending : {true, false}) {
            Fixture f;
            // setEntry bypasses add() and its duplicate check and does not raise the count, so the
            // count is written by hand next. Differing parents keep entries with equal names
            // distinct.
            for (std::size_t i = 0; i < start.size(); ++i) f.list.setEntry(i, {spec(start[i], 100 + int(i))});
            foundation::ByteWriter(f.bytes, foundation::Endian::Little)
                .setI32(Fixture::kCountOffset, static_cast<std::int32_t>(start.size()));
            f.list.sort(ascending, byName);
            std::vector<std::string> expected = start;
            std::sort(expected.begin(), expected.end());
            if (!ascending) std::reverse(expected.begin(), expected.end());
            // Only names are compared, since entries with equal names may end up in either order.
            EXPECT_EQ(f.names(), expected);
        }
    }
}

TEST(DocumentListTest, ADamagedCountNeverReachesPastTheList) {
    Fixture f;
    // One value below zero and one above the capacity: -3 reads as 0 and 99 as 5.
    for (std::int32_t stored : {-3, 99}) {
        foundation::ByteWriter(f.bytes, foundation::Endian::Little).setI32(Fixture::kCountOffset, stored);
        EXPECT_EQ(f.list.count(), stored < 0 ? 0u : 5u);
    }
    // Index 5 is the first past the capacity, so reading and writing are both refused there.
    EXPECT_EQ(f.list.entry(5), std::nullopt);
    EXPECT_FALSE(f.list.setEntry(5, {}));
    // Ten bytes cannot hold a list that ends at byte 364, so construction throws.
    std::vector<std::uint8_t> small(10);
    EXPECT_THROW(DocumentList(small, f.shape), std::invalid_argument);
}

}  // namespace
