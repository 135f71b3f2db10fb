/*
 * Takes one unit through output, to a printer or a file, and returns the status code it ended
 * with. The client supplies settings, names and the actual output, while the rules say how the
 * host's answers are read. The order is fixed: advance the sequence, check that the unit is
 * printable, preflight, prepare, output, finish. A step that ends the unit early returns its
 * status, and the later steps are left out. A simulation goes through the same steps but stops
 * short of the host's output.
 */
#include "engine/run/UnitOutput.h"

#include <cstdint>
#include <optional>

#include "engine/core/OutputFileName.h"
#include "engine/core/RunCounters.h"
#include "engine/run/DuplicateFileRule.h"
#include "foundation/TextFormat.h"

namespace engine {

namespace {

// Lives for one outputUnit call. The settings are copied, so changes made during the unit do not
// reach it; the rules and status table are references and must stay valid throughout.
class UnitRun {
public:
    UnitRun(UnitOutputClient& client, const UnitOutputRules& rules)
        : client_(client), rules_(rules), table_(client.unitStatusTable()), settings_(client.unitSettings()) {}

    long output() {
        // Comes before every check, so a unit that is skipped or fails uses up a number too.
        client_.unitAdvancesSequence();
        client_.unitBegins();
        if (!client_.unitIsPrintable()) return status(code(StatusRole::webLayout));
        if (settings_.preflight) {
            if (const std::optional<long> verdict = preflightStatus()) return *verdict;
        }
        const long kind = settings_.outputKind;
        // Kinds 1 and 3 go to a file and others to the printer, while kinds 2 and 3 pass true
        // here: kind 3 is a file with the flag, kind 1 a file without it.
        const long prepared = client_.unitPrepares(kind == 2 || kind == 3);
        // unitFinishes runs only after a successful prepare; a unit that ends earlier never
        // reaches it.
        if (prepared != code(StatusRole::ok)) return prepared;
        const long result = kind == 1 || kind == 3 ? toFile() : toPrinter(kind);
        return client_.unitFinishes(result);
    }

private:
    long code(StatusRole role) const { return table_.code(role); }

    long status(long value, const std::string& text = {}) {
        client_.unitSetsStatus(value, text);
        return value;
    }

    // An empty result lets the unit go on; a value is the status that ends it.
    std::optional<long> preflightStatus() {
        const UnitPreflight preflight = client_.unitPreflight();
        switch (preflight.verdict) {
            case PreflightVerdict::skip: return status(code(StatusRole::skippedByPreflight));
            case PreflightVerdict::stop: {
                client_.unitStopsRun();
                // A check whose handler failed shows that failure; the
                // user's cancel in the host reads as any other stop.
                const StatusRow* canceled = table_.find(StatusRole::userCanceled);
                if (preflight.errorCode != 0 && !(canceled && canceled->code == preflight.errorCode)) {
                    // The row shows the check's own code and message, but the caller still gets
                    // the stopped code, so that it treats the unit as a stop.
                    status(preflight.errorCode, preflight.errorMessage);
                    return code(StatusRole::stopped);
                }
                return status(code(StatusRole::stopped));
            }
            case PreflightVerdict::output:
            case PreflightVerdict::continueAnyway: break;
        }
        return std::nullopt;
    }

    long toPrinter(long kind) {
        client_.unitSetsOutputName(client_.unitPrintJobName(kind));
        status(code(StatusRole::printing));
        // A simulation has set the name and the printing status by now, and counts as OK without
        // calling the host.
        if (settings_.simulation) return code(StatusRole::ok);
        const OutputResult result = client_.unitOutputs(OutputKind::print, "");
        // A print the host could not make is a failure, never "OK".
        if (result.ok()) return code(StatusRole::ok);
        // Under this rule the host's error code is itself a status, so it is shown and returned
        // unchanged.
        if (rules_.hostCodesAreStatuses) return status(result.error, result.message);
        return status(code(StatusRole::failed), failureText(result));
    }

    // The host's message wins if the rules allow it and it is not empty; otherwise the error
    // number is put into the rules' text.
    std::string failureText(const OutputResult& result) const {
        if (rules_.failureShowsHostMessage && !result.message.empty()) return result.message;
        return foundation::formatText(rules_.printFailedText, {std::to_string(result.error)});
    }

