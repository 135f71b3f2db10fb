#pragma once
// The preflight of the document being output: the script's three check
// handlers (missing fonts, overflowing text, pictures), run as the settings
// ask, their answers turned into problems for the engine's preflight
// driver, which logs them and decides skip, continue or stop.
//
// A check that could not run is a problem of the document (one row saying
// why), so a failed check never lets a document pass; a check that meets
// the user's cancel, InDesign quitting or a modal dialog ends the run.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/run/PreflightDriver.h"
#include "foundation/Value.h"

namespace indesign9 {

// A handler's error as its record gave it.
struct CheckError {
    std::int32_t code = 0;
    std::string message;
    bool operator==(const CheckError&) const = default;
};

class InDesignPreflightChecks final : public engine::PreflightChecks {
public:
    bool run(const engine::PreflightSettings& settings, const engine::PreflightRunCalls& calls,
             const std::function<void(const engine::PreflightEntry&)>& report) override;

    // The error of the check that ended the run, when one did.
    const std::optional<CheckError>& stoppingError() const { return stoppingError_; }

private:
    using Report = std::function<void(const engine::PreflightEntry&)>;
    bool checkMissingFonts(const Report& report);
    bool checkTextOverflows(const Report& report);
    bool checkImages(const engine::PreflightSettings& settings, const engine::PreflightRunCalls& calls,
                     const Report& report);
    // Logs a check that could not run; false when its error ends the run.
    bool checkFailed(const std::string& checkName, std::int32_t code, const std::string& message, bool stopsRun,
                     const Report& report);

    std::optional<CheckError> stoppingError_;
};

// The settings the picture check runs for: any of the five picture checks,
// or the automatic update of modified links alone.
bool picturesAreChecked(const engine::PreflightSettings& settings);

struct DocumentPreflight {
    engine::PreflightVerdict verdict = engine::PreflightVerdict::output;
    // Set when a check's error ended the run.
    std::optional<CheckError> stoppingError;
};

// Checks the batch document (G_BATCHDOCUMENT, its name with extension heads
// its rows) into rows, with the settings' action for a document that fails.
DocumentPreflight preflightBatchDocument(foundation::Array& rows, const engine::PreflightRunCalls& calls,
                                         const engine::PreflightSettings& settings);

}  // namespace indesign9
