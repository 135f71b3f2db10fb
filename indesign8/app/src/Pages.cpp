/*
 * Keeps the page selection (all pages, from and to, or a typed range) and the number of copies in
 * step between the controls and the stored settings. Loading sets up formatters and delegates,
 * fills the fields, then runs the matrix action so that the enabled fields fit the selected row.
 * Later edits are stored as they are typed, and both naming examples are refreshed after them. One
 * shared instance serves the interface loader and the static calls.
 */
#include "indesign8/Pages.h"

#include "cocoa/InterfaceLoader.h"
#include "cocoa/Matrix.h"
#include "engine/panels/LotvaneFormatterSubclass.h"
#include "foundation/MacRoman.h"
#include "foundation/ProcessReset.h"
#include "indesign8/CGlobals.h"
#include "indesign8/UserAction.h"

namespace indesign8 {
namespace {

constexpr int kPageSelectionId = 45;
constexpr int kFromPageId = 46;
constexpr int kToPageId = 47;
constexpr int kCopiesId = 73;

std::shared_ptr<Pages>& slot() {
    static std::shared_ptr<Pages> instance;
    // After a reset the next sharedPointer() makes a new panel, so a reference from
    // pagesInstance() must not be kept across it.
    static const foundation::ProcessResetRegistration reset{"indesign8.pages", foundation::ResetLayer::Product + 1,
                                                            [] { instance.reset(); }};
    return instance;
}

}  // namespace

std::shared_ptr<Pages> Pages::sharedPointer() {
    if (!slot()) slot().reset(new Pages());
    return slot();
}

Pages& Pages::pagesInstance() { return *sharedPointer(); }

void Pages::registerInterfaceClass() {
    cocoa::InterfaceLoader::registerClass("Pages", [] { return sharedPointer(); });
}

void Pages::declareConnections(cocoa::Connections& c) {
    c.outlet("pageTypeMatrix", pageTypeMatrix);
    c.outlet("fromTextField", fromTextField);
    c.outlet("toTextField", toTextField);
    c.outlet("rangeTextField", rangeTextField);
    c.outlet("copiesTextField", copiesTextField);
    c.action("pageTypeMatrixAction", this, &Pages::pageTypeMatrixAction);
}

void Pages::loadPagesControls() {
    // One formatter for 1 to 9999 serves the three number fields; the range is free text and gets
    // none.
    auto formatter = std::make_shared<engine::LotvaneFormatterSubclass>(1, 9999);
    for (cocoa::TextField* field : {fromTextField, toTextField, copiesTextField})
        if (field) field->setFormatter(formatter);
    for (cocoa::TextField* field : {fromTextField, toTextField, rangeTextField, copiesTextField})
        if (field) field->setDelegate(this);

    if (fromTextField) fromTextField->setStringValue(std::to_string(GetIntValueFromCGlobal(kFromPageId)));
    if (toTextField) toTextField->setStringValue(std::to_string(GetIntValueFromCGlobal(kToPageId)));
    if (copiesTextField) copiesTextField->setStringValue(std::to_string(GetIntValueFromCGlobal(kCopiesId)));
    if (rangeTextField) rangeTextField->setStringValue(GetPageRangeString());
    if (pageTypeMatrix) pageTypeMatrix->selectCellAtRow(GetIntValueFromCGlobal(kPageSelectionId));
    // Stores the row just loaded once more, but the call is needed to enable the fields that
    // belong to it.
    pageTypeMatrixAction(pageTypeMatrix);
}

void Pages::pageTypeMatrixAction(cocoa::Object*) {
    // Without a matrix the row counts as 0, all pages, and is stored as such.
    const long row = pageTypeMatrix ? pageTypeMatrix->selectedRow() : 0;
    SetIntValueToCGlobal(kPageSelectionId, static_cast<std::int32_t>(row));
    // Row 1 enables from and to, row 2 enables the range, and row 0 leaves the three disabled.
    if (fromTextField) fromTextField->setEnabled(row == 1);
    if (toTextField) toTextField->setEnabled(row == 1);
    if (rangeTextField) rangeTextField->setEnabled(row == 2);
    refreshNameExamples();
}

void Pages::controlTextDidChange(const cocoa::Notification& notification) {
    auto* field = dynamic_cast<cocoa::TextField*>(notification.object);
    if (field != nullptr) {
        // Read for the range field too but not used there: a range such as "1-3,7" is stored as
        // text.
        const auto number = static_cast<std::int32_t>(field->integerValue());
        if (field == fromTextField)
            SetIntValueToCGlobal(kFromPageId, number);
        else if (field == toTextField)
            SetIntValueToCGlobal(kToPageId, number);
        else if (field == copiesTextField)
            SetIntValueToCGlobal(kCopiesId, number);
        else if (field == rangeTextField)
            G_USERPREFS().setPageRangeText(foundation::macRomanFromUtf8(field->stringValue()));
    }
    refreshNameExamples();
}

// Runs the action straight after the selection, so that row 0 is also stored and the from, to and
// range fields are disabled.
void Pages::forceAllPages() {
    if (pageTypeMatrix) pageTypeMatrix->selectCellAtRow(0);
    pageTypeMatrixAction(pageTypeMatrix);
}

void Pages::ForceAllPages() { pagesInstance().forceAllPages(); }

// The record holds the range in Mac Roman; the text field and the script both get it from here as
// UTF-8.
std::string Pages::GetPageRangeString() { return foundation::utf8FromMacRoman(G_USERPREFS().pageRangeText()); }

void Pages::refreshNameExamples() {
    CallASRoutine(handler::renameExample);
    CallASRoutine(handler::saveToFileExample);
}

}  // namespace indesign8
