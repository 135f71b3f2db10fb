// The selection text the generation-6 and generation-5 window scripts hand
// the application ("2,5"), over a list of as many entries as the first
// input byte says. The rest of the input is the text.
//
// Properties: exactly the rows the text names as whole decimal numbers
// within 1..count (parts separated by commas, spaces around them allowed)
// are selected; walking the selection visits them in order; removing them
// leaves the others in their order.

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "indesign8/ScriptWindowList.h"
#include "indesign8/UserPrefsLayout65.h"

namespace {

// The rows the text names, read on their own: digits only after the spaces
// are trimmed, so a sign or any other character names no row.
std::set<std::size_t> namedRows(std::string_view text, std::size_t count) {
    std::set<std::size_t> rows;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        std::string_view part = text.substr(start, comma - start);
        start = comma + 1;
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        if (part.empty()) continue;
        std::size_t value = 0;
        bool digits = true;
        for (char c : part) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            value = value * 10 + static_cast<std::size_t>(c - '0');
            if (value > 1'000'000) value = 1'000'000;  // past any list's end
        }
        if (digits && value >= 1 && value <= count) rows.insert(value);
    }
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::size_t count = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<std::uint8_t> bytes(indesign8::kGeneration6RecordSizes.saved, 0);
    mylib::DocumentList list{
        bytes, indesign8::recordListShape(indesign8::generation6UserPrefsTable(), indesign8::kScriptWindowListLimit)};
    for (std::size_t i = 0; i < count; ++i)
        list.add({-100, 2, foundation::Str63::fromMacRoman("d" + std::to_string(i))});

    indesign8::selectListedRows(list, text);
    const std::set<std::size_t> expected = namedRows(text, count);
    std::set<std::size_t> selected;
    for (std::size_t i = 0; i < list.count(); ++i)
        if (list.entry(i)->selected) selected.insert(i + 1);
    FUZZ_CHECK(selected == expected);

    std::vector<std::int32_t> walked;
    for (std::int32_t at = indesign8::firstSelectedEntry(list); at >= 0; at = indesign8::nextSelectedEntry(list, at)) {
        FUZZ_CHECK(walked.size() < expected.size());
        walked.push_back(at);
    }
    FUZZ_CHECK(walked.size() == expected.size());

    indesign8::removeSelectedEntries(list);
    FUZZ_CHECK(list.count() == count - expected.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (expected.count(i + 1)) continue;
        FUZZ_CHECK(list.entry(kept)->spec.name.macRoman() == "d" + std::to_string(i));
        ++kept;
    }
    return 0;
}
