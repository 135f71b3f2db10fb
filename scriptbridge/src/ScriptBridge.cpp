/*
 * Finds a compiled script in the main bundle, runs one of its handlers with two integers, and
 * reads the outcome from the shared return record. The record, text and count calls preset that
 * record first, and the preset is what remains when a handler reports nothing. CallASRoutine
 * itself does not write the record, so a caller using it directly may find an older result there.
 */
#include "scriptbridge/ScriptBridge.h"

#include "cf/Bundle.h"
#include "osa/RunHandler.h"

namespace scriptbridge {
namespace {

// Runs a handler after presetting the record; a NO overrides whatever the
// handler set before it failed.
bool callWithPreset(std::int32_t presetCode, const std::string& handler, std::int32_t first, std::int32_t second,
                    const std::string& resource) {
    SetReturnRecord(presetCode, std::string());
    if (CallASRoutine(handler, first, second, resource)) return true;
    SetReturnRecord(kScriptErrorCode, kScriptErrorMessage);
    return false;
}

}  // namespace

std::string scriptResourcePath(const std::string& resource) {
    auto bundle = cf::Bundle::mainBundle();
    if (!bundle) return {};
    return bundle->pathForResource(resource, "scpt", "Scripts");
}

bool CallASRoutine(const std::string& handler, std::int32_t first, std::int32_t second, const std::string& resource) {
    const std::string path = scriptResourcePath(resource);
    // A missing main bundle and a missing script both arrive here as an empty path.
    if (path.empty()) return false;
    return osa::runHandler(path, handler, first, second).answer;
}

ScriptRecord callRecordHandler(const std::string& handler, std::int32_t first, std::int32_t second,
                               const std::string& resource) {
    // The answer can be dropped, since after a failure the record already holds the script error.
    callWithPreset(kScriptErrorCode, handler, first, second, resource);
    return ScriptRecord{gReturnErrorCodeFromApplescript, GetReturnedErrorMessageString()};
}

std::optional<std::int32_t> callCountHandler(const std::string& handler, std::int32_t first, std::int32_t second,
                                             const std::string& resource) {
    // With 0 preset, a handler that stores nothing counts zero, while a failure gives no count at
    // all.
    if (!callWithPreset(0, handler, first, second, resource)) return std::nullopt;
    return gReturnErrorCodeFromApplescript;
}

std::optional<std::string> callTextHandler(const std::string& handler, std::int32_t first, std::int32_t second,
                                           const std::string& resource) {
    ScriptRecord record = callRecordHandler(handler, first, second, resource);
    if (!record.succeeded()) return std::nullopt;
    // The record here is a local copy, so moving its text out leaves the shared one intact.
    return std::move(record.message);
}

}  // namespace scriptbridge
