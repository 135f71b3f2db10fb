#pragma once
// What the preflight asks of the page-layout host: the facts of the layout
// about to be output and of its document, and the two things a judgement
// may have to do. A deliverable implements it over its own host (records
// and function groups, script handlers) and registers one per process with
// setPreflightFactsSource(); the engine never sees the host's own records.
//
// Every call is made on the main thread, during a run, while the layout is
// the host's current one. A call that fails answers "nothing": no items, no
// facts, no fonts, not found, not updated.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/PreflightFacts.h"

namespace engine {

// An item of the current layout, as its facts source names it; only
// meaningful to the source that gave it, and only while the layout is
// current.
using PreflightItemRef = std::uintptr_t;

class PreflightFactsSource {
public:
    virtual ~PreflightFactsSource() = default;

    // The items of the current layout in the order they are checked: spread
    // by spread (a spread shared by facing pages once), in the host's order.
    virtual std::vector<PreflightItemRef> itemsOfCurrentLayout() = 0;
    // The facts of one item; nothing when the host cannot describe it, and
    // such an item is not judged. Taken once per item, just before it is
    // judged, so a run stopped in between leaves the rest untouched.
    virtual std::optional<PreflightItemFacts> itemFacts(PreflightItemRef item) = 0;
    // The names (UTF-8) of the fonts the current document uses but the
    // system lacks, in the host's order; "" for a font whose name is unknown.
    virtual std::vector<std::string> missingFonts() = 0;
    // True when the host has a font of this name (UTF-8).
    virtual bool findFont(const std::string& name) = 0;
    // Brings the item's modified picture up to date from its file; true
    // when it was.
    virtual bool updatePicture(PreflightItemRef item) = 0;
};

// The process's facts source; nullptr until one is registered, and then the
// preflight finds nothing. The source stays owned by its deliverable.
void setPreflightFactsSource(PreflightFactsSource* source);
PreflightFactsSource* preflightFactsSource();

}  // namespace engine
