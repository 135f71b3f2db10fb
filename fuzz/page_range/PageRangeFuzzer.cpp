// Page-range text against arbitrary page names. The input is the range text,
// a NUL, then the layout's page names one per line (a layout of three pages
// named 1, 2, 3 when no NUL is given).
//
// Properties: every page the reader accepts lies in the layout; an error
// always carries its print-log message; the formatted range of a valid text
// is built without fault.

#include "FuzzSupport.h"

#include "engine/core/PageRange.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

engine::LayoutPageNames namesFrom(std::string_view lines, bool given) {
    if (!given) return {"1", "2", "3"};
    engine::LayoutPageNames names;
    size_t start = 0;
    while (start <= lines.size() && names.size() < 4096) {
        const size_t end = lines.find('\n', start);
        names.emplace_back(lines.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [text, rest] = fuzz::splitAtNul(data, size);
    const bool namesGiven = text.size() < size;
    const engine::LayoutPageNames names = namesFrom(rest, namesGiven);

    const engine::PageRangeResult result = engine::pageRangePageIndexes(std::string(text), names);
    if (result.error) {
        FUZZ_CHECK(!result.message.empty());
    } else {
        for (const int page : result.pages) FUZZ_CHECK(page >= 1 && static_cast<size_t>(page) <= names.size());
    }
    (void)engine::formattedPageRangeString(2, false, 1, 1, std::string(text), names);
    for (const auto& name : names) {
        const int sequence = engine::GetPageSequenceForPageSectionName(name, names);
        FUZZ_CHECK(sequence >= 0 && static_cast<size_t>(sequence) <= names.size());
    }
    return 0;
}
