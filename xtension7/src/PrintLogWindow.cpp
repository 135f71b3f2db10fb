/*
 * Shows a print run in a modeless dialog and turns its buttons into flags that the run reads.
 * BeginPrintLog opens the dialog and attaches a display to the log; from then on changes of the
 * log arrive through PrintLogWindowDisplay, and the host's messages through printLogProcedure. The
 * run has to let events in for a click to count, which IsPrintLogCanceledByUser does one event at
 * a time. Closing the dialog detaches the display and clears the stored reference, so the log goes
 * on without a window.
 */
#include "xtension7/PrintLogWindow.h"

#include <vector>

#include "cocoa/Application.h"
#include "foundation/ProcessReset.h"
#include "xdk/Kit.h"
#include "xtension7/PreflightWindow7.h"
#include "xtension7/PrintLog.h"
#include "xtension7/ReportDocument7.h"
#include "xtension7/SetupFuncGroups7.h"
#include "xtension7/XTCallbacks7.h"
#include "xtension7/XTGeneration.h"
#include "xtension7/XTSetup.h"

namespace xtension7 {

namespace {

using namespace printlog;
using Kind = xdk::DialogControlKind;

// showRow fills these by position: document path, layout name, output file name and status
// message.
constexpr xdk::DialogItem kLogColumns[] = {201, 202, 203, 204};
// The preflight window writes to 4 and 5 directly, so the numbers have to stay the same in both
// places.
constexpr xdk::DialogItem kPreflightColumns[] = {4, 5};
constexpr xdk::DialogItem kSkippedColumns[] = {301};

// The dialog is null while no window is attached. reopenMainDialog carries a click on
// kBackToMainDialog over to the closing message.
struct WindowState {
    xdk::DialogRef dialog = nullptr;
    bool reopenMainDialog = false;
};

WindowState& windowState() {
    static WindowState s;
    static const foundation::ProcessResetRegistration reset{"xtension7.printlogwindow", foundation::ResetLayer::Product,
                                                            [] { s = WindowState{}; }};
    return s;
}

// The display's methods use these groups without a test of their own; BeginPrintLog makes a
// display only after this check has passed.
bool groupsBound() {
    return gXTDialogFG != nullptr && gXTDialogControlFG != nullptr && gXTListControlFG != nullptr &&
           gXTStringFG != nullptr;
}

void setCell(xdk::DialogRef d, xdk::DialogItem list, std::int32_t row, xdk::DialogItem column,
             const std::string& text) {
    xdk::HostStringRef s = xdk::newHostString(*gXTStringFG, text);
    gXTListControlFG->setCellText(d, list, row, column, s);
    gXTStringFG->release(s);
}

void setState(xdk::DialogRef d, xdk::DialogItem item, std::int32_t state) {
    gXTDialogControlFG->setState(d, item, state);
}

// The window's side of the log: each change shown in its lists.
class PrintLogWindowDisplay final : public PrintLogDisplay {
public:
    explicit PrintLogWindowDisplay(xdk::DialogRef dialog) : dialog_(dialog) {}

