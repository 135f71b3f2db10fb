// The generation-6 XTension's output names from a stored record: the
// component types and custom texts come from the preferences file, the
// layout and project names from the documents. The input is six type bytes
// (rename then save, any value), the rename option and file format bytes,
// a digits byte, then NUL-separated texts: three rename custom texts, three
// save custom texts, the layout name and the project name.
//
// Properties: each name is the one a plain model of the generation's rules
// gives (components by the pop-up's numbering, ":" in a saved file's
// components as "-", the cut to 63 or 59 characters that takes from the
// last component of 19 or more characters first, "Untitled", the fixed
// extensions); so a saved file's name never exceeds the 63 characters of a
// file specification and neither name is ever empty.
//
// The record is made once (it is large); every field the names read is set
// again from each input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/Fixed.h"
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

xtension7::SettingsRecord& record() {
    static xtension7::SettingsRecord r = [] {
        xtension7::SettingsRecord made(xtension7::generation6Settings(), *xtension7::generation6Settings().record);
        made.storeDefaults();
        return made;
    }();
    return r;
}

std::string padded(std::int64_t n, long width) {
    std::string digits = std::to_string(n);
    if (static_cast<long>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

// One component as the generation-6 pop-up numbers them: 2 project, 3
// layout, 4 both joined by "_", 6 sequence, 7 page range, 8 serial number,
// 10 user, 12 custom text; every other number shows nothing.
std::string modelComponent(long type, const std::string& custom, const engine::NameFacts& facts, std::int64_t serial,
                           long width) {
    switch (type) {
        case 2: return facts.documentName;
        case 3: return facts.layoutName;
        case 4: return facts.documentName + "_" + facts.layoutName;
        case 6: return padded(facts.fileSequence, width);
        case 7: return facts.pageRange();
        case 8: return padded(serial, width);
        case 10: return facts.userName;
        case 12: return custom;
        default: return {};
    }
}

std::string modelName(bool save, const engine::NameFacts& facts) {
    const xtension7::SettingsRecord& r = record();
    const std::string prefix = save ? "save" : "rename";
    const long width = std::min(foundation::FixedToInt(r.number(prefix + "SerialDigits")), 255);
    std::string c[3];
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        c[i] = modelComponent(r.number(prefix + "Component" + n + "Type"), r.text(prefix + "CustomText" + n), facts,
                              facts.serialNumbers[static_cast<std::size_t>(i)], width);
        if (save)
            for (char& ch : c[i])
                if (ch == ':') ch = '-';
    }
    const std::size_t limit = save ? 59 : 63;
    while (c[0].size() + c[1].size() + c[2].size() > limit) {
        std::string& from = c[2].size() >= 19 ? c[2] : c[1].size() >= 19 ? c[1] : c[0];
        from.pop_back();
    }
    std::string name = c[0] + c[1] + c[2];
    if (name.empty()) name = "Untitled";
    if (save) return name + (r.number("saveFileFormat") == 0 ? ".ps" : ".pdf");
    return name + (r.flag("renameOption") ? ".qxd" : "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 9) return 0;
    using xtension7::NameBlock;
    xtension7::SettingsRecord& r = record();
    const std::vector<std::string> t = texts(data + 9, size - 9, 8);
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        const auto at = static_cast<std::size_t>(i);
        r.setNumber("renameComponent" + n + "Type", static_cast<std::int8_t>(data[at]));
        r.setNumber("saveComponent" + n + "Type", static_cast<std::int8_t>(data[3 + at]));
        r.setText("renameCustomText" + n, t[at]);
        r.setText("saveCustomText" + n, t[3 + at]);
    }
    r.setFlag("renameOption", (data[6] & 1) != 0);
    r.setNumber("saveFileFormat", static_cast<std::int8_t>(data[7]));
    // Digits as the dialog's field allows them, 0 to 99.
    r.setNumber("renameSerialDigits", foundation::IntToFixed(data[8] % 100));
    r.setNumber("saveSerialDigits", foundation::IntToFixed((data[8] >> 4) % 100));

    engine::NameFacts facts;
    facts.layoutName = t[6];
    facts.documentName = t[7];
    facts.fileSequence = data[7];
    facts.pageRange = [] { return std::string("1-2"); };
    facts.serialNumbers = {data[6], data[6] + 1, data[6] + 2, 0};
    facts.userName = "User";

    const std::string saved = xtension7::composeName7(r, NameBlock::saveToFile, facts);
    FUZZ_CHECK(saved == modelName(true, facts));
    FUZZ_CHECK(!saved.empty() && saved.size() <= 63);
    const std::string renamed = xtension7::composeName7(r, NameBlock::renameAtPrint, facts);
    FUZZ_CHECK(renamed == modelName(false, facts));
    FUZZ_CHECK(!renamed.empty() && renamed.size() <= 67);
    return 0;
}
