// Page-range text against arbitrary page names. The input is the range text,
// a NUL, then the layout's page names one per line (a layout of three pages
// named 1, 2, 3 when no NUL is given). An input that starts with byte 0xFE
// is instead a description of a text the rules give a meaning to: a page
// count, then items of three bytes (a kind and two numbers) that become
// pages named by section ("A1", "A2", ...), "+" positions, spans of either,
// blanks around them and unknown names; the expected pages come from the
// rules, written out here on their own.
//
// Properties: every page the reader accepts lies in the layout; an error
// always carries its print-log message; the formatted range of a valid text
// is built without fault; and for a described text the reader gives exactly
// the pages the rules give (a span from its first to its last page, a
// reversed span none, a position outside the layout or an unknown name an
// error, as is a text whose first item names no page), in order.

#include "FuzzSupport.h"

#include "engine/core/PageRange.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

// A text made from its description, with the pages the rules give it.
struct Described {
    std::string text;
    engine::LayoutPageNames names;
    bool error = false;
    std::vector<int> pages;
};

Described describe(const uint8_t* data, size_t size) {
    Described d;
    const int count = size > 0 ? 1 + data[0] % 12 : 1;
    for (int i = 1; i <= count; ++i) d.names.push_back("A" + std::to_string(i));
    const auto reference = [&](uint8_t kind, uint8_t n, int& page) {
        // Positions and names, some outside the layout.
        const int wanted = n % (count + 2);
        page = wanted >= 1 && wanted <= count ? wanted : 0;
        if ((kind & 1) != 0) return "+" + std::to_string(wanted);
        return page != 0 ? d.names[static_cast<size_t>(page - 1)] : std::string("Z9");
    };
    for (size_t at = 1; at + 3 <= size && at < 1 + 3 * 16; at += 3) {
        const uint8_t kind = data[at];
        int first = 0;
        int last = 0;
        std::string item = reference(kind, data[at + 1], first);
        if ((kind & 2) != 0) {
            item += "-" + reference(static_cast<uint8_t>(kind >> 2), data[at + 2], last);
        } else {
            last = first;
        }
        if ((kind & 0x40) != 0) item = " \t" + item + " ";
        d.text += (d.text.empty() ? "" : ",") + item;
        if (d.error) continue;
        if (first == 0 || last == 0) {
            d.error = true;
            continue;
        }
        for (int p = first; p <= last; ++p) d.pages.push_back(p);
        if (d.pages.empty()) d.error = true;
    }
    if (d.text.empty()) d.error = true;  // no item names no page
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0 && data[0] == 0xFE) {
        const Described d = describe(data + 1, size - 1);
        const engine::PageRangeResult result = engine::pageRangePageIndexes(d.text, d.names);
        FUZZ_CHECK(result.error == d.error);
        if (!d.error) FUZZ_CHECK(result.pages == d.pages);
        return 0;
    }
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
