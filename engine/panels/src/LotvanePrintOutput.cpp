// One layout: this host's share of the unit output (engine/run/UnitOutput.h)
// and the output request it hands the host.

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
#include "engine/panels/PrintLogPresenter.h"
#include "engine/run/DuplicateFileRule.h"
#include "engine/run/HostPages.h"
#include "foundation/FileIO.h"
#include "foundation/TextFormat.h"

namespace engine {

long LotvanePrint::printDocument() {
    // Without a host the unit output never starts, so no layout row is added to the log and the
    // caller has only the returned code to go by. Otherwise outputUnit does the work and calls
    // back into the unit methods below.
    if (!host()) return statusCode(StatusRole::exportFailed);
    UnitOutputRules rules;
    rules.printFailedText = profile().printFailedText;
    return outputUnit(*this, rules);
}

const StatusTable& LotvanePrint::unitStatusTable() { return profile().statusTable; }

// Gathers the settings into one value at the time of the call, so the unit output need not know
// the keys of the globals.
UnitOutputSettings LotvanePrint::unitSettings() {
    UnitOutputSettings settings;
    settings.preflight = boolGlobal("activatePreflighting");
    settings.outputKind = static_cast<long>(G_DOCSTATUS.outputKind);
    settings.destinationFolder = stringGlobal("destFolderPath");
    settings.duplicateFileRule = static_cast<long>(intGlobal("duplicateFilesType"));
    settings.fileType = static_cast<long>(intGlobal("saveOutputType"));
    settings.simulation = G_ISSIMULATIONMODE;
    return settings;
}

void LotvanePrint::unitBegins() { addNewLayoutLogEntry(G_DOCSTATUS.layoutName); }

UnitPreflight LotvanePrint::unitPreflight() {
    // preflightDocument reports through the two global flags, which are read straight after it. If
    // both are set, skip wins over stop; if neither is, the verdict keeps its default.
    preflightDocument();
    UnitPreflight preflight;
    if (G_SKIPDOCUMENT)
        preflight.verdict = PreflightVerdict::skip;
    else if (G_STOPPRINTING)
        preflight.verdict = PreflightVerdict::stop;
    return preflight;
}

long LotvanePrint::unitPrepares(bool renaming) {
    // The renamed name goes into the layout's log row only when renaming is on; the status
    // returned is ok either way.
    if (renaming) setRenamedLogEntry(GetRenameAtPrintString(false));
    return statusCode(StatusRole::ok);
}

std::string LotvanePrint::unitPrintJobName(long outputKind) {
    // Kind 2 uses the rename text. For the others, a project with a single layout gives its own
    // name unchanged, while project "Flyer" with layout "Front" gives "Flyer_Front", so that jobs
    // from one project can be told apart.
    if (outputKind == 2) return GetRenameAtPrintString(false);
    OutputHost* h = host();
    if (h && h->isSingleLayoutProject(h->currentProject())) return G_DOCSTATUS.projectName;
    return foundation::formatText("%@_%@",
                                  {projectNameWithoutExtension(G_DOCSTATUS.projectName), G_DOCSTATUS.layoutName});
}

std::string LotvanePrint::unitSaveToFileName() { return GetSaveToFileString(false); }

int LotvanePrint::unitAsksDuplicateFile(const std::string& path) { return askWhatToDoWithDuplicateFileAlert(path); }

OutputResult LotvanePrint::unitOutputs(OutputKind kind, const std::string& path) {
    OutputHost* h = host();
    // Answers with code -1 and no output when the host is gone.
    if (!h) return OutputResult{-1, {}};
    return h->output(outputRequest(kind, path));
}

void LotvanePrint::unitSetsOutputName(const std::string& name) { setOutputFileLogEntry(name); }

// Goes through setLastStatusLogEntry, so a status that ends the run also shows up in
// unitStopRequested.
void LotvanePrint::unitSetsStatus(long code, const std::string& text) { setLastStatusLogEntry(code, text); }

// Sets the same cancel state that unitStopRequested reads, so the stop is noticed the next time it
// is asked for.
void LotvanePrint::unitStopsRun() { run_.cancel(); }

bool LotvanePrint::unitStopRequested() { return run_.canceled(); }

bool LotvanePrint::fileExists(const std::string& path) const { return outputFileExists(path); }

int LotvanePrint::askWhatToDoWithDuplicateFileAlert(const std::string& path) {
    return askDuplicateFileAlert(profile(), path);
}

int LotvanePrint::removeDuplicateFile(const std::string& path) { return removeOutputFile(path); }

bool LotvanePrint::IsPostScriptPrinter() {
    OutputHost* h = host();
    // The host may not know the answer; both that case and a missing host count as not PostScript.
    return h && h->isPostScriptPrinter().value_or(false);
}

OutputRequest LotvanePrint::outputRequest(OutputKind kind, const std::string& path) {
    OutputRequest request;
    request.kind = kind;
    request.path = path;
    request.suppressWarnings = boolGlobal("suppressWarnings");
    if (boolGlobal("activateCustomSlug")) request.customSlug = currentCustomSlug(slugNames(false));
    const bool saveToFile = boolGlobal("activateSaveToFile");
    // The PDF preset applies only when saving to a file with output type 1. Printing, or saving
    // with another type, uses the printer preset.
    request.styleName = saveToFile && intGlobal("saveOutputType") == 1 ? stringGlobal("pdfPresetName")
                                                                       : stringGlobal("printerPresetName");
    request.pages = pageSelection();

    const std::int64_t copies = intGlobal("numberOfCopies");
    // Copies are passed on only for real printing and from two upwards; otherwise the request
    // keeps its default. The value is capped before it is narrowed, so 3000000000 becomes
    // 2147483647 instead of wrapping round.
    if (!saveToFile && copies >= 2)
        request.copies = static_cast<std::int32_t>(std::min<std::int64_t>(copies, INT32_MAX));
    // Kinds 2 and 3 carry the rename text as job name; for the others the field is left as
    // constructed.
    if (G_DOCSTATUS.outputKind == 2 || G_DOCSTATUS.outputKind == 3) request.jobName = GetRenameAtPrintString(false);
    return request;
}

PageSelection LotvanePrint::pageSelection() {
    OutputHost* h = host();
    PageSelection selection;
    if (!h) return selection;
    const int pageCount = h->pageCount();
    // Fills in kind and both ends together, so that no branch below can leave a half-set interval.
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
            // If either end lies beyond the layout, the whole layout is taken instead of a cut
            // range. In a layout of 10 pages, 3 to 8 stays as it is, but 3 to 12 becomes 1 to 10.
            if (from <= pageCount && to <= pageCount)
                interval(PageSelection::Kind::interval, from, to);
            else
                interval(PageSelection::Kind::interval, 1, pageCount);
            break;
        }
        case 2: {
            // The range text is resolved against the host's page names, whose form depends on the
            // panel profile.
            const PageRangeResult range = pageRangePageIndexes(
                stringGlobal("pageRangeString"), rangePageNames(*h, panelProfile().pageNamesAfterMasterPages));
            if (range.error) {
                // The row tells why all pages are printed.
                setLastStatusLogEntry(statusCode(StatusRole::message), range.message);
                interval(PageSelection::Kind::all, 1, pageCount);
                break;
            }
            // Keeps the order in which the range gave the pages. With 10 pages, a result of 2, 5
            // and 14 leaves 2 and 5.
            for (int page : range.pages) {
                // A page beyond the layout never reaches the host.
                if (page < 1 || page > pageCount) continue;
                selection.pages.push_back(static_cast<std::uint16_t>(page));
            }
            // The kind changes to a list only when at least one page is left; otherwise the
            // selection keeps its default kind.
            if (!selection.pages.empty()) selection.kind = PageSelection::Kind::list;
            break;
        }
        default: break;
    }
    return selection;
}

}  // namespace engine
