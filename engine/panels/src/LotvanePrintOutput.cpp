// One layout: preflight verdict, the output request, printing or saving
// through the host, and the duplicate-file rule.

#include "foundation/Path.h"
#include <algorithm>
#include <climits>
#include <cstdint>

#include "PrintPanelCalls.h"
#include "cocoa/Alert.h"
#include "cocoa/Application.h"
#include "engine/core/DocumentStatus.h"
#include "engine/core/OutputFileName.h"
#include "engine/core/PageRange.h"
#include "engine/core/PrintLogStatus.h"
#include "engine/panels/LotvanePrint.h"
#include "engine/panels/OutputNaming.h"
#include "engine/panels/PanelProfile.h"
#include "engine/run/DuplicateFileRule.h"
#include "engine/run/HostPages.h"
#include "foundation/FileIO.h"
#include "foundation/TextFormat.h"

namespace engine {

long LotvanePrint::printDocument() {
    OutputHost* h = host();
    if (!h) return statusCode(StatusRole::exportFailed);
    G_FILESEQUENCE = static_cast<std::int32_t>(static_cast<std::uint32_t>(G_FILESEQUENCE) + 1u);
    addNewLayoutLogEntry(G_DOCSTATUS.layoutName);

    if (boolGlobal("activatePreflighting")) {
        preflightDocument();
        if (G_SKIPDOCUMENT) {
            setLastStatusLogEntry(statusCode(StatusRole::skippedByPreflight), "");
            return statusCode(StatusRole::skippedByPreflight);
        }
        if (G_STOPPRINTING) {
            run_.cancel();
            setLastStatusLogEntry(statusCode(StatusRole::stopped), "");
            return statusCode(StatusRole::stopped);
        }
    }

    long result = statusCode(StatusRole::ok);
    switch (G_DOCSTATUS.outputKind) {
        case 0: result = printDocumentToPrinter(); break;
        case 1: result = printDocumentToFile(); break;
        case 2:
        case 3:
            setRenamedLogEntry(GetRenameAtPrintString(false));
            result = G_DOCSTATUS.outputKind == 2 ? printDocumentToPrinter() : printDocumentToFile();
            break;
        default: result = printDocumentToPrinter(); break;
    }
    return result;
}

long LotvanePrint::printDocumentToPrinter() {
    OutputHost* h = host();
    if (!h) return statusCode(StatusRole::exportFailed);
    std::string name;
    if (G_DOCSTATUS.outputKind == 2)
        name = GetRenameAtPrintString(false);
    else if (h->isSingleLayoutProject(h->currentProject()))
        name = G_DOCSTATUS.projectName;
    else
        name = foundation::formatText("%@_%@",
                                      {projectNameWithoutExtension(G_DOCSTATUS.projectName), G_DOCSTATUS.layoutName});
    setOutputFileLogEntry(name);
    setLastStatusLogEntry(statusCode(StatusRole::printing), "");
    if (G_ISSIMULATIONMODE) return statusCode(StatusRole::ok);

    const OutputResult result = h->output(outputRequest(OutputKind::print, ""));
    // A print the host could not make is a failure, never "OK".
    if (!result.ok()) {
        setLastStatusLogEntry(statusCode(StatusRole::failed),
                              foundation::formatText(profile().printFailedText, {std::to_string(result.error)}));
        return statusCode(StatusRole::failed);
    }
    return statusCode(StatusRole::ok);
}

long LotvanePrint::printDocumentToFile() {
    OutputHost* h = host();
    if (!h) return statusCode(StatusRole::exportFailed);
    const std::string name = GetSaveToFileString(false);
    setOutputFileLogEntry(sanitizeOutputName(name));
    const auto path = outputPathInFolder(stringGlobal("destFolderPath"), name);
    if (!path) {
        setLastStatusLogEntry(statusCode(StatusRole::exportFailed), "");
        return statusCode(StatusRole::exportFailed);
    }

    if (!G_ISSIMULATIONMODE) {
        switch (CheckFileExistance(*path)) {
            case 2: return statusCode(StatusRole::stopped);
            case 1:
                setLastStatusLogEntry(statusCode(StatusRole::fileKept), "");
                return statusCode(StatusRole::fileKept);
            case 3:
                setLastStatusLogEntry(statusCode(StatusRole::exportFailed), "");
                return statusCode(StatusRole::exportFailed);
            default: break;
        }
    }
    setLastStatusLogEntry(statusCode(StatusRole::saving), "");
    if (G_ISSIMULATIONMODE) return statusCode(StatusRole::ok);

    const OutputKind kind = intGlobal("saveOutputType") != 0 ? OutputKind::pdf : OutputKind::postScript;
    const OutputResult result = h->output(outputRequest(kind, *path));
    // The host's answer and the file itself decide; a file that is not
    // there was not saved.
    if (!result.ok() || !fileExists(*path)) {
        setLastStatusLogEntry(statusCode(StatusRole::exportFailed), "");
        return statusCode(StatusRole::exportFailed);
    }
    return statusCode(StatusRole::ok);
}

int LotvanePrint::CheckFileExistance(const std::string& path) {
    const DuplicateFileAction action = applyDuplicateFileRule(
        path, static_cast<long>(intGlobal("duplicateFilesType")),
        [this](const std::string& file) { return askWhatToDoWithDuplicateFileAlert(file); },
        [this] { return run_.canceled(); });
    switch (action) {
        case DuplicateFileAction::write: return 0;
        case DuplicateFileAction::keepExisting: return 1;
        case DuplicateFileAction::stopRun: run_.cancel(); return 2;
        case DuplicateFileAction::failed: return 3;
    }
    return 0;
}

bool LotvanePrint::fileExists(const std::string& path) const { return outputFileExists(path); }

int LotvanePrint::askWhatToDoWithDuplicateFileAlert(const std::string& path) {
    const PrintRunProfile& p = profile();
    beginAlert();
    cocoa::Alert alert;
    alert.setAlertStyle(cocoa::AlertStyle::critical);
    alert.setMessageText(foundation::formatText(p.duplicateFileAlert, {foundation::lastPathComponent(path)}));
    for (const auto& title : p.duplicateFileButtons) alert.addButtonWithTitle(title);
    const long answer = alert.runModal() - cocoa::AlertFirstButtonReturn;
    if (answer == 1) return 1;
    if (answer == 2) return 2;
    return 0;
}

int LotvanePrint::removeDuplicateFile(const std::string& path) { return removeOutputFile(path); }

bool LotvanePrint::IsPostScriptPrinter() {
    OutputHost* h = host();
    return h && h->isPostScriptPrinter().value_or(false);
}

OutputRequest LotvanePrint::outputRequest(OutputKind kind, const std::string& path) {
    OutputRequest request;
    request.kind = kind;
    request.path = path;
    request.suppressWarnings = boolGlobal("suppressWarnings");
    if (boolGlobal("activateCustomSlug")) request.customSlug = currentCustomSlug(slugNames(false));
    const bool saveToFile = boolGlobal("activateSaveToFile");
    request.styleName = saveToFile && intGlobal("saveOutputType") == 1 ? stringGlobal("pdfPresetName")
                                                                       : stringGlobal("printerPresetName");
    request.pages = pageSelection();

    const std::int64_t copies = intGlobal("numberOfCopies");
    if (!saveToFile && copies >= 2)
        request.copies = static_cast<std::int32_t>(std::min<std::int64_t>(copies, INT32_MAX));
    if (G_DOCSTATUS.outputKind == 2 || G_DOCSTATUS.outputKind == 3) request.jobName = GetRenameAtPrintString(false);
    return request;
}

PageSelection LotvanePrint::pageSelection() {
    OutputHost* h = host();
    PageSelection selection;
    if (!h) return selection;
    const int pageCount = h->pageCount();
    auto interval = [&](PageSelection::Kind kind, std::int64_t first, std::int64_t last) {
        selection.kind = kind;
        selection.first = static_cast<std::int32_t>(first);
        selection.last = static_cast<std::int32_t>(last);
    };
    switch (intGlobal("pageType")) {
        case 0: interval(PageSelection::Kind::interval, 1, pageCount); break;
        case 1: {
            const std::int64_t from = intGlobal("fromPage");
            const std::int64_t to = intGlobal("toPage");
            if (from <= pageCount && to <= pageCount)
                interval(PageSelection::Kind::interval, from, to);
            else
                interval(PageSelection::Kind::interval, 1, pageCount);
            break;
        }
        case 2: {
            const PageRangeResult range = pageRangePageIndexes(
                stringGlobal("pageRangeString"), rangePageNames(*h, panelProfile().pageNamesAfterMasterPages));
            if (range.error) {
                // The row tells why all pages are printed.
                setLastStatusLogEntry(statusCode(StatusRole::message), range.message);
                interval(PageSelection::Kind::all, 1, pageCount);
                break;
            }
            for (int page : range.pages) {
                // A page beyond the layout never reaches the host.
                if (page < 1 || page > pageCount) continue;
                selection.pages.push_back(static_cast<std::uint16_t>(page));
            }
            if (!selection.pages.empty()) selection.kind = PageSelection::Kind::list;
            break;
        }
        default: break;
    }
    return selection;
}

}  // namespace engine
