/*
 * Registers the functions a script can call by class and method name, and converts between its
 * loosely typed values and C++ types. An entry reads its arguments by position, calls a static
 * method or a panel instance and wraps the result in a Value; entries with nothing to return go
 * through storing. Arguments of the wrong type turn into an empty text or false instead of an
 * error. The index of the file being processed and the destination folder globals are read at call
 * time, so the answers follow the current run.
 */
#include "indesign8/AppClassMethods.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/LotvaneGlobals.h"
#include "engine/LotvaneSourceDocuments.h"
#include "foundation/Path.h"
#include "foundation/Value.h"
#include "indesign8/CGlobals.h"
#include "indesign8/Pages.h"
#include "indesign8/Print.h"
#include "indesign8/Window.h"
#include "osa/ClassMethods.h"

namespace indesign8 {
namespace {

using foundation::Value;
using osa::Arguments;

std::string textOf(const Value& value) { return value.isString() ? value.stringValue() : std::string(); }

// Takes a boolean, or an integer where 0 is false and 1 or -1 is true. A string such as "true" is
// neither and gives false.
bool flagOf(const Value& value) {
    if (value.isBool()) return value.boolValue();
    return value.isInteger() && value.integerValue() != 0;
}

// A method without a result.
osa::ClassMethod storing(std::function<void(const Arguments&)> work) {
    // The work is moved into the returned lambda, because the registered method outlives this
    // call.
    return [work = std::move(work)](const Arguments& arguments) {
        work(arguments);
        return Value();
    };
}

// The entry the script says it is processing, when it names one of the list.
std::optional<long> processedEntry() {
    const std::int32_t index = G_FILEBEINGPROCESSED_INDEX();
    // The index is zero-based: with a list of 3 entries, 0 to 2 pass, while -1 and 3 give no
    // entry.
    if (index < 0 || static_cast<std::size_t>(index) >= engine::LotvaneGlobals::fileList().size())
        return std::nullopt;
    return index;
}

// The destination folder as an HFS path ending with ":", "" when none is
// chosen.
std::string destinationFolderHfsPath() {
    if (!engine::GlobalsAccess::boolGlobal("destFolderSpecified")) return {};
    const auto hfs = foundation::hfsPathFromPosixPath(engine::GlobalsAccess::stringGlobal("destFolderPath"));
    // A path without an HFS form gives the same empty text as no folder at all.
    if (!hfs) return {};
    // The colon is added only where it is missing, so a file name can follow directly: "Disk:Out"
    // becomes "Disk:Out:", and "Disk:" stays as it is.
    return hfs->ends_with(':') ? *hfs : *hfs + ":";
}

}  // namespace

// The colons in a name match the arguments its lambda reads: three for StoreDocumentInfo, none for
// GetDocumentName.
void registerApplicationClassMethods() {
    osa::registerClassMethod("Window", "StoreDocumentInfo:hasCurrentDoc:withDocumentHFSPath:",
                             storing([](const Arguments& a) {
                                 Window::StoreDocumentInfo(textOf(a[0]), flagOf(a[1]), textOf(a[2]));
                             }));
    osa::registerClassMethod("Window", "GetDocumentName",
                             [](const Arguments&) { return Value(Window::documentStatus().name); });
    osa::registerClassMethod("Window", "GetDocumentHFSPath",
                             [](const Arguments&) { return Value(Window::documentStatus().hfsPath); });
    osa::registerClassMethod("Window", "GetCurrentInDesignAppPath", [](const Arguments&) {
        // Without a path the result is an empty Value, not an empty string.
        const auto path = Window::GetCurrentInDesignAppPath();
        return path ? Value(*path) : Value();
    });

    osa::registerClassMethod("Print", "InitPrintGlobals", storing([](const Arguments&) { Print::InitPrintGlobals(); }));
    osa::registerClassMethod("Print", "CheckIfPrintHasBeenCanceled",
                             [](const Arguments&) { return Value(Print::CheckIfPrintHasBeenCanceled()); });
    osa::registerClassMethod("Print", "initiateActionRequired:", [](const Arguments& a) {
        return Value(static_cast<int>(Print::initiateActionRequired(textOf(a[0]))));
    });

    osa::registerClassMethod("Pages", "GetPageRangeString",
                             [](const Arguments&) { return Value(Pages::GetPageRangeString()); });
    osa::registerClassMethod("Pages", "ForceAllPages", storing([](const Arguments&) { Pages::ForceAllPages(); }));

    osa::registerClassMethod("SourceDocuments", "ClearAllSuccessfullyProcessedFlags",
                             storing([](const Arguments&) {
                                 engine::LotvaneSourceDocuments::sourceDocumentsInstance().clearAllSuccessfullyProcessedFlags();
                             }));
    osa::registerClassMethod("SourceDocuments", "MarkCurrentFileAsSuccessfullyProcessed",
                             storing([](const Arguments&) {
                                 // An index outside the list is dropped silently, so no entry is
                                 // marked by mistake.
                                 if (auto entry = processedEntry())
                                     engine::LotvaneSourceDocuments::sourceDocumentsInstance().markCurrentFileAsSuccessfullyProcessed(*entry);
                             }));
    osa::registerClassMethod("DestinationFolder", "GetDestinationFolderHFSPath",
                             [](const Arguments&) { return Value(destinationFolderHfsPath()); });
    osa::registerClassMethod("SourceDocuments", "RemoveMarkedSuccessfulFilesFromList",
                             storing([](const Arguments&) {
                                 engine::LotvaneSourceDocuments::sourceDocumentsInstance().removeMarkedSuccessfulFilesFromList();
                             }));
}

}  // namespace indesign8
