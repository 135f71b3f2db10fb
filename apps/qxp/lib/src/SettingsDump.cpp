/*
 * Prints a settings record as text, with a first line that tells whether the preferences file was
 * used. settingsFileNameOf finds the file's name in the loaded bundles, and describeSettingsRecord
 * reads that file from the given folder. The record starts with its defaults and is overwritten
 * only by a file that passes each check, so the fields and the document list can be printed the
 * same way in all cases.
 */
#include "qxp/SettingsDump.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "foundation/FileIO.h"
#include "foundation/Fixed.h"
#include "foundation/MacRoman.h"
#include "foundation/Path.h"
#include "session/UserVerbs.h"
#include "xtension7/SettingsRecord.h"
#include "xtension7/UserPrefs.h"

namespace qxp {

namespace {

// Text and not a number, because it is looked up as a key of a JSON object.
constexpr const char* kNameList = "22500";
// Larger than either generation's record: a longer file is still read, so
// that the dump can say it has the wrong length.
constexpr std::size_t kLargestFile = std::size_t{4} << 20;

// Divides by the fixed-point one, so a value of one and a half times kFixedOne prints as 1.5. The
// stream's default precision gives at most six significant digits.
std::string fixedText(std::int32_t value) {
    std::ostringstream out;
    out << static_cast<double>(value) / foundation::kFixedOne;
    return out.str();
}

std::string specText(const carbon::FSSpec& spec) {
    return "volume " + std::to_string(spec.vRefNum) + " folder " + std::to_string(spec.parID) + " name " +
           session::quoted(spec.name.utf8());
}

// Gives the line without its line break. An empty result means that the field is not to be
// printed.
std::string fieldLine(const xtension7::SettingsRecord& record, const xtension7::SettingField& field) {
    using K = xtension7::SettingKind;
    const std::string name(field.name);
    switch (field.kind) {
        case K::flag:
        case K::integer:
        case K::shortInteger: return name + " " + std::to_string(record.number(field.name));
        case K::fixed: return name + " " + fixedText(record.number(field.name));
        case K::text:
        case K::zeroEndedText:
            // The record holds Mac Roman bytes while the dump is UTF-8, so the text is converted
            // before it is quoted.
            return name + " " + session::quoted(foundation::utf8FromMacRoman(record.text(field.name)));
        case K::fileSpec: return name + " " + specText(record.fileSpec(field.name));
        case K::bytes:
        case K::zero: break;  // lists, scratch areas and zero bytes hold no setting of their own
    }
    return {};
}

}  // namespace

// Bundles are searched in the order given and the first match wins. Within one bundle the order of
// the resource files is whatever the directory iterator yields.
std::string settingsFileNameOf(const std::vector<std::string>& bundlePaths) {
    namespace fs = std::filesystem;
    for (const auto& bundle : bundlePaths) {
        std::error_code ec;
        const fs::path resources = fs::path(bundle) / "Contents" / "Resources";
        // The error code keeps a missing or unreadable Resources folder from throwing: the loop
        // ends and the next bundle is tried.
        for (fs::directory_iterator it(resources, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().extension() != ".rsrc") continue;
            std::ifstream in(it->path());
            // With exceptions turned off, bad JSON gives a discarded value, which is not an
            // object, so the file is skipped below.
            const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
            if (!file.is_object()) continue;
            const auto lists = file.find("STR#");
            if (lists == file.end() || !lists->is_object()) continue;
            const auto list = lists->find(kNameList);
            // Entry 1 of the list is index 0 here. An empty list or a first entry that is not a
            // string moves the search on to the next file.
            if (list == lists->end() || !list->is_array() || list->empty() || !(*list)[0].is_string()) continue;
            return (*list)[0].get<std::string>();
        }
    }
    return {};
}

std::string describeSettingsRecord(const xtension7::SettingsGeneration& generation, const std::string& folder,
                                   const std::string& fileName) {
    xtension7::SettingsRecord record(generation, *generation.record);
    // Must come before the file is taken: the missing and damaged branches below leave the record
    // as it is and rely on these values.
    record.storeDefaults();
    std::string out = "settings file " + session::quoted(fileName) + " ";
    std::string error;
    // Any failed read is reported as missing; the reason in error is not printed.
    const auto file = foundation::readWholeFile(foundation::joinPath(folder, fileName), kLargestFile, &error);
    if (!file) {
        out += "missing: defaults\n";
    } else if (file->size() != generation.record->size()) {
        // The length is tested first, so damageOf sees only files of exactly the record's size.
        out += "damaged: " + std::to_string(file->size()) + " bytes, not " + std::to_string(generation.record->size()) +
               ": defaults\n";
    } else if (const auto damage = xtension7::SettingsRecord::damageOf(generation, *generation.record, *file)) {
        out += "damaged: " + *damage + ": defaults\n";
    } else {
        xtension7::takeRecordFromFile(record, *file);
        out += "taken\n";
    }
    for (const auto& field : record.layout().fields()) {
        const std::string line = fieldLine(record, field);
        if (!line.empty()) out += line + "\n";
    }
    out += "documents " + std::to_string(record.documentCount()) + "\n";
    for (std::size_t i = 0; i < record.documentCount(); ++i) {
        const auto entry = record.document(i);
        // The list ends at the first entry that cannot be read, even if the count above promised
        // more.
        if (!entry) break;
        // Entries are numbered from 1 in the dump but from 0 in the record.
        out += "document " + std::to_string(i + 1) + " " + specText(entry->spec);
        if (generation.listEntryHasFlags)
            out += std::string(entry->selected ? " selected" : "") + (entry->processed ? " processed" : "");
        out += "\n";
    }
    return out;
}

}  // namespace qxp
