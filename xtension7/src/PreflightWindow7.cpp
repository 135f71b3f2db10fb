/*
 * Runs the preflight of the current layout and shows its findings in the print log's dialog.
 * RunPreflightOfCurrentLayout hands PreflightDocument the facts, the preferences, the shared rows
 * and a window object, whose callbacks turn new rows and the question to the user into control
 * changes. The dialog belongs to the print log window and can go away during a run, so the
 * callbacks touch its controls only after checking that it is there. The rows outlive the run:
 * BeginPreflightList empties them and SavePreflightResults makes a report of them.
 */
#include "xtension7/PreflightWindow7.h"

#include <algorithm>

#include "MyLibrariesQ8XT/XTItems.h"
#include "cocoa/Application.h"
#include "engine/run/OutputHost.h"
#include "xdk/Kit.h"
#include "xtension7/Preflight7.h"
#include "xtension7/PrintLog.h"
#include "xtension7/PrintLogWindow.h"
#include "xtension7/PrintLoop.h"
#include "xtension7/PrintStatus7.h"
#include "xtension7/ReportDocument7.h"
#include "xtension7/SetupFuncGroups7.h"
#include "xtension7/UserPrefs.h"
#include "xtension7/XTGeneration.h"
#include "xtshared/PreflightHostGroups.h"

namespace xtension7 {

namespace {

using namespace printlog;

class PreflightHost7 final : public xtshared::PreflightHostGroups {
public:
    // A negative count from the host is taken as no pages.
    int pageCount() override { return std::max(0, batchOutputHost().pageCount()); }
    // A box that carries the drop-shadow XTension's shadow is not checked
    // for its picture.
    bool isShadowBox(xtshared::HostItemRef box) override {
        // The range is tested before the cast: cut to 32 bits, a reference such as 4294967296
        // would become 0 and one above it could name another box.
        return box != 0 && box <= UINT32_MAX && mylib::BoxIsDropShadowBox(static_cast<xdk::BoxRef>(box));
    }

protected:
    // The globals are read at each call, so a group bound after the static host was made is still
    // seen. The shadow question is answered by isShadowBox, and dropShadow stays null.
    xtshared::PreflightGroups groups() const override {
        return {.box = gXTBoxFG,
                .textBox = gXTXTBoxFG,
                .picture = gXTPictureFG,
                .info = gXTInfoFG,
                .layers = xdk::extendedGroup<xdk::XTLayersGroup>(gOtherXTensions7.layersFG),
                .dropShadow = nullptr};
    }
};

// The window class uses these four groups without testing them again, so a group it newly relies
// on belongs in this check.
bool windowGroupsBound() {
    return gXTDialogFG != nullptr && gXTDialogControlFG != nullptr && gXTListControlFG != nullptr &&
           gXTStringFG != nullptr;
}

// Keeps two states of the dialog apart: while a question is open its three buttons work and kStop
// does not, and at other times it is the other way round.
class PrintLogPreflightWindow final : public PreflightWindow7 {
public:
    void started() override {
        if (!shown()) return;
        for (const xdk::DialogItem item : {kPreflightMessage, kPreflightPicture, kPreflightQuestion})
            setState(item, xdk::kControlHidden);
        for (const xdk::DialogItem item : {kSkipDocument, kStopPrinting, kContinueAnyway})
            setState(item, xdk::kControlDisabled);
        gXTDialogFG->redraw(G_PRINTLOGDLG(), 0);
    }
    void rowAdded(std::size_t /*index*/, const PreflightRow7& row) override {
        if (!shown()) return;
        xdk::DialogRef d = G_PRINTLOGDLG();
        // Starting from -1 also catches an addRow that reports success without giving a row.
        std::int32_t made = -1;
        if (gXTListControlFG->addRow(d, kPreflightList, -1, &made) != xdk::kNoErr || made < 0) return;
        // 4 and 5 are the column items this list is created with in the print log window, not
        // positions counted from 0.
        setCell(made, 4, row.layout);
        setCell(made, 5, row.problem);
        gXTListControlFG->scrollToRow(d, kPreflightList, made);
        gXTListControlFG->deselectAll(d, kPreflightList);
        gXTDialogFG->redraw(d, 0);
    }
    void askStarted() override {
        cocoa::Application::shared().beep();
        if (!shown()) return;
        setState(kPreflightPicture, xdk::kControlEnabled);
        setState(kPreflightQuestion, xdk::kControlEnabled);
        for (const xdk::DialogItem item : {kSkipDocument, kStopPrinting, kContinueAnyway})
            setState(item, xdk::kControlEnabled);
        // kStop sets logClosedByUser, which would end the wait as if the window had been closed;
        // disabling it leaves the three answers.
        setState(kStop, xdk::kControlDisabled);
        gXTDialogFG->redraw(G_PRINTLOGDLG(), 0);
    }
    // Takes one event for each call. True means only that waiting may go on, not that an answer
    // has come: the answer buttons set their own flags in printLogProcedure, and those are not
    // looked at here.
    bool waitForAnswer() override {
        if (cocoa::Application::shared().checkForUserCancel()) return false;
        // No window to answer in, or no user event left to come: the
        // question would never be answered.
        if (!shown() || gXTDialogFG->takeOneEvent == nullptr || !gXTDialogFG->takeOneEvent()) return false;
        // Read after the event, since that event may be the one that closed the window.
        return !G_PRINTLOGFLAGS().logClosedByUser;
    }
    void askEnded() override {
        if (!shown()) return;
        setState(kPreflightPicture, xdk::kControlHidden);
        setState(kPreflightQuestion, xdk::kControlHidden);
        for (const xdk::DialogItem item : {kSkipDocument, kStopPrinting, kContinueAnyway})
            setState(item, xdk::kControlDisabled);
        setState(kStop, xdk::kControlEnabled);
        gXTDialogFG->redraw(G_PRINTLOGDLG(), 0);
    }

private:
    static bool shown() { return windowGroupsBound() && G_PRINTLOGDLG() != nullptr; }
    static void setState(xdk::DialogItem item, std::int32_t state) {
        gXTDialogControlFG->setState(G_PRINTLOGDLG(), item, state);
    }
    // The host string made here belongs to this method, which has to release it after the call.
    static void setCell(std::int32_t row, xdk::DialogItem column, const std::string& text) {
        xdk::HostStringRef s = xdk::newHostString(*gXTStringFG, text);
        gXTListControlFG->setCellText(G_PRINTLOGDLG(), kPreflightList, row, column, s);
        gXTStringFG->release(s);
    }
};

}  // namespace

long RunPreflightOfCurrentLayout() {
    // The host holds no data of a run and is kept between calls, while the facts and the window
    // object are made anew for each preflight.
    static PreflightHost7 host;
    PreflightFacts7 facts(host);
    PrintLogPreflightWindow window;
    engine::OutputHost& output = batchOutputHost();
    return PreflightDocument(facts, G_USERPREFS(), output.currentLayoutName().value_or(""),
                             output.projectName(output.currentProject()).value_or(""), G_PREFLIGHTROWS(), window);
}

void BeginPreflightList() { G_PREFLIGHTROWS().clear(); }

// Works from the rows still held, so the report covers what was found since the last
// BeginPreflightList.
void SavePreflightResults() {
    SaveReportThroughHost(preflightReportText(G_PREFLIGHTROWS().rows(), currentXTGeneration().settings().generation,
                                              printLogReportDate()));
}

}  // namespace xtension7
