// One layout: preflight verdict, print-time callbacks, printing or saving
// through the host, the duplicate-file rule, and the host's
// print-job-information callback.

#include "foundation/FileIO.h"
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "PrintPanelCalls.h"
#include "cocoa/Alert.h"
#include "cocoa/Application.h"
#include "engine/DocumentStatus.h"
#include "engine/LotvanePrint.h"
#include "engine/OutputNaming.h"
#include "engine/OutputFileName.h"
#include "engine/HostPages.h"
#include "engine/PageRange.h"
#include "engine/PrintLogStatus.h"
#include "engine/TextFormat.h"

namespace engine {

std::int32_t JobInfoCallback(void* parameter) {
    LotvanePrint::sharedPrintInstance().jobInfoCallback(parameter);
    return 0;
}

void LotvanePrint::switchPrintCallbacksOff() {
    OutputHost* h = host();
    if (!h) return;
    for (PrintCallback cb : {PrintCallback::jobInfo, PrintCallback::jobName, PrintCallback::registrationText,
                             PrintCallback::glyphCollection})
        h->setCallbackActive(cb, false);
}

long LotvanePrint::printDocument() {
    OutputHost* h = host();
    if (!h) return status::exportFailed;
    G_FILESEQUENCE = static_cast<std::int32_t>(static_cast<std::uint32_t>(G_FILESEQUENCE) + 1u);
    addNewLayoutLogEntry(G_DOCSTATUS.layoutName);

    if (boolGlobal("activatePreflighting")) {
        preflightDocument();
        if (G_SKIPDOCUMENT) {
            setLastStatusLogEntry(status::skippedByPreflight, "");
            switchPrintCallbacksOff();
            return status::skippedByPreflight;
        }
        if (G_STOPPRINTING) {
            outputHasBeenCanceled_ = true;
            setLastStatusLogEntry(status::stopped, "");
            switchPrintCallbacksOff();
            return status::stopped;
        }
    }

    h->setCallbackActive(PrintCallback::jobInfo, true);
    if (boolGlobal("activateCustomSlug")) {
        h->setCallbackActive(PrintCallback::registrationText, true);
        h->setCallbackActive(PrintCallback::glyphCollection, true);
    }

    long result = status::ok;
    switch (G_DOCSTATUS.outputKind) {
    case 0: result = printDocumentToPrinter(); break;
    case 1: result = printDocumentToFile(); break;
    case 2:
    case 3:
        setRenamedLogEntry(GetRenameAtPrintString(false));
        h->setCallbackActive(PrintCallback::jobName, true);
        result = G_DOCSTATUS.outputKind == 2 ? printDocumentToPrinter() : printDocumentToFile();
        break;
    default: result = printDocumentToPrinter(); break;
    }
    switchPrintCallbacksOff();
    return result;
}

long LotvanePrint::printDocumentToPrinter() {
    OutputHost* h = host();
    if (!h) return status::exportFailed;
    std::string name;
    if (G_DOCSTATUS.outputKind == 2)
        name = GetRenameAtPrintString(false);
    else if (h->isSingleLayoutProject(h->currentProject()))
        name = G_DOCSTATUS.projectName;
    else
        name = formatText("%@_%@",
                          {projectNameWithoutExtension(G_DOCSTATUS.projectName), G_DOCSTATUS.layoutName});
    setOutputFileLogEntry(name);
    setLastStatusLogEntry(status::printing, "");
    if (G_ISSIMULATIONMODE) return status::ok;

    const std::uint32_t flags = boolGlobal("suppressWarnings") ? kPrintFlagsNoWarnings : kPrintFlagsNormal;
    const HostError error = h->printCurrentLayout(flags);
    // A print the host could not make is a failure, never "OK".
    if (error != 0) {
        setLastStatusLogEntry(status::failed, formatText(profile().printFailedText, {std::to_string(error)}));
        return status::failed;
    }
    return status::ok;
}

long LotvanePrint::printDocumentToFile() {
    OutputHost* h = host();
    if (!h) return status::exportFailed;
    const std::string name = GetSaveToFileString(false);
    setOutputFileLogEntry(sanitizeOutputName(name));
    const auto path = outputPathInFolder(stringGlobal("destFolderPath"), name);
    if (!path) {
        setLastStatusLogEntry(status::exportFailed, "");
        return status::exportFailed;
    }

    if (!G_ISSIMULATIONMODE) {
        switch (CheckFileExistance(*path)) {
        case 2: return status::stopped;
        case 1: setLastStatusLogEntry(status::fileKept, ""); return status::fileKept;
        case 3: setLastStatusLogEntry(status::exportFailed, ""); return status::exportFailed;
        default: break;
        }
    }
    setLastStatusLogEntry(status::saving, "");
    if (G_ISSIMULATIONMODE) return status::ok;

    const foundation::FourCharCode format =
        intGlobal("saveOutputType") != 0 ? kOutputFormatPDF : kOutputFormatPostScript;
    const std::uint32_t flags = boolGlobal("suppressWarnings") ? kPrintFlagsNoWarnings : kPrintFlagsNormal;
    const HostError error = h->exportCurrentLayout(format, flags);
    // The host's answer and the file itself decide; a file that is not
    // there was not saved.
    if (error != 0 || !fileExists(*path)) {
        setLastStatusLogEntry(status::exportFailed, "");
        return status::exportFailed;
    }
    return status::ok;
}

int LotvanePrint::CheckFileExistance(const std::string& path) {
    if (!fileExists(path)) return 0;
    std::int64_t rule = intGlobal("duplicateFilesType");
    if (rule == 3) rule = askWhatToDoWithDuplicateFileAlert(path);
    if (outputHasBeenCanceled_) return 2;
    if (rule == 1) return 1;
    if (rule == 2) return 0;
    // Replace: a file that cannot be removed would be met by the host, so the
    // layout fails instead.
    return removeDuplicateFile(path) == 0 ? 0 : 3;
}

bool LotvanePrint::fileExists(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    const auto st = std::filesystem::symlink_status(path, ec);
    if (ec || !std::filesystem::exists(st)) return false;
    return !std::filesystem::is_directory(st);
}

int LotvanePrint::askWhatToDoWithDuplicateFileAlert(const std::string& path) {
    const PrintRunProfile& p = profile();
    beginAlert();
    cocoa::Alert alert;
    alert.setAlertStyle(cocoa::AlertStyle::critical);
    alert.setMessageText(formatText(p.duplicateFileAlert, {foundation::lastPathComponent(path)}));
    for (const auto& title : p.duplicateFileButtons) alert.addButtonWithTitle(title);
    const long answer = alert.runModal() - cocoa::AlertFirstButtonReturn;
    if (answer == 1) return 1;
    if (answer == 2) outputHasBeenCanceled_ = true;
    return 0;
}

int LotvanePrint::removeDuplicateFile(const std::string& path) {
    // Only an absolute path is ever deleted, and a link is removed itself,
    // never what it points to.
    if (path.empty() || path.front() != '/') return EINVAL;
    std::error_code ec;
    if (!std::filesystem::remove(path, ec) && !ec) return ENOENT;
    return ec ? ec.value() : 0;
}

bool LotvanePrint::IsPostScriptPrinter() {
    OutputHost* h = host();
    return h && h->isPostScriptPrinter().value_or(false);
}

std::int32_t LotvanePrint::jobInfoCallback(void* job) {
    OutputHost* h = host();
    if (!h) return 0;
    const bool saveToFile = boolGlobal("activateSaveToFile");
    const std::string styleName =
        saveToFile && intGlobal("saveOutputType") == 1 ? stringGlobal("pdfPresetName") : stringGlobal("printerPresetName");
    const OutputStyleId style = h->findOutputStyle(styleName);
    const int pageCount = h->pageCount();

    switch (intGlobal("pageType")) {
    case 0: h->setJobPages(job, nullptr, false, 1, pageCount); break;
    case 1: {
        const std::int64_t from = intGlobal("fromPage");
        const std::int64_t to = intGlobal("toPage");
        if (from <= pageCount && to <= pageCount)
            h->setJobPages(job, nullptr, false, static_cast<std::int32_t>(from), static_cast<std::int32_t>(to));
        else
            h->setJobPages(job, nullptr, false, 1, pageCount);
        break;
    }
    case 2: {
        const PageRangeResult range = pageRangePageIndexes(stringGlobal("pageRangeString"), rangePageNames(*h));
        if (range.error) {
            setLastStatusLogEntry(status::message, range.message);
            h->setJobPages(job, nullptr, true, 1, pageCount);
        } else if (!range.pages.empty()) {
            std::vector<PageListEntry> list;
            const LayoutId layout = h->currentLayout();
            for (int page : range.pages) {
                // A page beyond the layout never reaches the host.
                if (page < 1 || page > pageCount) continue;
                list.push_back(PageListEntry{layout, static_cast<std::uint16_t>(page)});
            }
            if (!list.empty()) h->setJobPages(job, &list, false, 0, 0);
        }
        break;
    }
    default: break;
    }

    const std::int64_t copies = intGlobal("numberOfCopies");
    if (!saveToFile && copies >= 2)
        h->setJobCopies(job, static_cast<std::int16_t>(std::min<std::int64_t>(copies, INT16_MAX)));

    if (G_DOCSTATUS.outputKind == 1 || G_DOCSTATUS.outputKind == 3) {
        if (const auto path = outputPathInFolder(stringGlobal("destFolderPath"), GetSaveToFileString(false)))
            h->setJobOutputFile(job, *path);
    }
    h->applyOutputStyle(job, style);

    // Once per layout.
    h->setCallbackActive(PrintCallback::jobInfo, false);
    return 0;
}

}  // namespace engine
