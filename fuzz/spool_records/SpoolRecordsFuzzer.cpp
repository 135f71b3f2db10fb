// Print jobs spooled with arbitrary texts and read back, and arbitrary
// bytes read as a job record. The first byte picks the check:
//   even  a job is spooled: the rest is the job name, printer name, output
//         style and page names, separated by NUL bytes (page names by
//         byte 1; at most four sheets); the first byte's upper bits are
//         the copies;
//   odd   the rest is the content of the spool's only record, "1.json".
//
// Properties: a spooled job reads back with the same fields (text that is
// not valid UTF-8 reads back as valid UTF-8), its PostScript header stays
// comment lines whatever the job name holds (newlines, "%%", parentheses)
// and names the job once; any record reads as at most one job whose
// fields keep the reader's promises (copies 1 to 32767, a positive finite
// scale, a plate name beside each page name).

#include "FuzzSupport.h"

#include "render/Spool.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path& spoolFolder() {
    static const fs::path folder = fs::path(fuzz::scratchHome()) / "spool";
    return folder;
}

void emptySpool() {
    std::error_code ec;
    fs::remove_all(spoolFolder(), ec);
    fs::create_directories(spoolFolder());
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool validUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) { ++i; continue; }
        if (c >= 0xC2 && c <= 0xDF) { n = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { n = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { n = 3; cp = c & 0x07; }
        else return false;
        for (std::size_t k = 1; k <= n; ++k) {
            if (i + k >= s.size()) return false;
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

void checkReadBack(const std::string& written, const std::string& read) {
    if (validUtf8(written))
        FUZZ_CHECK(read == written);
    else
        FUZZ_CHECK(validUtf8(read) && !read.empty());
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

void checkSpooledJob(std::uint8_t head, std::string_view rest) {
    std::vector<std::string> fields = split(rest, '\0');
    fields.resize(std::max<std::size_t>(fields.size(), 4));
    render::SpoolRecord request;
    request.jobName = fields[0];
    request.printerName = fields[1];
    request.outputStyle = fields[2];
    request.copies = (head >> 1) - 8;
    std::vector<render::Page> pages;
    for (const std::string& name : split(fields[3], '\1')) {
        if (pages.size() == 4) break;
        render::Page page;
        page.name = name;
        page.widthPt = page.heightPt = 72;
        pages.push_back(page);
    }
    render::JobInfo job;
    job.outputStyle = "Default";

    emptySpool();
    std::string error;
    FUZZ_CHECK(render::spoolPrintJob(spoolFolder().string(), request, job, pages, &error, nullptr));
    const auto records = render::readSpool(spoolFolder().string());
    FUZZ_CHECK(records.size() == 1);
    const render::SpoolRecord& r = records[0];
    FUZZ_CHECK(r.sequence == 1 && r.file == "1.ps");
    checkReadBack(request.jobName, r.jobName);
    checkReadBack(request.printerName, r.printerName);
    checkReadBack(request.outputStyle.empty() ? job.outputStyle : request.outputStyle, r.outputStyle);
    FUZZ_CHECK(r.copies == std::clamp(request.copies, 1, 32767));
    FUZZ_CHECK(r.pageNames.size() == pages.size() && r.plateNames.size() == pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) checkReadBack(pages[i].name, r.pageNames[i]);

    // The header: comment lines up to its end, the title among them once.
    std::ifstream in(spoolFolder() / "1.ps", std::ios::binary);
    int titles = 0;
    bool ended = false;
    for (std::string line; !ended && std::getline(in, line);) {
        FUZZ_CHECK(line.starts_with("%"));
        if (line.starts_with("%%Title:")) ++titles;
        ended = line == "%%EndComments";
    }
    FUZZ_CHECK(ended);
    FUZZ_CHECK(titles == (request.jobName.empty() ? 0 : 1));
}

void checkRecordFile(std::string_view content) {
    emptySpool();
    {
        std::ofstream out(spoolFolder() / "1.json", std::ios::binary);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    const auto records = render::readSpool(spoolFolder().string());
    FUZZ_CHECK(records.size() <= 1);
    for (const auto& r : records) {
        FUZZ_CHECK(r.sequence == 1);
        FUZZ_CHECK(r.copies >= 1 && r.copies <= 32767);
        FUZZ_CHECK(std::isfinite(r.scale) && r.scale > 0);
        FUZZ_CHECK(r.plateNames.size() == r.pageNames.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0)
        checkSpooledJob(data[0], rest);
    else
        checkRecordFile(rest);
    return 0;
}
