#pragma once
// Names for output: the print-job name (rename at print) and the output file
// name (save to file), each built from four configurable components, and the
// page-range text one of those components shows.

#include <cstdint>
#include <string>

#include "engine/core/CustomSlug.h"
#include "engine/core/OutputNames.h"

namespace engine {

// Whether the index is a separator line in the panel profile's component
// table (each deliverable's pop-up numbers its components its own way).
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
