// InDesign document files, and page-range text over the pages of the ones
// that open. The input is the document's JSON, a NUL, then a page range
// ("All" when no NUL is given).
//
// Properties: a refused document always says why; an accepted one is
// consistent: 1 to 9999 pages, each with a name and a size in range, its
// stated page count (when it states one) equal to its pages, every text
// frame and picture on a page it has, a name that is a file name; every
// page a range selects is one of the document's pages.

#include "FuzzSupport.h"

#include "PageRange.h"
#include "indesign/DocumentFile.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratchHome();
    const auto [json, range] = fuzz::splitAtNul(data, size);
    const bool rangeGiven = json.size() < size;

    std::string error;
    const auto doc = indesign::parseDocument(json, "/fuzz", "Fuzz.indd", &error);
    if (!doc) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    const int pages = static_cast<int>(doc->pages.size());
    FUZZ_CHECK(pages >= 1 && pages <= indesign::kMaxPages);
    FUZZ_CHECK(!doc->name.empty() && doc->name.find('/') == std::string::npos && doc->name != "." && doc->name != "..");
    std::vector<std::string> names;
    for (const auto& page : doc->pages) {
        FUZZ_CHECK(!page.name.empty());
        FUZZ_CHECK(page.width >= indesign::kMinPageSize && page.width <= indesign::kMaxPageSize);
        FUZZ_CHECK(page.height >= indesign::kMinPageSize && page.height <= indesign::kMaxPageSize);
        names.push_back(page.name);
    }
    for (const auto& frame : doc->textFrames) FUZZ_CHECK(frame.page >= 0 && frame.page <= pages);
    for (const auto& link : doc->links) {
        FUZZ_CHECK(link.page >= 0 && link.page <= pages);
        FUZZ_CHECK(!link.path.empty());
    }
    // The reader accepted the text, so it is JSON; a stated count must hold.
    const auto j = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    FUZZ_CHECK(j.is_object());
    if (j.contains("pageCount") && !j["pageCount"].is_null()) FUZZ_CHECK(j["pageCount"] == pages);

    const auto selected = indesign::detail::selectPages(rangeGiven ? std::string(range) : "All", names);
    if (selected)
        for (const int index : *selected) FUZZ_CHECK(index >= 0 && index < pages);
    return 0;
}
