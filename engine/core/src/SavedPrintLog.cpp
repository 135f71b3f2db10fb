/*
 * Writes the rows of a print log as text, a header and date first, then one line format for each
 * filled field.
 */
#include "engine/core/SavedPrintLog.h"

#include "foundation/TextFormat.h"

namespace engine {

std::string savedPrintLogText(const std::vector<PrintLogRow>& rows, const PrintRunProfile& p, const std::string& date,
                              bool renaming) {
    std::string text = p.savedLogHeader + foundation::formatText(p.savedLogDate, {date});
    for (const PrintLogRow& row : rows) {
        if (!row.documentPath.empty()) text += foundation::formatText(p.savedLogBatchFile, {row.documentPath});
        if (!row.layoutName.empty()) text += foundation::formatText(p.savedLogLayout, {row.layoutName});
        // The renamed name needs the profile's consent and a run that renames.
        if (p.savedLogHasRenamedLine && renaming && !row.renamedName.empty())
            text += foundation::formatText(p.savedLogRenamed, {row.renamedName});
        if (!row.exportFileName.empty()) text += foundation::formatText(p.savedLogOutputFile, {row.exportFileName});
        // Written even when the other fields are empty, so no row vanishes from the log.
        text += foundation::formatText(p.savedLogStatus, {row.shownStatus});
    }
    return text;
}

}  // namespace engine