    void documentStarted(std::size_t row, const engine::RunLogRow& shown, int current, int total) override {
        gXTDialogFG->bringToFront(dialog_);
        std::int32_t ignored = 0;
        // The progress goes through the dialog's own procedure, where current arrives as value1
        // and total as value2.
        gXTDialogFG->sendMessage(dialog_, kProgressMessage, current, total, &ignored);
        showRow(row, shown, true);
    }
    void rowChanged(std::size_t row, const engine::RunLogRow& shown, bool added) override {
        showRow(row, shown, added);
    }
    void skippedFileAdded(const std::string& name) override {
        std::int32_t row = -1;
        // If the row cannot be added, only the list lacks the file; the log has stored it already
        // and can still open it.
        if (gXTListControlFG->addRow(dialog_, kSkippedList, -1, &row) == xdk::kNoErr)
            setCell(dialog_, kSkippedList, row, kSkippedColumns[0], name);
    }
    // Switches the dialog from running to finished: stopping is no longer offered, closing is, and
    // a save or open button works only if there is something for it.
    void runEnded(bool hasLogRows, bool hasSkippedFiles) override {
        setState(dialog_, kProgress, xdk::kControlHidden);
        setState(dialog_, kStop, xdk::kControlDisabled);
        setState(dialog_, kClose, xdk::kControlEnabled);
        setState(dialog_, kBackToMainDialog, xdk::kControlEnabled);
        // The log knows nothing of the preflight rows, so they are counted in the list itself.
        const bool hasPreflightRows = gXTListControlFG->rowCount(dialog_, kPreflightList) > 0;
        setState(dialog_, kSavePreflight, hasPreflightRows ? xdk::kControlEnabled : xdk::kControlDisabled);
        setState(dialog_, kSavePrintLog, hasLogRows ? xdk::kControlEnabled : xdk::kControlDisabled);
        setState(dialog_, kOpenSkipped, hasSkippedFiles ? xdk::kControlEnabled : xdk::kControlDisabled);
        gXTDialogFG->redraw(dialog_, 0);
    }

private:
    // Relies on the list growing in step with the log, so that a log row and its list row have the
    // same index.
    void showRow(std::size_t row, const engine::RunLogRow& shown, bool added) {
        const auto index = static_cast<std::int32_t>(row);
        if (added) {
            std::int32_t made = -1;
            gXTListControlFG->addRow(dialog_, kLog, -1, &made);
        }
        // Catches a row that could not be added: for index 3 in a list of 3 rows nothing is
        // written.
        if (index >= gXTListControlFG->rowCount(dialog_, kLog)) return;
        setCell(dialog_, kLog, index, kLogColumns[0], shown.documentPath);
        setCell(dialog_, kLog, index, kLogColumns[1], shown.layoutName);
        setCell(dialog_, kLog, index, kLogColumns[2], shown.exportFileName);
        setCell(dialog_, kLog, index, kLogColumns[3], shown.message);
        // Only a new row moves the selection and the view; a change of status leaves them as they
        // are.
        if (added) {
            gXTListControlFG->selectRow(dialog_, kLog, index, false);
            gXTListControlFG->scrollToRow(dialog_, kLog, index);
        }
        gXTDialogFG->redraw(dialog_, kLog);
    }

