/*
 * Gives the window scripts their list routines, each a lambda that turns script arguments into
 * calls on the record's document list. The remove and move routines first ask listRefusesEdits,
 * then edit, then call listChanged, which refreshes the script window's list and its buttons. The
 * selection queries only read and answer an index.
 */
#include "indesign7/ScriptWindowMethods.h"

#include "cocoa/Application.h"
#include "indesign7/Generation7.h"
#include "indesign7/SourceDocuments.h"
#include "indesign7/WindowScript.h"
#include "indesign8/CGlobals.h"
#include "indesign8/Generation.h"
#include "indesign8/PrefsFile.h"
#include "indesign8/ScriptCategory.h"
#include "indesign8/ScriptWindowList.h"

namespace indesign7 {
namespace {

using foundation::Value;
using osa::Arguments;
constexpr int kSortOrderId = 19;

// A missing or non-numeric argument becomes -1, the same number the selection queries answer when
// there is no entry.
std::int32_t intArgument(const Arguments& arguments, std::size_t index) {
    return index < arguments.size() && arguments[index].isNumber() ? arguments[index].intValue() : -1;
}

// A selector that ends in a colon takes an argument, and its body reads arguments[0]; the others
// ignore what they are given.
void method(const char* selector, osa::ClassMethod body) {
    indesign8::registerCategoryMethod("NSApplication", selector, std::move(body));
}

void setButtonStatus() {
    const mylib::DocumentList list = documentList();
    indesign8::SetButtonStatus(indesign8::listButtonStates(list, indesign8::GetIntValueFromCGlobal(kSortOrderId)),
                               indesign8::activeGeneration().number == 6);
}

// A list change the scripts asked for: the window script's list shows it
// again, and the buttons follow.
void listChanged() {
    ForceSelectionChangedOnList();
    setButtonStatus();
}

// Apart from a refusal, each outcome ends in listChanged, even when no row moved.
void move(bool down) {
    if (listRefusesEdits()) return;
    mylib::DocumentList list = documentList();
    switch (indesign8::moveSelectedEntries(list, down)) {
        // Rows moved by hand no longer follow a sort, so the order goes back to 0. After a
        // descending sort (2), a move gives 0, and the next header click sorts ascending (1)
        // again.
        case indesign8::MoveResult::moved: indesign8::SetIntValueToCGlobal(kSortOrderId, 0); break;
        case indesign8::MoveResult::pastTheEnd: cocoa::Application::shared().beep(); break;
        case indesign8::MoveResult::nothingSelected: break;
    }
    listChanged();
}

}  // namespace

// The generation must be in force before this runs: its number is read here, at registration, to
// decide about Remove All, and not again when a script calls.
void installScriptWindowMethods() {
    method("__TransferVariablesToUserPrefs", [](const Arguments&) {
        indesign8::TransferVariablesToUserPrefs();
        return Value();
    });
    // Only the buttons are refreshed. listChanged would also touch the trigger button and so run
    // the script's selection handler once more. An argument that is not text is passed on as empty
    // text.
    method("__HandleListSelectionChanged:", [](const Arguments& arguments) {
        mylib::DocumentList list = documentList();
        const bool text = !arguments.empty() && arguments[0].isString();
        indesign8::selectListedRows(list, text ? arguments[0].stringValue() : std::string());
        // The list shows the user's selection already.
        setButtonStatus();
        return Value();
    });
    method("__GetListFirstSelectionExtended", [](const Arguments&) {
        return Value(static_cast<std::int64_t>(indesign8::firstSelectedEntry(documentList())));
    });
    method("__GetListNextSelectionExtended:", [](const Arguments& arguments) {
        return Value(
            static_cast<std::int64_t>(indesign8::nextSelectedEntry(documentList(), intArgument(arguments, 0))));
    });
    method("__HandleClickOnColumnHeader", [](const Arguments&) {
        HandleClickOnColumnHeader();
        listChanged();
        return Value();
    });
    method("__HandleClickOnRemoveButton", [](const Arguments&) {
        if (listRefusesEdits()) return Value();
        // The local list works on the record itself, so no step writes it back after the removal.
        mylib::DocumentList list = documentList();
        indesign8::removeSelectedEntries(list);
        listChanged();
        return Value();
    });
    // Generation 5's list has no Remove All.
    if (indesign8::activeGeneration().number == 6) {
        method("__HandleClickOnRemoveAllButton", [](const Arguments&) {
            if (listRefusesEdits()) return Value();
            mylib::DocumentList list = documentList();
            list.removeAll();
            listChanged();
            return Value();
        });
    }
    method("__MoveRowsDown", [](const Arguments&) {
        move(true);
        return Value();
    });
    method("__MoveRowsUp", [](const Arguments&) {
        move(false);
        return Value();
    });
    method("__SetButtonStatus", [](const Arguments&) {
        setButtonStatus();
        return Value();
    });
}

}  // namespace indesign7
