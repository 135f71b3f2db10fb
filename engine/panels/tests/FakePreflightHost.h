#pragma once
// The host's side of the preflight for the engine's tests: layouts (by name)
// made of spreads of items, each item with its box record, page, layer,
// text lines and picture facts; the document's missing fonts and the fonts
// the host knows. Records are built with the XTension interface's own
// writers, so the engine reads the same bytes a real host would hand over.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/DocumentStatus.h"
#include "engine/PreflightHost.h"
#include "foundation/Fixed.h"
#include "foundation/MacRoman.h"
#include "xdk/HostRecords.h"

namespace enginetest {

using engine::BoxRef;
using engine::HostError;
using engine::SpreadRef;

struct FakeItem {
    std::string label;  // for the test's own messages
    xdk::BoxRecord record;
    // Replaces the record's bytes (a short or damaged record).
    std::optional<xdk::Handle> rawRecord;
    bool noRecord = false;
    std::optional<std::string> page = std::string("1");
    bool pageNameFails = false;
    bool visible = true;
    bool shadow = false;
    std::optional<xdk::Handle> lines;

    // The picture.
    std::optional<std::int32_t> linkStatus = 0;
    std::int32_t sourceKind = 0;
    bool fileExists = false;
    std::optional<std::string> path;
    std::optional<foundation::FourCharCode> fileType;
    std::optional<foundation::FourCharCode> colorSpace;
    std::optional<double> resolution;
    std::optional<xdk::Handle> epsFonts;
    HostError updateError = 0;
};

// ---- items ----

inline FakeItem textBox(const std::string& page, bool overflows, std::int16_t shape = 0) {
    FakeItem item;
    item.label = "text box";
    item.record.shape = shape;
    item.record.content = xdk::kContentText;
    item.page = page;
    item.lines = xdk::makeTextLineList({{0, 10, true}, {10, 12, !overflows}});
    return item;
}

inline FakeItem lineItem(const std::string& page, foundation::Fixed width = 0, std::uint32_t style = 0) {
    FakeItem item;
    item.label = "line";
    item.record.shape = 1;
    item.record.lineWidth = width;
    item.record.styleFlags = style;
    item.page = page;
    return item;
}

inline FakeItem emptyBox(const std::string& page) {
    FakeItem item;
    item.label = "box";
    item.record.shape = 0;
    item.page = page;
    return item;
}

// A picture box whose picture file is there, in CMYK at 300 dpi and 100 %.
inline FakeItem pictureBox(const std::string& page, const std::string& path) {
    FakeItem item;
    item.label = path;
    item.record.content = xdk::kContentPicture;
    item.record.pictureFields = {7, 0, 0, 0};
    item.page = page;
    item.fileExists = true;
    item.path = path;
    item.fileType = foundation::fourCC("TIFF");
    item.colorSpace = foundation::fourCC("QCMK");
    item.resolution = 300;
    return item;
}

inline foundation::Fixed percent(double value) { return foundation::Float64ToFixed(value / 100.0); }

// Length-prefixed names back to back.
inline xdk::Handle epsFontBlock(const std::vector<std::string>& names) {
    std::vector<std::uint8_t> bytes;
    for (const auto& name : names) {
        bytes.push_back(static_cast<std::uint8_t>(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
    }
    return xdk::Handle(bytes);
}

struct FakePreflightLayout {
    // Spread number (1 = first) of each page, in page order; 0 for none.
    std::vector<std::size_t> spreadOfPage;
    std::vector<std::vector<FakeItem>> spreads;
};

class FakePreflightHost : public engine::PreflightHost {
public:
    std::map<std::string, FakePreflightLayout> layouts;  // by layout name
    std::optional<xdk::Handle> missingFontList;
    std::set<std::string> fonts;                          // Mac Roman names the host has
    // The layout the host shows; the engine's record of it by default.
    std::function<std::string()> currentLayout = [] { return engine::G_DOCSTATUS.layoutName; };
    // Runs when the engine takes an item's record.
    std::function<void(const FakeItem&)> onRecord;

    // ---- what happened ----
    std::vector<std::string> recordsTaken;  // item labels
    std::vector<std::pair<std::string, std::int32_t>> fontLookups;
    std::vector<std::string> updated;

    void setMissingFonts(const std::vector<std::u16string>& names) { missingFontList = xdk::makeMissingFontList(names); }

    int pageCount() override {
        const FakePreflightLayout* l = layout();
        return l ? static_cast<int>(l->spreadOfPage.size()) : 0;
    }
    SpreadRef spreadOfPage(int page) override {
        const FakePreflightLayout* l = layout();
        if (!l || page < 1 || page > static_cast<int>(l->spreadOfPage.size())) return engine::kNoSpread;
        return l->spreadOfPage[static_cast<std::size_t>(page - 1)];
    }
    std::vector<BoxRef> itemsOfSpread(SpreadRef spread) override {
        std::vector<BoxRef> boxes;
        FakePreflightLayout* l = layout();
        if (!l || spread == 0 || spread > l->spreads.size()) return boxes;
        for (FakeItem& item : l->spreads[spread - 1]) boxes.push_back(reinterpret_cast<BoxRef>(&item));
        return boxes;
    }
    std::optional<xdk::Handle> boxRecord(BoxRef box) override {
        const FakeItem& i = item(box);
        recordsTaken.push_back(i.label);
        if (onRecord) onRecord(i);
        if (i.noRecord) return std::nullopt;
        return i.rawRecord ? *i.rawRecord : xdk::makeBoxRecord(i.record);
    }
    HostError boxPageName(BoxRef box, std::optional<std::string>& name) override {
        if (item(box).pageNameFails) return -1;
        name = item(box).page;
        return 0;
    }
    bool isBoxOnVisibleLayer(BoxRef box) override { return item(box).visible; }
    bool isShadowBox(BoxRef box) override { return item(box).shadow; }
    std::optional<xdk::Handle> textLines(BoxRef box) override { return item(box).lines; }

    std::optional<xdk::Handle> missingFonts() override { return missingFontList; }
    bool findFontByName(const std::string& name, std::int32_t kind) override {
        fontLookups.emplace_back(name, kind);
        return fonts.count(name) != 0;
    }

    std::optional<std::int32_t> pictureLinkStatus(BoxRef box) override { return item(box).linkStatus; }
    std::optional<std::int32_t> pictureSourceKind(BoxRef box) override { return item(box).sourceKind; }
    bool pictureFileExists(BoxRef box) override { return item(box).fileExists; }
    std::optional<std::string> picturePath(BoxRef box) override { return item(box).path; }
    std::optional<foundation::FourCharCode> pictureFileType(BoxRef box) override { return item(box).fileType; }
    std::optional<foundation::FourCharCode> pictureColorSpace(BoxRef box) override { return item(box).colorSpace; }
    std::optional<double> pictureResolution(BoxRef box) override { return item(box).resolution; }
    std::optional<xdk::Handle> epsFontList(BoxRef box) override { return item(box).epsFonts; }
    HostError updatePicture(BoxRef box) override {
        updated.push_back(item(box).label);
        return item(box).updateError;
    }

private:
    FakePreflightLayout* layout() {
        auto it = layouts.find(currentLayout());
        return it == layouts.end() ? nullptr : &it->second;
    }
    static FakeItem& item(BoxRef box) { return *reinterpret_cast<FakeItem*>(box); }
};

}  // namespace enginetest
