#pragma once
// Names for output: the print-job name (rename at print) and the output file
// name (save to file), each built from four configurable components, and the
// page-range text one of those components shows.

#include <cstdint>
#include <string>

#include "engine/core/CustomSlug.h"
#include "engine/core/OutputNames.h"

namespace engine {

// What a component of a name holds in the generation-9 XTension's pop-up:
// the index of its item. Indexes 1, 5, 9, 11 and 13 are separator lines of
// the pop-up and hold nothing. Another deliverable's pop-up is another table
// (NamingComponents.h, chosen by the panel profile).
enum NamingComponent : long {
    kComponentNone = 0,
    kComponentProject = 2,
    kComponentLayout = 3,
    kComponentProjectAndLayout = 4,
    kComponentFileSequence = 6,
    kComponentPageRange = 7,
    kComponentSerialNumber = 8,
    kComponentUserName = 10,
    kComponentExtension = 12,
    kComponentCustomText = 14,
};

// Whether the index is a separator line in the profile's component table.
bool isNamingSeparator(long component);

// The rename-at-print and save-to-file names (engine/core/OutputNames.h)
// with this deliverable's component table, of the document the panel
// profile names (or G_DOCSTATUS's project) and its page range; with
// isExample the placeholders the panels show instead of the document's
// names and the run's counters.
OutputNameSources outputNameSources(bool isExample);
std::string GetRenameAtPrintString(bool isExample);
std::string GetSaveToFileString(bool isExample);

// The page range of the current document for a page selection (0 all pages,
// 1 from-to, 2 range text): one page name, or the first and last names joined
// by "-". Any other selection gives "".
std::string GetFormattedPageRangeString(long pageType, bool isExample, long fromPage, long toPage,
                                        const std::string& rangeText);

// The names the custom slug shows, built only for the parts that show them
// (the renamed name while rename at print is on, the saved name while save
// to file is on).
SlugNames slugNames(bool isExample);

}  // namespace engine
