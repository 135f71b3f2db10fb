#pragma once
// InDesign's page-range text: "" or "All" for every page, else items
// separated by commas, each a page name or two joined by "-" (first to last
// in page order); "+n" is absolute page n. A name can itself hold "-"
// ("A-3"): an item is first read as one name, then split at each "-" in
// turn until both sides name pages.

#include <optional>
#include <string>
#include <vector>

namespace indesign::detail {

// The 0-based indexes of the pages selected, in the order the text gives
// them (a page named twice is output twice, as InDesign does); nothing when
// the text names a page the document lacks, runs backwards or is empty
// between commas.
std::optional<std::vector<int>> selectPages(const std::string& range, const std::vector<std::string>& pageNames);

}  // namespace indesign::detail
