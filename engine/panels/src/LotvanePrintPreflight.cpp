// The preflight of the layout about to be output: the walk over its items,
// the host's answers about an item, and the verdict left for the output.

#include "cocoa/Application.h"
#include "engine/DocumentStatus.h"
#include "engine/LotvanePrint.h"
#include "engine/OutputNaming.h"
#include "engine/LotvaneWindow.h"
#include "engine/Preflight.h"
#include "engine/PreflightHost.h"
#include "engine/PrintLogStatus.h"
#include "engine/TextFormat.h"
#include "xdk/HostRecords.h"

namespace engine {

bool G_SKIPDOCUMENT = false;
bool G_STOPPRINTING = false;
bool G_CONTINUEANYWAY = false;

namespace {

const char* const kActionSubject = "\"%@\" (project: %@)";

}  // namespace

void LotvanePrint::preflightDocument() {
    G_SKIPDOCUMENT = false;
    G_STOPPRINTING = false;
    G_CONTINUEANYWAY = false;
    G_PREFLIGHTERRORCOUNTER = 0;
    G_ISNEWDOCUMENT = true;
    setLastStatusLogEntry(status::preflighting, "");

    checkForMissingFonts();
    ForceWindowUpdate();

    if (PreflightHost* h = preflightHost()) {
        const int pages = h->pageCount();
        SpreadRef previous = kNoSpread;
        for (int page = 1; page <= pages; ++page) {
            // Facing pages share a spread, whose items are walked once.
            const SpreadRef spread = h->spreadOfPage(page);
            if (spread == kNoSpread || spread == previous) continue;
            previous = spread;
            for (BoxRef box : h->itemsOfSpread(spread)) {
                if (IsPrintLogCanceledByUser()) {
                    G_STOPPRINTING = true;
                    return;
                }
                const std::optional<xdk::Handle> copy = h->boxRecord(box);
                const std::optional<xdk::BoxRecord> record = copy ? xdk::readBoxRecord(*copy) : std::nullopt;
                // An item whose record cannot be read cannot be judged.
                if (!record) continue;
                // What does not print cannot fail the output.
                if (!IsBoxOnVisibleLayer(box)) continue;
                checkForItemSuppression(box, *record);
                if (record->content == xdk::kContentPicture)
                    checkPictures(box, *record);
                else if (record->content == xdk::kContentText)
                    checkForTextOverflow(box, *record);
                checkForHairlines(box, *record);
            }
        }
    }
    ForceWindowUpdate();

    if (G_PREFLIGHTERRORCOUNTER < 1) return;
    long action = static_cast<long>(intGlobal("preflightWhatToDoType"));
    if (action == kPreflightAsk)
        action = initiateActionRequired(
            formatText(kActionSubject,
                       {G_DOCSTATUS.layoutName, projectNameWithoutExtension(G_DOCSTATUS.projectName)}));
    switch (action) {
    case kPreflightContinueAnyway: G_CONTINUEANYWAY = true; break;
    case kPreflightStopPrinting: G_STOPPRINTING = true; break;
    case kPreflightSkipDocument: G_SKIPDOCUMENT = true; break;
    default: break;
    }
}

std::string LotvanePrint::getDisplayPageString(BoxRef box) {
    PreflightHost* h = preflightHost();
    if (!h) return "?";
    std::optional<std::string> name;
    if (h->boxPageName(box, name) != 0) return "?";
    return name.value_or("");
}

bool LotvanePrint::IsBoxOnVisibleLayer(BoxRef box) {
    PreflightHost* h = preflightHost();
    return !h || h->isBoxOnVisibleLayer(box);
}

bool LotvanePrint::BoxIsShadowBox(BoxRef box) {
    PreflightHost* h = preflightHost();
    return h && h->isShadowBox(box);
}

bool LotvanePrint::IsEmptyPictureBox(const xdk::BoxRecord& record) {
    for (std::uint32_t field : record.pictureFields)
        if (field != 0) return false;
    return true;
}

bool LotvanePrint::IsNoDiskPicture(BoxRef box) {
    PreflightHost* h = preflightHost();
    return h && h->pictureSourceKind(box) == kPictureSourceNoDiskFile;
}

}  // namespace engine