    xdk::DialogRef dialog_;
};

// The log uses this object through a plain pointer, so it has to be detached before the object is
// destroyed.
std::unique_ptr<PrintLogWindowDisplay>& display() {
    static std::unique_ptr<PrintLogWindowDisplay> d;
    static const foundation::ProcessResetRegistration reset{"xtension7.printlogdisplay",
                                                            foundation::ResetLayer::Product, [] { d.reset(); }};
    return d;
}

// The control goes into the dialog the host is building at the moment, so this belongs to the
// handling of kCreateControls.
void create(xdk::DialogItem item, Kind kind, const xdk::DialogItem* columns = nullptr, std::int32_t columnCount = 0,
            std::int32_t picture = 0) {
    xdk::DialogControlSpec spec;
    spec.kind = kind;
    spec.columns = columns;
    spec.columnCount = columnCount;
    spec.pictureOff = picture;
    spec.minimum = 0;
    // A progress bar starts with the range 0 to 1 until the first kProgressMessage brings the real
    // total.
    spec.maximum = kind == Kind::progressBar ? 1 : 0;
    gXTDialogControlFG->createControl(xdk::kCurrentDialog, item, &spec);
}

void createControls() {
    create(kPreflightMessage, Kind::staticText);
    // The counts given with the column arrays have to match their lengths: 2 here, then 4 for the
    // log and 1 for the skipped files.
    create(kPreflightList, Kind::columnList, kPreflightColumns, 2);
    create(kLog, Kind::columnList, kLogColumns, 4);
    create(kClose, Kind::defaultButton);
    create(kBackToMainDialog, Kind::cancelButton);
    create(kStop, Kind::button);
    create(kProgress, Kind::progressBar);
    create(kPreflightPicture, Kind::picture, nullptr, 0, 324);
    create(kSimulationPicture, Kind::picture, nullptr, 0, 68);
    create(kSkippedList, Kind::columnList, kSkippedColumns, 1);
}

// The controls' looks: list rows of 16 points with a cell inset of 3, the
// bold question, and the dark banner items where the dialog has them.
void SetPrintLogDialogControlsStyle(xdk::DialogRef d) {
    const std::int32_t count = gXTDialogControlFG->controlCount(d);
    for (std::int32_t i = 0; i < count; ++i) {
        xdk::DialogItem item = 0;
        Kind kind = Kind::staticText;
        // A control that cannot be read is passed over, and the rest still get their looks.
        if (gXTDialogControlFG->controlAt(d, i, &item, &kind) != xdk::kNoErr) continue;
        if (item == kPreflightList || item == kLog || item == kSkippedList) {
            gXTListControlFG->setRowHeight(d, item, 16);
            gXTListControlFG->setCellInset(d, item, 3 * xdk::kFixedOne);
        } else if (item == kPreflightQuestion) {
            gXTDialogControlFG->setFont(d, item, 0, true);
        } else if (item >= 500 && item <= 502) {
            gXTDialogControlFG->setColors(d, item, 0x404040, 0xD0D0D0);
            if (item == 501) gXTDialogControlFG->setFont(d, item, 16, true);
            if (item == 502) gXTDialogControlFG->setFont(d, item, 12, true);
        }
    }
}

void initialise(xdk::DialogRef d) {
    SetPrintLogDialogControlsStyle(d);
    // These buttons wait for their moment: the preflight question enables its three, and runEnded
    // the others. kStop is not among them, so a run can be stopped from the start.
    for (const xdk::DialogItem item : {kClose, kBackToMainDialog, kSavePreflight, kSavePrintLog, kSkipDocument,
                                       kStopPrinting, kContinueAnyway, kOpenSkipped})
        setState(d, item, xdk::kControlDisabled);
    setState(d, kPreflightPicture, xdk::kControlHidden);
    setState(d, kPreflightQuestion, xdk::kControlHidden);
    // Follows the log's flag as it stands when the dialog is initialised, so PrintLog::begin has
    // to come earlier for the picture to fit the run.
    setState(d, kSimulationPicture, G_PRINTLOG().simulation() ? xdk::kControlEnabled : xdk::kControlHidden);
}

}  // namespace

xdk::DialogRef G_PRINTLOGDLG() { return windowState().dialog; }

// Any early return leaves the log without a new display; the run then goes on without a window,
// since the log tests for a display before it uses one.
void BeginPrintLog() {
    if (!groupsBound()) return;
    // A window left open from the last run is closed first; its closing
    // message detaches it.
    if (windowState().dialog != nullptr) gXTDialogFG->closeDialog(windowState().dialog);
    if (gXTResourceFileFG != nullptr && G_MYXTRESFILENUM != nullptr)
        gXTResourceFileFG->useResourceFile(G_MYXTRESFILENUM);
    xdk::DialogRef dialog = nullptr;
    if (gXTDialogFG->openModeless(gXtprintlogcbcode, &dialog) != xdk::kNoErr || dialog == nullptr) return;
    // The reference is stored only once openModeless has returned. Messages handled while the
    // dialog opens therefore have to use m.dialog, as G_PRINTLOGDLG() does not give it yet.
    windowState().dialog = dialog;
    display() = std::make_unique<PrintLogWindowDisplay>(dialog);
    G_PRINTLOG().attach(display().get());
}

// More than a query: it also takes one event, which lets a click on kStop or on the close button
// reach printLogProcedure. The flag is read afterwards, so that click counts in the same call.
bool IsPrintLogCanceledByUser() {
    if (cocoa::Application::shared().checkForUserCancel()) return true;
    if (gXTDialogFG != nullptr) gXTDialogFG->takeOneEvent();
    return G_PRINTLOGFLAGS().logClosedByUser;
}

void SavePrintLog() {
    SaveReportThroughHost(
        printLogReportText(G_PRINTLOG().rows(), currentXTGeneration().settings().generation, printLogReportDate()));
}

void HandleOpenSkippedFilesInQuarkXPress() {
    if (gXTFileFG == nullptr || gXTDocFG == nullptr || gXTStringFG == nullptr) return;
    // A copy, so the loop does not depend on the log staying unchanged while the host opens files.
    const std::vector<SkippedFile> files = G_PRINTLOG().skippedFiles();
    for (const SkippedFile& file : files) {
        xdk::HostStringRef path = xdk::newHostString(*gXTStringFG, file.path);
        xdk::FileSpecRef spec = nullptr;
        if (gXTFileFG->fileSpecFromPath(path, &spec) == xdk::kNoErr && spec != nullptr) {
            // A file that is gone by now is passed over without a message. The file spec is
            // released either way.
            if (gXTFileFG->fileExists(spec)) gXTDocFG->openFile(spec, 0);
            gXTFileFG->releaseFileSpec(spec);
        }
        gXTStringFG->release(path);
    }
}

// Called by the host for each message of the dialog. The buttons mostly set flags, which the run
// notices at its next check; errors are not reported back, and messages without a case are
// accepted as they are.
xdk::XTError printLogProcedure(xdk::DialogMessageRec& m) {
    WindowState& s = windowState();
    switch (m.message) {
        case xdk::dlgmsg::kDescribe:
            m.result = kPrintLogDialogResource;
            m.resources = G_MYXTRESFILENUM;
            break;
        case xdk::dlgmsg::kPrepare:
            s.reopenMainDialog = false;
            // Closing an earlier window in BeginPrintLog sets this flag through kClosing. Left
            // set, it would make the new run look cancelled at its first check.
            G_PRINTLOGFLAGS().logClosedByUser = false;
            break;
        case xdk::dlgmsg::kCreateControls:
            if (groupsBound()) createControls();
            break;
        case xdk::dlgmsg::kInit:
            if (groupsBound()) initialise(m.dialog);
            break;
        case kProgressMessage:
            // A total of 0 gives no usable range and is ignored. For document 2 of 5 the maximum
            // becomes 5 first and the value 2 after it, so the value is never above the range.
            if (groupsBound() && m.value2 > 0) {
                gXTDialogControlFG->setMaximum(m.dialog, kProgress, m.value2);
                gXTDialogControlFG->setValue(m.dialog, kProgress, m.value1);
                gXTDialogFG->redraw(m.dialog, kProgress);
                gXTDialogFG->redraw(m.dialog, kStop);
            }
            break;
        case xdk::dlgmsg::kItemHit:
            if (m.subEvent != xdk::dlgsub::kClicked && m.subEvent != xdk::dlgsub::kChanged) break;
            switch (m.item) {
                // Shares its flag with the closing of the window: the run stops in both cases, but
                // here the window stays open.
                case kStop: G_PRINTLOGFLAGS().logClosedByUser = true; break;
                case kSkipDocument: G_PRINTLOGFLAGS().skipDocument = true; break;
                case kStopPrinting: G_PRINTLOGFLAGS().stopPrinting = true; break;
                case kContinueAnyway: G_PRINTLOGFLAGS().continueAnyway = true; break;
                // Only remembered here; the main dialog is opened in kClosing, once this window
                // has been detached.
                case kBackToMainDialog: s.reopenMainDialog = true; break;
                case kSavePreflight: SavePreflightResults(); break;
                case kSavePrintLog: SavePrintLog(); break;
                case kOpenSkipped: HandleOpenSkippedFilesInQuarkXPress(); break;
                default: break;
            }
            break;
        case xdk::dlgmsg::kClosing: {
            G_PRINTLOGFLAGS().logClosedByUser = true;
            // Everything that points at the window goes before anything can
            // open a dialog again.
            if (s.dialog == m.dialog || s.dialog == nullptr) {
                s.dialog = nullptr;
                G_PRINTLOG().detach();
                display().reset();
            }
            if (s.reopenMainDialog) {
                // Cleared before the modal dialog runs, since a new run may start from inside it
                // and use the same state.
                s.reopenMainDialog = false;
                if (gXTDialogFG != nullptr) gXTDialogFG->runModal(gXtlotvaneinterfacewapcbcode, nullptr);
            }
            break;
        }
        default: break;
    }
    return xdk::kNoErr;
}

}  // namespace xtension7
