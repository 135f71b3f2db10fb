/*
 * Saves a text report by way of the host: it makes a scratch project with a hidden window, puts
 * the text into its automatic text box, has the host save the text of that box and closes the
 * project again. SaveReportThroughHost runs these steps in order, and the record behind G_NEWDOC
 * carries the project, its window, its box and the user's own document from one to the next. Only
 * one report can be in progress at a time, since there is a single record.
 */
#include "xtension7/ReportDocument7.h"

#include "foundation/ProcessReset.h"
#include "xdk/Kit.h"
#include "xtension7/SetupFuncGroups7.h"
#include "xtshared/HostGroups.h"

namespace xtension7 {

namespace {

// The scratch project while a report is written (G_NEWDOC).
struct ScratchDocument {
    xdk::DocID document = xdk::kNoDocument;
    xdk::WindowRef window = nullptr;
    xdk::BoxRef textBox = xdk::kNoBox;
    // The document current before the scratch project was made.
    xdk::DocID previous = xdk::kNoDocument;
};

ScratchDocument& G_NEWDOC() {
    static ScratchDocument d;
    static const foundation::ProcessResetRegistration reset{"xtension7.reportdocument", foundation::ResetLayer::Product,
                                                            [] { d = ScratchDocument{}; }};
    return d;
}

const xdk::XTWAPGroup* wap() { return xtshared::hostGroups().wap; }

// Besides the groups, newProject and setWindowVisible are tested by themselves, so a host that
// lacks either call is turned away before a project is made.
bool groupsBound() {
    return gXTDocFG != nullptr && gXTDocFG->newProject != nullptr && wap() != nullptr &&
           wap()->setWindowVisible != nullptr && gXTBoxFG != nullptr && gXTGetSetTextFG != nullptr &&
           gXTStringFG != nullptr;
}

void showCannotSave(xdk::XTError error) {
    if (gXTAlertFG == nullptr || gXTStringFG == nullptr) return;
    xdk::HostStringRef message = xdk::newHostString(*gXTStringFG, "Cannot save results.");
    xdk::HostStringRef detail = xdk::newHostString(*gXTStringFG, std::to_string(error));
    std::int32_t button = 0;
    gXTAlertFG->showAlert(xdk::kAlertNote, message, detail, 0, &button);
    gXTStringFG->release(message);
    gXTStringFG->release(detail);
}

}  // namespace

xdk::XTError CreateNewDummyDocument() {
    if (!groupsBound()) return xdk::kXTErrUnavailable;
    ScratchDocument& d = G_NEWDOC();
    d = ScratchDocument{};
    // Has to be read before newProject, which changes the current document; CloseDummyDoc goes
    // back to this one.
    if (gXTDocFG->currentDocument(&d.previous) != xdk::kNoErr) d.previous = xdk::kNoDocument;
    // One page of 72 by 72 points, no margins, one column: the automatic
    // text box holds the whole report.
    xdk::NewProjectRecord record;
    record.pageWidth = record.pageHeight = 72 * xdk::kFixedOne;
    record.columns = 1;
    record.gutter = 12 * xdk::kFixedOne;
    record.automaticTextBox = true;
    if (const xdk::XTError error = gXTDocFG->newProject(&record, &d.document); error != xdk::kNoErr) {
        // Marks that there is nothing to close. From the next step on, a failure has to close the
        // project that was made.
        d.document = xdk::kNoDocument;
        return error;
    }
    if (const xdk::XTError error = gXTDocFG->documentWindow(d.document, &d.window); error != xdk::kNoErr) {
        CloseDummyDoc();
        return error;
    }
    // The page and box calls below name no document, so the scratch project has to be the current
    // one first.
    SetDummyDoc();
    wap()->setWindowVisible(d.window, false);
    xdk::SpreadRef spread = xdk::kNoSpread;
    xdk::XTError error = gXTBoxFG->spreadOfPage(1, &spread);
    // The automatic text box is the only item of the new page, hence index 0.
    if (error == xdk::kNoErr) error = gXTBoxFG->itemByIndex(spread, 0, &d.textBox);
    // A call that succeeds without giving a box counts as an error, so that success always means a
    // usable text box.
    if (error == xdk::kNoErr && d.textBox == xdk::kNoBox) error = xdk::kXTErrNotFound;
    if (error != xdk::kNoErr) CloseDummyDoc();
    return error;
}

void SetDummyDoc() {
    const ScratchDocument& d = G_NEWDOC();
    if (gXTDocFG != nullptr && d.document != xdk::kNoDocument) gXTDocFG->makeCurrent(d.document);
}

xdk::XTError InsertStringIntoTextBox(const std::string& text) {
    const ScratchDocument& d = G_NEWDOC();
    if (gXTGetSetTextFG == nullptr || gXTStringFG == nullptr || d.textBox == xdk::kNoBox) return xdk::kXTErrUnavailable;
    xdk::HostStringRef units = xdk::newHostString(*gXTStringFG, text);
    xdk::XTError error = gXTGetSetTextFG->insertText(d.textBox, units);
    gXTStringFG->release(units);
    // The change is finished only after the text went in, and an error of either step is returned.
    if (error == xdk::kNoErr) error = gXTGetSetTextFG->finishTextChange(d.textBox);
    return error;
}

// Can be called at any stage: without a project it returns at once, and after a partly failed
// start it closes what there is.
void CloseDummyDoc() {
    ScratchDocument& d = G_NEWDOC();
    if (d.document == xdk::kNoDocument) return;
    // A project whose window was not found yet is asked for it once more.
    if (d.window == nullptr && gXTDocFG != nullptr) gXTDocFG->documentWindow(d.document, &d.window);
    if (wap() != nullptr && d.window != nullptr) wap()->closeWindow(d.window, 0);
    // The user's document comes back to the front, whatever the host would
    // bring there.
    if (d.previous != xdk::kNoDocument && gXTDocFG != nullptr) gXTDocFG->makeCurrent(d.previous);
    // Forgets the closed project, so a second call does nothing and InsertStringIntoTextBox finds
    // no box.
    d = ScratchDocument{};
}

// An alert tells the user if the scratch project cannot be made; an error while inserting or
// saving goes to the caller as the return value.
xdk::XTError SaveReportThroughHost(const std::string& text) {
    if (const xdk::XTError error = CreateNewDummyDocument(); error != xdk::kNoErr) {
        showCannotSave(error);
        return error;
    }
    xdk::XTError error = InsertStringIntoTextBox(text);
    // The text group needs no test here, because CreateNewDummyDocument succeeds only when it is
    // bound.
    if (error == xdk::kNoErr) error = gXTGetSetTextFG->saveText(G_NEWDOC().textBox, xdk::kSaveTextPlain, nullptr);
    // Runs whether or not the steps before it worked, so the user's document comes back in both
    // cases.
    CloseDummyDoc();
    return error;
}

}  // namespace xtension7
