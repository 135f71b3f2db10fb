#include "engine/PrintLogStatus.h"

#include "engine/TextFormat.h"

namespace engine {

namespace {

std::string numbered(const std::string& given, long code, const PrintRunProfile& profile) {
    const long shown = profile.counters32Bit ? static_cast<long>(static_cast<std::int32_t>(code)) : code;
    return formatText(profile.statusNumberFormat, {given, std::to_string(shown)});
}

}  // namespace

StatusText statusTextForCode(long code, const std::string& given, bool simulation, const std::string& lastText,
                             long lastCode, const PrintRunProfile& profile) {
    switch (code) {
    case status::userCanceled: return {"", true};
    case status::ok: return {"OK"};
    case status::opening: return {"Opening..."};
    case status::failed: return {formatText("Failed: %@", {given})};
    case status::fileKept: return {"File not created because it already exists in destination folder."};
    case status::skippedByPreflight: return {"Skipped: document did not pass preflight."};
    case status::stopped: return {"Printing stopped."};
    case status::printing: return {simulation ? "" : "Printing..."};
    case status::webLayout: return {"Failed: Can't print web layout."};
    case status::saving: return {simulation ? "" : "Saving..."};
    case status::openFailed: return {"Failed to open. Unknown error."};
    case status::notHostDocument: return {"Failed to open. It may not be a valid QuarkXPress file."};
    case status::library: return {"Failed: Can't print libraries."};
    case status::book: return {"Failed: Can't print books."};
    case status::message: return {given};
    case status::preflighting: return {"Preflighting..."};
    case status::runStopped:
        // A row that already says the run stopped is not told twice.
        if (lastCode == status::stopped) return {lastText};
        return {formatText("%@. Printing stopped.", {lastText})};
    case status::exportFailed: return {"Failed: Export file can't be created."};
    default: return {numbered(given, code, profile)};
    }
}

std::string statusIconName(long code, const PrintRunProfile& profile) {
    switch (code) {
    case status::ok: return profile.completedImage;
    case status::stopped:
    case status::runStopped: return profile.warningImage;
    case status::opening:
    case status::printing:
    case status::saving:
    case status::preflighting: return {};
    default: return profile.exclamationImage;
    }
}

}  // namespace engine
