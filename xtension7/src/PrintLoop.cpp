/*
 * Starts a batch print run and supplies what it needs from this generation. BatchPrint does the
 * work; XT7BatchCalls answers its questions by way of the preflight, the log window, the host's
 * alerts and the naming functions. The output host is the shared one unless another has been set,
 * and the preflight uses the same one.
 */
#include "xtension7/PrintLoop.h"

#include "cocoa/Application.h"
#include "foundation/Path.h"
#include "xdk/Kit.h"
#include "xtension7/BatchPrint.h"
#include "xtension7/CurrentLayout7.h"
#include "xtension7/OutputNames7.h"
#include "xtension7/PreflightWindow7.h"
#include "xtension7/PrintLog.h"
#include "xtension7/PrintLogWindow.h"
#include "xtension7/SetupFuncGroups7.h"
#include "xtension7/UserPrefs.h"
#include "xtension7/XTGeneration.h"
#include "xtension7/XTSetup.h"
#include "xtshared/XTOutputHost.h"

namespace xtension7 {

namespace {

// One of the generation's alerts about a file in the destination folder,
// with its name: the first button replaces (0), anything else keeps it (1).
int askAboutExistingFile(std::int32_t alert, const std::string& fileName) {
    // When the question cannot be asked, the existing file is kept.
    if (gXTAlertFG == nullptr || gXTStringFG == nullptr) return 1;
    xdk::HostStringRef name = xdk::newHostString(*gXTStringFG, fileName);
    // Stays 0 if the alert fails, and only button 1 without an error replaces the file.
    std::int32_t button = 0;
    const xdk::XTError error = gXTAlertFG->resourceAlert(G_MYXTRESFILENUM, alert, name, &button);
    gXTStringFG->release(name);
    return error == xdk::kNoErr && button == 1 ? 0 : 1;
}

class XT7BatchCalls final : public BatchPrintCalls {
public:
    void beginPrintLog() override {
        // The rows of the last run are cleared before the new window opens, so list and rows both
        // start empty.
        BeginPreflightList();
        BeginPrintLog();
    }
    long preflight() override { return RunPreflightOfCurrentLayout(); }
    bool canceledByUser() override { return IsPrintLogCanceledByUser(); }
    // Only looks at what is already known. Unlike canceledByUser it takes no event, so it cannot
    // set off a click's action.
    bool cancelSeen() override {
        return cocoa::Application::shared().checkForUserCancel() || G_PRINTLOGFLAGS().logClosedByUser;
    }
    int askReplaceExistingFile(const std::string& fileName) override {
        if (gXTAlertFG != nullptr && currentXTGeneration().beepsBeforeFileAlerts) gXTAlertFG->systemBeep(5);
        return askAboutExistingFile(currentXTGeneration().existingFileAlert, fileName);
    }
    std::optional<int> askReplaceHostDocument(const std::string& fileName) override {
        const std::int32_t alert = currentXTGeneration().replaceDocumentAlert;
        // No value means that this generation has no such question, which is a different answer
        // from 0 for replace and 1 for keep.
        if (alert == 0) return std::nullopt;
        if (gXTAlertFG != nullptr && currentXTGeneration().beepsBeforeFileAlerts) gXTAlertFG->systemBeep(5);
        return askAboutExistingFile(alert, fileName);
    }
    engine::LayoutPageNames layoutPageNames() override { return CurrentLayoutPageNames(); }
    bool isPrintLayout() override { return IsCurrentLayoutAPrintLayout(); }
    std::string renamedFileName(const NameRunState& run) override {
        foundation::Str255 name;
        GetRenamedFileName(G_USERPREFS(), name, run, false);
        return name.utf8();
    }
    std::string printToFileFileName(const NameRunState& run) override {
        foundation::Str255 name;
        GetPrintToFileFileName(G_USERPREFS(), name, run, false);
        return name.utf8();
    }
};

// Not owned: the host set here has to live until it is replaced or set back to null, which brings
// the shared host back.
engine::OutputHost* gBatchHostOverride = nullptr;

}  // namespace

void useBatchOutputHost(engine::OutputHost* host) { gBatchHostOverride = host; }

engine::OutputHost& batchOutputHost() {
    return gBatchHostOverride != nullptr ? *gBatchHostOverride : xtshared::xtOutputHost();
}

// Returns when the whole batch is done. calls is declared first so that it outlives batch.
void PrintLoop(bool simulation) {
    XT7BatchCalls calls;
    BatchPrint batch(batchOutputHost(), calls, G_USERPREFS(), G_PRINTLOG(), simulation);
    batch.PrintLoop();
}

}  // namespace xtension7
