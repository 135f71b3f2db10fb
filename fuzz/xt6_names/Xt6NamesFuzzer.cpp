// The generation-6 XTension's output names from a stored record: the
// component types and custom texts come from the preferences file, the
// layout and project names from the documents. The input is six type bytes
// (rename then save, any value), the rename option and file format bytes,
// then NUL-separated texts: three rename custom texts, three save custom
// texts, the layout name and the project name.
//
// Properties: a saved file's name never exceeds the 63 characters of a
// file specification, holds no ":" and ends in ".ps" or ".pdf";
// a renamed job's name is at most 67 characters; neither is ever empty.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "xtension7/NameRules7.h"

namespace {

std::vector<std::string> texts(const std::uint8_t* data, std::size_t size, std::size_t count) {
    std::vector<std::string> out;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (out.size() < count) {
        const std::size_t end = rest.find('\0');
        out.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) {
            rest = {};
        } else {
            rest.remove_prefix(end + 1);
        }
    }
    return out;
}

bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    using xtension7::NameBlock;
    xtension7::SettingsRecord record(xtension7::generation6Settings(), *xtension7::generation6Settings().record);
    record.storeDefaults();
    const std::vector<std::string> t = texts(data + 8, size - 8, 8);
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        const auto at = static_cast<std::size_t>(i);
        record.setNumber("renameComponent" + n + "Type", static_cast<std::int8_t>(data[at]));
        record.setNumber("saveComponent" + n + "Type", static_cast<std::int8_t>(data[3 + at]));
        record.setText("renameCustomText" + n, t[at]);
        record.setText("saveCustomText" + n, t[3 + at]);
    }
    record.setFlag("renameOption", (data[6] & 1) != 0);
    record.setNumber("saveFileFormat", static_cast<std::int8_t>(data[7]));

    engine::NameFacts facts;
    facts.layoutName = t[6];
    facts.documentName = t[7];
    facts.fileSequence = data[7];
    facts.pageRange = [] { return std::string("1-2"); };
    facts.serialNumbers.fill(data[6]);
    facts.userName = "User";

    const std::string saved = xtension7::composeName7(record, NameBlock::saveToFile, facts);
    FUZZ_CHECK(!saved.empty() && saved.size() <= 63);
    FUZZ_CHECK(saved.find(':') == std::string::npos);
    FUZZ_CHECK(endsWith(saved, ".ps") || endsWith(saved, ".pdf"));
    const std::string renamed = xtension7::composeName7(record, NameBlock::renameAtPrint, facts);
    FUZZ_CHECK(!renamed.empty() && renamed.size() <= 67);
    return 0;
}
