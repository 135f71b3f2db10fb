#include "engine/core/SavedPrintLog.h"

#include "engine/core/TextFormat.h"

namespace engine {

std::string savedPrintLogText(const std::vector<PrintLogRow>& rows, const PrintRunProfile& p, const std::string& date,
                              bool renaming) {
    std::string text = p.savedLogHeader + formatText(p.savedLogDate, {date});
    for (const PrintLogRow& row : rows) {
        if (!row.documentPath.empty()) text += formatText(p.savedLogBatchFile, {row.documentPath});
        if (!row.layoutName.empty()) text += formatText(p.savedLogLayout, {row.layoutName});
        if (p.savedLogHasRenamedLine && renaming && !row.renamedName.empty())
            text += formatText(p.savedLogRenamed, {row.renamedName});
        if (!row.exportFileName.empty()) text += formatText(p.savedLogOutputFile, {row.exportFileName});
        text += formatText(p.savedLogStatus, {row.shownStatus});
    }
    return text;
}

}  // namespace engine
