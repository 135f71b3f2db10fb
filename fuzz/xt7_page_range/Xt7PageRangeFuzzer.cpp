// The generation-7 XTension's page selection: the page-range text read
// against a layout, and the from-to span and the name's page-range component
// of any stored selection. The input is four bytes of page count and from
// and to pages (the count 0..63, the pages as 16.16 values from the next
// bytes, any sign), a selection byte, then the range text, a NUL, and the
// layout's page names one per line (pages named 1..count when no NUL is
// given).
//
// Properties: every page the reader accepts lies within the layout, and an
// error always carries its message; the span of all pages or a from-to lies
// within 1..count (a layout with pages); the page-range component never
// passes the 255 bytes a name holds and is "?" for a selection of a text
// that is not there. Generation 6's component holds "-" (first-last, or "-"
// alone) unless a page name fills it, and stays within the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "foundation/Fixed.h"
#include "xtension7/NameRules7.h"

namespace {

engine::LayoutPageNames namesFrom(std::string_view lines, bool given, int count) {
    engine::LayoutPageNames names;
    if (!given) {
        for (int i = 1; i <= count; ++i) names.push_back(std::to_string(i));
        return names;
    }
    size_t start = 0;
    while (start <= lines.size() && names.size() < 1024) {
        const size_t end = lines.find('\n', start);
        names.emplace_back(lines.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    const int count = data[0] % 64;
    const auto first = static_cast<foundation::Fixed>((static_cast<std::uint32_t>(data[1]) << 24) |
                                                      (static_cast<std::uint32_t>(data[2]) << 10));
    const auto last = static_cast<foundation::Fixed>((static_cast<std::uint32_t>(data[3]) << 24) |
                                                     (static_cast<std::uint32_t>(data[2]) << 12));
    const std::int32_t selection = static_cast<std::int8_t>(data[4]) % 4;
    const auto [text, lines] = fuzz::splitAtNul(data + 5, size - 5);
    const bool given = text.size() + 5 < size;
    const engine::LayoutPageNames names = namesFrom(lines, given, count);
    const auto pages = static_cast<int>(names.size());

    const engine::PageRangeResult result = xtension7::pageRangePageIndexes7(std::string(text), names);
    FUZZ_CHECK(result.error == !result.message.empty());
    if (!result.error) {
        FUZZ_CHECK(!result.pages.empty());
        for (int page : result.pages) FUZZ_CHECK(page >= 1 && page <= pages);
    }

    if (const auto span = xtension7::validPageSpan(selection, first, last, pages); span && pages > 0) {
        FUZZ_CHECK(span->first >= 1 && span->first <= pages);
        FUZZ_CHECK(span->last >= 1 && span->last <= pages);
    }

    for (const bool example : {false, true}) {
        const xtension7::PageSelection7 withText{selection, first, last, std::string(text)};
        FUZZ_CHECK(xtension7::formattedPageRange7(withText, example, names).size() <= xtension7::kNameCapacity);
        const xtension7::PageSelection7 withoutText{selection, first, last, std::nullopt};
        const std::string shown = xtension7::formattedPageRange7(withoutText, example, names);
        FUZZ_CHECK(shown.size() <= xtension7::kNameCapacity);
        if (selection == 2) FUZZ_CHECK(shown == "?");
    }

    // Generation 6 shows both ends of every range it knows, "-" for any
    // other selection.
    for (const bool example : {false, true}) {
        const std::string shown =
            xtension7::formattedPageRange6({selection, first, last, std::nullopt}, example, names);
        FUZZ_CHECK(shown.size() <= xtension7::kNameCapacity);
        // The "-" is there unless a page name alone fills the name.
        FUZZ_CHECK(shown.find('-') != std::string::npos || shown.size() == xtension7::kNameCapacity);
        if (selection != 0 && selection != 1) FUZZ_CHECK(shown == "-");
    }
    return 0;
}
