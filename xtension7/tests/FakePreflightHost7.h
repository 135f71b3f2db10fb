/*
 * Answers the preflight's host queries from an in-memory map, so a test describes a document by
 * filling in fields. A test builds a FakeBox, by hand or through pictureBox, hands it to add and
 * uses the returned reference to find that box again. The document has one page and one spread,
 * and that spread holds the whole map. The state is public and read at each call, so a change made
 * between two queries shows in the second.
 */
#pragma once
// A host of picture boxes for the preflight's tests: each box has a record,
// a link, a file (one of the fixtures, or a file a test writes) and, for an
// EPS picture, a usage record.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/FourCharCode.h"
#include "xdk/HostRecords.h"
#include "xtshared/PreflightHostQueries.h"

namespace xtension7::testing {

inline std::string fixture(const std::string& name) {
    return std::string(LOTVANE_SOURCE_DIR) + "/xtension7/tests/fixtures/preflight/" + name;
}

struct FakeBox {
    xdk::BoxRecord record;
    std::string page = "1";
    std::int32_t link = 0;
    bool pasted = false;
    std::string path;
    bool exists = true;
    // Left empty, this and the next three make their queries answer nullopt.
    std::optional<std::uint32_t> fileType;
    std::optional<std::uint32_t> colourCode;
    std::optional<double> resolution;
    std::optional<xdk::PictureUsage> usage;
    bool updates = true;
    bool textOverflows = false;
};

// The array of 5 takes a four-character literal with its terminator, such as "EPSF"; a literal of
// another length doesn't compile.
inline FakeBox pictureBox(const std::string& path, const char (&type)[5]) {
    FakeBox b;
    b.record.content = xdk::kContentPicture;
    b.record.pictureFields = {1, 1, 1, 0};
    b.path = path;
    b.fileType = foundation::fourCC(type);
    return b;
}

class FakePreflightHost7 : public xtshared::PreflightHostQueries {
public:
    std::map<xtshared::HostItemRef, FakeBox> boxes;
    // Independent of `fonts`: a name put in one list does not affect what the other's query
    // answers.
    std::vector<std::u16string> missing;
    std::set<std::string> fonts;  // Mac Roman names the host has
    std::vector<xtshared::HostItemRef> updated;

    xtshared::HostItemRef add(FakeBox box) {
        // References count from 1: the first box gets 1, the second 2. They stay unique as long as
        // no box is erased.
        const xtshared::HostItemRef ref = boxes.size() + 1;
        boxes[ref] = std::move(box);
        return ref;
    }

    int pageCount() override { return 1; }
    xtshared::HostSpreadRef spreadOfPage(int) override { return 1; }
    std::vector<xtshared::HostItemRef> itemsOfSpread(xtshared::HostSpreadRef) override {
        std::vector<xtshared::HostItemRef> items;
        // The map is ordered by reference, so boxes added through add come back in the order they
        // were added.
        for (const auto& [ref, box] : boxes) items.push_back(ref);
        return items;
    }
    std::optional<xdk::Handle> boxRecord(xtshared::HostItemRef box) override {
        // Checked first because indexing the map with an unknown reference would insert a default
        // box.
        if (!boxes.count(box)) return std::nullopt;
        return xdk::makeBoxRecord(boxes[box].record);
    }
    xdk::XTError boxPageName(xtshared::HostItemRef box, std::optional<std::string>& name) override {
        name = boxes[box].page;
        return xdk::kNoErr;
    }
    bool isBoxOnVisibleLayer(xtshared::HostItemRef) override { return true; }
    bool isShadowBox(xtshared::HostItemRef) override { return false; }
    std::optional<xdk::Handle> textLines(xtshared::HostItemRef box) override {
        // The flag is the reverse of textOverflows: a default box gives true, an overflowing one
        // false.
        return xdk::makeTextLineList({{0, 10, !boxes[box].textOverflows}});
    }
    std::optional<xdk::Handle> missingFonts() override { return xdk::makeMissingFontList(missing); }
    bool findFontByName(const std::string& macRomanName, std::int32_t) override {
        return fonts.count(macRomanName) > 0;
    }
    std::optional<std::int32_t> pictureLinkStatus(xtshared::HostItemRef box) override { return boxes[box].link; }
    std::optional<std::int32_t> pictureSourceKind(xtshared::HostItemRef box) override {
        return boxes[box].pasted ? 3 : 1;
    }
    bool pictureFileExists(xtshared::HostItemRef box) override { return boxes[box].exists; }
    std::optional<std::string> picturePath(xtshared::HostItemRef box) override {
        // A pasted picture has no path, even if the box's `path` is set.
        if (boxes[box].pasted) return std::nullopt;
        return boxes[box].path;
    }
    std::optional<foundation::FourCharCode> pictureFileType(xtshared::HostItemRef box) override {
        return boxes[box].fileType;
    }
    std::optional<foundation::FourCharCode> pictureColorSpace(xtshared::HostItemRef box) override {
        return boxes[box].colourCode;
    }
    std::optional<double> pictureResolution(xtshared::HostItemRef box) override { return boxes[box].resolution; }
    std::optional<xdk::Handle> epsFontList(xtshared::HostItemRef) override { return std::nullopt; }
    std::optional<xdk::Handle> pictureUsage(xtshared::HostItemRef box, std::int32_t kind) override {
        // Other kinds get nullopt even when the box has a usage record.
        if ((kind != 1 && kind != 263) || !boxes[box].usage) return std::nullopt;
        return xdk::makePictureUsage(*boxes[box].usage);
    }
    xdk::XTError updatePicture(xtshared::HostItemRef box) override {
        // Recorded before the result is known, so refused updates and repeats are listed too. The
        // box's link stays as it was.
        updated.push_back(box);
        return boxes[box].updates ? xdk::kNoErr : xdk::kXTErrNotFound;
    }
};

}  // namespace xtension7::testing