    long toFile() {
        // Made safe once: the folder's join leaves a safe name as it is.
        const std::string name = sanitizeOutputName(client_.unitSaveToFileName());
        client_.unitSetsOutputName(name);
        std::string failure;
        const std::optional<std::string> path = client_.unitSavePath(settings_.destinationFolder, name, failure);
        if (!path) return status(code(StatusRole::exportFailed), failure);
        client_.unitChoseFile(*path);

        // The rule can delete the existing file or ask the user, so a simulation must not apply
        // it.
        if (!settings_.simulation) {
            switch (client_.unitAppliesDuplicateFileRule(*path, settings_.duplicateFileRule, failure)) {
                case DuplicateFileAction::stopRun: client_.unitStopsRun(); return status(code(StatusRole::stopped));
                case DuplicateFileAction::keepExisting: return status(code(StatusRole::fileKept));
                case DuplicateFileAction::failed: return status(code(StatusRole::exportFailed), failure);
                case DuplicateFileAction::write: break;
            }
        }
        status(code(StatusRole::saving));
        if (settings_.simulation) return code(StatusRole::ok);
        const OutputResult result = client_.unitOutputs(unitFileKind(settings_.fileType, rules_.offersIdml), *path);
        return savedStatus(result, *path);
    }

    // The host's answer and, where the rules say so, the file itself decide.
    long savedStatus(const OutputResult& result, const std::string& path) {
        // Here the host's code is never returned as a status. An OK answer can still end as
        // exportFailed, if the rules want the file to exist and nothing is at the path.
        if (!rules_.hostCodesAreStatuses) {
            if (!result.ok() && rules_.failureShowsHostMessage)
                return status(code(StatusRole::failed), failureText(result));
            if (!result.ok() || (rules_.savedFileMustExist && !outputFileExists(path)))
                return status(code(StatusRole::exportFailed));
            return code(StatusRole::ok);
        }
        const bool written = outputFileExists(path);
        if (result.ok() && (!rules_.savedFileMustExist || written)) return code(StatusRole::ok);
        // A cancel that left no file at the target could not make the file:
        // the unit failed and the run goes on. With a file there it is the
        // user's cancel, and the run stops as asked.
        const StatusRow* canceled = table_.find(StatusRole::userCanceled);
        // An OK answer gets this far only when the required file is missing; it carries no error
        // to show, so exportFailed is used.
        long error = result.ok() ? code(StatusRole::exportFailed) : result.error;
        if (canceled && error == canceled->code && !written) error = code(StatusRole::exportFailed);
        return status(error, result.message);
    }

    UnitOutputClient& client_;
    const UnitOutputRules& rules_;
    const StatusTable& table_;
    const UnitOutputSettings settings_;
};

}  // namespace

// Adds in unsigned arithmetic because signed overflow is undefined: after 2147483647 the sequence
// continues at -2147483648.
void UnitOutputClient::unitAdvancesSequence() {
    G_FILESEQUENCE = static_cast<std::int32_t>(static_cast<std::uint32_t>(G_FILESEQUENCE) + 1u);
}

std::optional<std::string> UnitOutputClient::unitSavePath(const std::string& folder, const std::string& safeName,
                                                          std::string& /*failure*/) {
    return outputPathInFolder(folder, safeName);
}

// applyDuplicateFileRule uses both callbacks before it returns, so capturing this is enough. The
// failure text is left as it was, so a file that cannot be replaced adds no explanation by
// default.
DuplicateFileAction UnitOutputClient::unitAppliesDuplicateFileRule(const std::string& path, long rule,
                                                                   std::string& /*failure*/) {
    return applyDuplicateFileRule(
        path, rule, [this](const std::string& file) { return unitAsksDuplicateFile(file); },
        [this] { return unitStopRequested(); });
}

long outputUnit(UnitOutputClient& client, const UnitOutputRules& rules) { return UnitRun(client, rules).output(); }

// Type 2 is IDML only where that is offered and otherwise becomes PDF. Type 0 is PostScript, and
// any other value, such as 1 or 7, is PDF.
OutputKind unitFileKind(long fileType, bool offersIdml) {
    if (fileType == 2 && offersIdml) return OutputKind::idml;
    return fileType != 0 ? OutputKind::pdf : OutputKind::postScript;
}

}  // namespace engine
