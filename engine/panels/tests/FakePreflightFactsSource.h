#pragma once
// The host's side of the preflight for the engine's tests: layouts (by name)
// made of items, each described by its facts as a host would describe it;
// the document's missing fonts and the fonts the host has. Records what the
// engine asked for, in order.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DocumentStatus.h"
#include "engine/run/PreflightFactsSource.h"

namespace enginetest {

struct FakeItem {
    std::string label;  // for the test's own messages
    engine::PreflightItemFacts facts;
    // The host cannot describe the item.
    bool unreadable = false;
    bool updateFails = false;
};

// ---- items ----

inline FakeItem textBox(const std::string& page, bool overflows, bool textPath = false) {
    FakeItem item{"text box", {}};
    item.facts.content = engine::PreflightContent::text;
    item.facts.lineShape = textPath;
    // A text path's own line is no hairline.
    item.facts.lineWidth = textPath ? 1 : 0;
    item.facts.textOverflows = overflows;
    item.facts.pageName = page;
    return item;
}

inline FakeItem lineItem(const std::string& page, double width = 0, bool styleFlag = false) {
    FakeItem item{"line", {}};
    item.facts.lineShape = true;
    item.facts.lineWidth = width;
    item.facts.firstLineStyleFlag = styleFlag;
    item.facts.pageName = page;
    return item;
}

inline FakeItem emptyBox(const std::string& page) {
    FakeItem item{"box", {}};
    item.facts.pageName = page;
    return item;
}

// A picture box whose picture file is there, in CMYK at 300 dpi and 100 %.
inline FakeItem pictureBox(const std::string& page, const std::string& path) {
    FakeItem item{path, {}};
    item.facts.content = engine::PreflightContent::picture;
    item.facts.pageName = page;
    engine::PreflightPictureFacts& p = item.facts.picture;
    p.hasPicture = true;
    p.fileExists = true;
    p.path = path;
    p.colorSpace = engine::PictureColorSpace::cmyk;
    p.resolution = 300;
    return item;
}

class FakePreflightFactsSource : public engine::PreflightFactsSource {
public:
    std::map<std::string, std::vector<FakeItem>> layouts;  // by layout name
    std::vector<std::string> missingFontNames;
    std::set<std::string> fonts;  // names the host has
    // The layout the host shows; the engine's record of it by default.
    std::function<std::string()> currentLayout = [] { return engine::G_DOCSTATUS.layoutName; };
    // Runs when the engine takes an item's facts.
    std::function<void(const FakeItem&)> onFacts;

    // ---- what happened ----
    std::vector<std::string> factsTaken;  // item labels
    std::vector<std::string> fontLookups;
    std::vector<std::string> updated;
    int missingFontQueries = 0;

    std::vector<engine::PreflightItemRef> itemsOfCurrentLayout() override {
        std::vector<engine::PreflightItemRef> refs;
        auto it = layouts.find(currentLayout());
        if (it == layouts.end()) return refs;
        for (FakeItem& item : it->second) refs.push_back(reinterpret_cast<engine::PreflightItemRef>(&item));
        return refs;
    }
    std::optional<engine::PreflightItemFacts> itemFacts(engine::PreflightItemRef ref) override {
        const FakeItem& i = item(ref);
        factsTaken.push_back(i.label);
        if (onFacts) onFacts(i);
        if (i.unreadable) return std::nullopt;
        return i.facts;
    }
    std::vector<std::string> missingFonts() override {
        ++missingFontQueries;
        return missingFontNames;
    }
    bool findFont(const std::string& name) override {
        fontLookups.push_back(name);
        return fonts.count(name) != 0;
    }
    bool updatePicture(engine::PreflightItemRef ref) override {
        updated.push_back(item(ref).label);
        return !item(ref).updateFails;
    }

private:
    static FakeItem& item(engine::PreflightItemRef ref) { return *reinterpret_cast<FakeItem*>(ref); }
};

}  // namespace enginetest
