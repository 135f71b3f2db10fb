/*
 * Keeps print jobs in a folder as pairs of files, "<n>.ps" with the drawing and "<n>.json" with
 * its record. Spooling draws the PostScript first, claims a number by moving it into place without
 * replacing anything, and writes the record last. Reading goes by the records alone, puts defaults
 * in place of missing or mistyped fields and sorts by the number in the file name. No lock is held
 * between jobs: the file names are the shared state, and the move that refuses to replace settles
 * who gets a number.
 */
#include "render/Spool.h"

#include "Renderer.h"
#include "foundation/AtomicFile.h"
#include "foundation/FileIO.h"
#include "foundation/Path.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <unistd.h>

namespace render {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kMaxCopies = 32767;  // the host's copies field is 16-bit
// Larger numbers are not ours (and would overflow the next number).
constexpr std::int64_t kMaxSequence = 1'000'000'000'000'000;
constexpr std::size_t kMaxRecordSize = 16u << 20;
constexpr int kMaxClaimAttempts = 1000;

// Zero and negative counts become 1, and 40000 becomes 32767.
int clampCopies(std::int64_t copies) { return static_cast<int>(std::clamp<std::int64_t>(copies, 1, kMaxCopies)); }

// n for a file named "<n><extension>", n made of digits only.
std::optional<std::int64_t> sequenceOf(const std::string& fileName, const std::string& extension) {
    // Requiring a longer name rules out a bare ".ps" and keeps the subtraction from wrapping below
    // zero.
    if (fileName.size() <= extension.size() ||
        fileName.compare(fileName.size() - extension.size(), extension.size(), extension) != 0)
        return std::nullopt;
    const std::string digits = fileName.substr(0, fileName.size() - extension.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // from_chars reports digits past 64 bits through ec. Leading zeros are accepted, so "007.json"
    // gives 7, while "0.json" gives nothing.
    if (ec != std::errc() || end != digits.data() + digits.size() || n < 1 || n > kMaxSequence) return std::nullopt;
    return n;
}

std::int64_t nextSequence(const fs::path& folder) {
    std::int64_t highest = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (const char* extension : {".ps", ".json"})
            if (auto n = sequenceOf(name, extension)) highest = std::max(highest, *n);
    }
    return highest + 1;
}

json toJson(const SpoolRecord& r) {
    return json{{"sequence", r.sequence},
                {"jobName", r.jobName},
                {"pages", r.pageNames},
                {"plates", r.plateNames},
                {"copies", r.copies},
                {"outputStyle", r.outputStyle},
                {"printerName", r.printerName},
                {"file", r.file},
                {"negative", r.negative},
                {"flipHorizontal", r.flipHorizontal},
                {"flipVertical", r.flipVertical},
                {"scale", r.scale}};
}

// The type is tested first because get would throw on a number or null; such a field reads as
// empty instead.
std::string stringField(const json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool boolField(const json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

std::vector<std::string> stringsField(const json& j, const char* key) {
    std::vector<std::string> out;
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    // An item that is not a string keeps its place as an empty one, so pages and plates still
    // match by index.
    for (const json& item : *it) out.push_back(item.is_string() ? item.get<std::string>() : std::string());
    return out;
}

// A count past the signed 64-bit range is still a count too large, not a
// negative one.
int copiesField(const json& j) {
    const auto it = j.find("copies");
    if (it == j.end()) return 1;
    // is_number_integer is true for unsigned values too, so this test has to come first: 2^63 read
    // as signed would turn negative and clamp to 1 instead of 32767.
    if (it->is_number_unsigned())
        return clampCopies(static_cast<std::int64_t>(std::min<std::uint64_t>(it->get<std::uint64_t>(), kMaxCopies)));
    return it->is_number_integer() ? clampCopies(it->get<std::int64_t>()) : 1;
}

std::optional<SpoolRecord> readRecord(const fs::path& path, std::int64_t sequence) {
    const auto bytes = foundation::readWholeFile(path.string(), kMaxRecordSize);
    if (!bytes) return std::nullopt;
    // The last argument turns parse exceptions off; malformed text comes back as a discarded
    // value.
    const json j = json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;

    SpoolRecord r;
    r.sequence = sequence;  // the file name is what orders the spool
    r.jobName = stringField(j, "jobName");
    r.pageNames = stringsField(j, "pages");
    r.plateNames = stringsField(j, "plates");
    // Gives each page exactly one plate name: three pages with one plate get two empty names, and
    // surplus plates are cut.
    r.plateNames.resize(r.pageNames.size());
    r.copies = copiesField(j);
    r.outputStyle = stringField(j, "outputStyle");
    r.printerName = stringField(j, "printerName");
    r.file = stringField(j, "file");
    r.negative = boolField(j, "negative");
    r.flipHorizontal = boolField(j, "flipHorizontal");
    r.flipVertical = boolField(j, "flipVertical");
    const auto scale = j.find("scale");
    // A scale that fails these tests leaves the default of SpoolRecord in place.
    if (scale != j.end() && scale->is_number() && std::isfinite(scale->get<double>()) && scale->get<double>() > 0)
        r.scale = scale->get<double>();
    return r;
}

}  // namespace

std::string printerSpoolFolder(const std::string& printerName) {
    std::string folder = foundation::oneComponentName(printerName);
    // A dot name would be taken as a step in the path: ".." would lead to "Printers/../Spool",
    // outside any printer's folder.
    if (folder == "." || folder == ".." || folder.empty()) folder = "_";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/Library/Printers/" + folder + "/Spool";
}

bool spoolPrintJob(const std::string& spoolFolder, const SpoolRecord& record, const JobInfo& job,
                   const std::vector<Page>& pages, std::string* error, std::string* writtenPath) {
    const fs::path folder(spoolFolder);
    std::error_code ec;
    // With an error code the check returns false rather than throwing, so a folder that cannot be
    // examined is reported as missing too.
    if (spoolFolder.empty() || !fs::is_directory(folder, ec)) {
        if (error) *error = "spool folder \"" + spoolFolder + "\" does not exist";
        return false;
    }

    JobInfo titled = job;
    if (titled.title.empty()) titled.title = record.jobName;
    std::string reason;
    foundation::AtomicFile postScript;
    // "job.ps" only tells open which folder to use. The final name is given at commit, once the
    // number is known.
    if (!postScript.open((folder / "job.ps").string(), &reason)) {
        if (error) *error = reason;
        return false;
    }
    if (!renderJob(Format::PostScript, postScript.stream(), titled, pages, &reason)) {
        if (error) *error = "cannot spool \"" + record.jobName + "\": " + reason;
        return false;
    }

    // Claim the next number by moving the finished PostScript to "<n>.ps";
    // a name taken meanwhile by another job moves us on to the next.
    std::int64_t n = nextSequence(folder);
    fs::path psPath;
    // Only a taken name leads to another try, since the temporary file survives that failure. If
    // 5.ps appears after the scan returned 5, the next try is 6.ps. Any other error, or the
    // thousandth taken name, gives up. After the break, n is the number this job owns.
    for (int attempt = 0;; ++attempt, ++n) {
        psPath = folder / (std::to_string(n) + ".ps");
        int errorNumber = 0;
        if (postScript.commit(psPath.string(), false, &reason, &errorNumber)) break;
        if (errorNumber != EEXIST || attempt + 1 >= kMaxClaimAttempts) {
            if (error) *error = reason;
            return false;
        }
    }

    SpoolRecord written = record;
    written.sequence = n;
    written.copies = clampCopies(record.copies);
    if (written.outputStyle.empty()) written.outputStyle = job.outputStyle;
    // Names come from the pages actually drawn, whatever the caller's record held, so the record
    // matches the PostScript page by page.
    written.pageNames.clear();
    written.plateNames.clear();
    for (const Page& page : pages) {
        written.pageNames.push_back(page.name);
        written.plateNames.push_back(page.plateName);
    }
    written.file = psPath.filename().string();
    written.negative = job.negative;
    written.flipHorizontal = job.flipHorizontal;
    written.flipVertical = job.flipVertical;
    // JSON has no NaN or infinity and dump would write null; 1.0 is also what the renderer uses
    // for such a scale.
    written.scale = std::isfinite(job.scale) && job.scale > 0 ? job.scale : 1.0;

    // Invalid UTF-8 in user text is stored as U+FFFD rather than failing the job.
    const std::string text = toJson(written).dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    // The record goes last because readSpool looks for ".json" files: a job becomes visible only
    // when its PostScript is already in place.
    const fs::path jsonPath = folder / (std::to_string(n) + ".json");
    if (!foundation::writeFileAtomically(jsonPath.string(), text, &reason)) {
        // A PostScript file without its record would be a job nobody sees.
        ::unlink(psPath.c_str());
        if (error) *error = reason.empty() ? "cannot write \"" + jsonPath.string() + "\"" : reason;
        return false;
    }
    if (writtenPath) *writtenPath = psPath.string();
    return true;
}

std::vector<SpoolRecord> readSpool(const std::string& spoolFolder) {
    std::vector<SpoolRecord> records;
    std::error_code ec;
    // A missing folder sets ec and yields an empty list. Records that cannot be read or parsed are
    // left out without stopping the rest.
    for (fs::directory_iterator it(spoolFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto n = sequenceOf(it->path().filename().string(), ".json");
        if (!n) continue;
        if (auto record = readRecord(it->path(), *n)) records.push_back(std::move(*record));
    }
    // Directory order is unspecified, and comparing numbers puts 10 after 9, which comparing names
    // would not.
    std::sort(records.begin(), records.end(),
              [](const SpoolRecord& a, const SpoolRecord& b) { return a.sequence < b.sequence; });
    return records;
}

}  // namespace render
