// The compiled script "InDesignExport": every piece of InDesign work the
// application needs, one handler each. A handler reads what it needs from the
// application through its script-callable class methods, tells InDesign what
// to do through InDesign's scripting dictionary, and answers through the
// class methods again.
//
// Two kinds of handler:
// - record handlers end by setting the return record: 0 and "" (or a text
//   result) on success, InDesign's error number and message when InDesign
//   refused;
// - the others store what they found; when InDesign refuses they store
//   "nothing known" and end with the error, so the call answers NO.
// The preflight checks are both: they store what they found, and when
// InDesign refuses they store "nothing known" and leave its error in the
// record, so the application can tell InDesign quitting from a check that
// merely failed. Every handler answers YES when it ran to its end.

#include "foundation/Path.h"
#include "indesign/ScriptingDictionary.h"
#include "osa/ClassMethods.h"
#include "osa/ScriptModule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using foundation::Value;
using indesign::ScriptError;

// ---- the application's class methods ----

void setRecord(std::int32_t code, const std::string& message) {
    osa::callClassMethod("Print", "SetReturnRecord:message:", {code, message});
}

void tell(const char* className, const char* selector, const osa::Arguments& arguments = {}) {
    osa::callClassMethod(className, selector, arguments);
}

std::string askText(const char* className, const char* selector) { return osa::callString(className, selector); }

std::int32_t askInt(const char* className, const char* selector) { return osa::callInt(className, selector); }

Value textsOrNil(const std::optional<std::vector<std::string>>& texts) {
    return texts ? osa::textList(*texts) : Value();
}

// The document the run opened; 0 when it opened none.
indesign::DocumentId documentOpenedByRun() { return askInt("Print", "GetDocumentID"); }

// The document being output: the one the run opened, else the user's front
// document (the current document leads a run without being opened by it).
indesign::DocumentId documentBeingOutput() {
    const indesign::DocumentId opened = documentOpenedByRun();
    if (opened != 0) return opened;
    return indesign::activeDocument().value_or(0);
}

// An HFS path from the application as the POSIX path InDesign takes.
std::string posixPathOf(const std::string& hfsPath) {
    std::optional<std::string> posix = foundation::posixPathFromHfsPath(hfsPath);
    if (!posix) throw ScriptError(indesign::kErrorInvalidParameter, "Invalid file path \"" + hfsPath + "\".");
    return *posix;
}

// The output file: the destination folder's HFS path (ending with ":")
// followed by the composed file name.
std::string outputFilePath() {
    return posixPathOf(askText("DestinationFolder", "GetDestinationFolderHFSPath") +
                       askText("Print", "GetSaveToFileComposedFileName"));
}

std::string selectedPageRange() {
    return askInt("Print", "IsPrintingAllPages") == 1 ? std::string() : askText("Print", "GetPageRangeString");
}

// "6pt", "4.5pt".
std::string pointsText(double points) {
    std::ostringstream out;
    out << std::round(points * 100.0) / 100.0 << "pt";
    return out.str();
}

// ---- state handlers ----

void ismodaldialogopen(std::int32_t, std::int32_t) { tell("Window", "StoreModalState:", {indesign::modalState()}); }
void noModalDialogKnown() { tell("Window", "StoreModalState:", {false}); }

void getnumberofdocuments(std::int32_t, std::int32_t) {
    tell("Window", "StoreNumberOfDocuments:", {indesign::documentCount()});
}
void noDocumentsKnown() { tell("Window", "StoreNumberOfDocuments:", {0}); }

void storeFrontDocument(const std::optional<indesign::DocumentProperties>& front) {
    const char* selector = "StoreDocumentInfo:hasCurrentDoc:withDocumentHFSPath:pageCount:";
    if (!front) {
        tell("Window", selector, {"", false, "", 0});
        return;
    }
    tell("Window", selector,
         {front->name, true, front->saved ? front->hfsPath : std::string("<<Unsaved>>"), front->pageCount});
}

void loadindesigndocumentglobals(std::int32_t, std::int32_t) {
    std::optional<indesign::DocumentProperties> front;
    if (auto id = indesign::activeDocument()) front = indesign::documentProperties(*id);
    auto pdfPresets = indesign::pdfExportPresetNames();
    auto printerPresets = indesign::printerPresetNames();
    storeFrontDocument(front);
    tell("Pages", "LoadPDFPresetsPopUp:", {osa::textList(pdfPresets)});
    tell("Pages", "LoadPrinterPresetsPopUp:", {osa::textList(printerPresets)});
}
void noFrontDocumentKnown() {
    storeFrontDocument(std::nullopt);
    tell("Pages", "LoadPDFPresetsPopUp:", {textsOrNil(std::nullopt)});
    tell("Pages", "LoadPrinterPresetsPopUp:", {textsOrNil(std::nullopt)});
}

// The preset index is 0-based, as the pop-up counts.
void getprinternamestring(std::int32_t presetIndex, std::int32_t) {
    tell("Pages", "StorePrinterNameString:", {indesign::printerPresetAt(presetIndex).printer});
}
void noPrinterKnown() { tell("Pages", "StorePrinterNameString:", {Value()}); }

void setuserinteractiontonever(std::int32_t, std::int32_t) {
    indesign::setUserInteractionLevel(indesign::UserInteractionLevel::neverInteract);
}

void setuserinteractiontointeractwithall(std::int32_t, std::int32_t) {
    indesign::setUserInteractionLevel(indesign::UserInteractionLevel::interactWithAll);
}

void loadbatchdocumentglobals(std::int32_t, std::int32_t) {
    const indesign::DocumentProperties doc = indesign::documentProperties(documentBeingOutput());
    tell("Print", "StoreBatchDocumentGlobals:pageCount:", {doc.name, doc.pageCount});
}
void noBatchDocumentKnown() { tell("Print", "StoreBatchDocumentGlobals:pageCount:", {"", 0}); }

// Closes only what the run opened.
void closedocument(std::int32_t, std::int32_t) {
    const indesign::DocumentId id = documentOpenedByRun();
    if (id == 0) return;
    tell("Print", "StoreDocumentID:", {0});
    indesign::closeDocument(id);
}

void removecustomslugfromdocument(std::int32_t, std::int32_t) { indesign::removeSlugTexts(documentBeingOutput()); }

void checkformissingfonts(std::int32_t, std::int32_t) {
    std::vector<std::string> missing;
    for (const indesign::FontInfo& font : indesign::fonts(documentBeingOutput()))
        if (font.missing) missing.push_back(font.name);
    tell("Print", "StoreMissingFonts:", {osa::textList(missing)});
}
void noFontsKnown() { tell("Print", "StoreMissingFonts:", {osa::textList({})}); }

// The code is the count; InDesign's error takes its place when it refuses.
void checkfortextoverflows(std::int32_t, std::int32_t) {
    const auto frames = indesign::textFrames(documentBeingOutput());
    const auto overflowing = std::count_if(frames.begin(), frames.end(), [](const auto& f) { return f.overflows; });
    setRecord(static_cast<std::int32_t>(overflowing), "");
}

// First: 1 to bring modified links up to date first; second: the lowest
// resolution in dpi that is not low.
void checkimages(std::int32_t updateModified, std::int32_t minimumDpi) {
    const indesign::DocumentId id = documentBeingOutput();
    std::vector<indesign::LinkInfo> links = indesign::links(id);
    if (updateModified == 1) {
        for (std::size_t i = 0; i < links.size(); ++i)
            if (links[i].status == indesign::LinkStatus::modified) indesign::updateLink(id, static_cast<int>(i));
        links = indesign::links(id);
    }
    std::vector<std::string> nonprinting, rgb, missing, modified, lowRes;
    for (const indesign::LinkInfo& link : links) {
        if (link.nonprinting) nonprinting.push_back(link.name);
        if (link.colorSpace == "RGB") rgb.push_back(link.name);
        if (link.status == indesign::LinkStatus::missing) missing.push_back(link.name);
        if (link.status == indesign::LinkStatus::modified) modified.push_back(link.name);
        if (link.effectivePpi > 0 && link.effectivePpi < minimumDpi) lowRes.push_back(link.name);
    }
    tell("Print", "StoreGraphicsWithSuppression:", {osa::textList(nonprinting)});
    tell("Print", "StoreGraphicsWithRGB:", {osa::textList(rgb)});
    tell("Print", "StoreMissingGraphics:", {osa::textList(missing)});
    tell("Print", "StoreModifiedGraphics:", {osa::textList(modified)});
    tell("Print", "StoreLowResGraphics:", {osa::textList(lowRes)});
}
void noImagesKnown() {
    for (const char* selector : {"StoreGraphicsWithSuppression:", "StoreGraphicsWithRGB:", "StoreMissingGraphics:",
                                 "StoreModifiedGraphics:", "StoreLowResGraphics:"})
        tell("Print", selector, {osa::textList({})});
}

// ---- record handlers ----

void presethaspostscriptsetup(std::int32_t, std::int32_t) {
    const indesign::PrinterPreset preset = indesign::printerPreset(askText("Print", "GetPrinterPreset"));
    setRecord(preset.printsToPostScriptFile ? 1 : 0, "");
}

// Opens a file as the document being output; a failed open leaves none.
void openAsDocumentBeingOutput(const std::string& path) {
    tell("Print", "StoreDocumentID:", {0});
    const indesign::DocumentId id = indesign::openDocument(path);
    tell("Print", "StoreDocumentID:", {id});
    setRecord(0, "");
}

// A document the user already has open is output as it is and left open:
// the run keeps no id of it, so closing forgets nothing and closes nothing
// (the document, brought to the front, is the one being output).
void openonedocument(std::int32_t, std::int32_t) {
    const std::string path = askText("Print", "GetCurrentBatchDocumentPath");
    for (const indesign::DocumentId id : indesign::documents()) {
        if (path.empty() || indesign::documentProperties(id).filePath != path) continue;
        tell("Print", "StoreDocumentID:", {0});
        indesign::openDocument(path);
        setRecord(0, "The document was already open.");
        return;
    }
    openAsDocumentBeingOutput(path);
}

void openduplicatedocument(std::int32_t, std::int32_t) {
    const Value path = osa::callOptionalString("Print", "GetDuplicateDocumentPath");
    if (path.isNull()) throw ScriptError(indesign::kErrorFileNotFound, "There is no renamed copy to open.");
    openAsDocumentBeingOutput(path.stringValue());
}

void packagedocument(std::int32_t, std::int32_t) {
    const std::string folder = askText("Print", "GetHFSTempFolder");
    if (folder.empty()) throw ScriptError(indesign::kErrorFileNotFound, "The package folder is missing.");
    indesign::packageDocument(documentBeingOutput(), posixPathOf(folder));
    setRecord(0, "");
}

// Asks the application for each page's slug text; the application may run
// other handlers of this script meanwhile, so the record is set last.
void addcustomslugtodocument(std::int32_t slugPosition, std::int32_t) {
    const indesign::DocumentId id = documentBeingOutput();
    const int pages = indesign::documentProperties(id).pageCount;
    for (int page = 1; page <= pages; ++page) {
        tell("LotvaneCustomSlug", "StorePageNumber:", {page});
        indesign::placeSlugText(id, page, askText("LotvaneCustomSlug", "GetCustomSlugString"), slugPosition);
    }
    setRecord(0, "");
}

void printtoprinter(std::int32_t, std::int32_t) {
    indesign::PrintOptions options;
    options.printerPreset = askText("Print", "GetPrinterPreset");
    options.pageRange = selectedPageRange();
    options.copies = std::clamp(askInt("Print", "GetNumberOfPages"), 1, 9999);
    indesign::printDocument(documentBeingOutput(), options);
    setRecord(0, "");
}

void printtopdf(std::int32_t, std::int32_t) {
    indesign::PdfExportOptions options;
    options.pdfExportPreset = askText("Print", "GetPDFPreset");
    options.pageRange = selectedPageRange();
    indesign::exportPdf(documentBeingOutput(), outputFilePath(), options);
    setRecord(0, "");
}

void printtopostscript(std::int32_t, std::int32_t) {
    indesign::PrintOptions options;
    options.printerPreset = askText("Print", "GetPrinterPreset");
    options.pageRange = selectedPageRange();
    options.postScriptFile = outputFilePath();
    indesign::printDocument(documentBeingOutput(), options);
    setRecord(0, "");
}

void printtoidml(std::int32_t, std::int32_t) {
    indesign::exportIdml(documentBeingOutput(), outputFilePath());
    setRecord(0, "");
}

// The page is absolute and 1-based.
void getfullpagenameextended(std::int32_t page, std::int32_t) {
    setRecord(0, indesign::pageName(documentBeingOutput(), page));
}

// The print settings of the output: the PDF preset's when saving PDF, else
// the print preset's.
void getprintinfoslug(std::int32_t savingPdf, std::int32_t) {
    double bleed = 0;
    int scale = 100;
    if (savingPdf == 1) {
        bleed = indesign::pdfExportPreset(askText("Print", "GetPDFPreset")).bleedPoints;
    } else {
        const indesign::PrinterPreset preset = indesign::printerPreset(askText("Print", "GetPrinterPreset"));
        bleed = preset.bleedPoints;
        scale = preset.scalePercent;
    }
    setRecord(0, "Pos Emu Up Bleed " + pointsText(bleed) + " Scale " + std::to_string(scale) + "%");
}

// ---- the table ----

using Body = void (*)(std::int32_t, std::int32_t);

struct Definition {
    const char* name;
    Body body;
    bool record;             // InDesign's errors become the record
    void (*nothingKnown)();  // what a handler stores when InDesign refuses
};

constexpr Definition kDefinitions[] = {
    {"ismodaldialogopen", ismodaldialogopen, false, noModalDialogKnown},
    {"getnumberofdocuments", getnumberofdocuments, false, noDocumentsKnown},
    {"loadindesigndocumentglobals", loadindesigndocumentglobals, false, noFrontDocumentKnown},
    {"getprinternamestring", getprinternamestring, false, noPrinterKnown},
    {"presethaspostscriptsetup", presethaspostscriptsetup, true, nullptr},
    {"setuserinteractiontonever", setuserinteractiontonever, false, nullptr},
    {"setuserinteractiontointeractwithall", setuserinteractiontointeractwithall, false, nullptr},
    {"openonedocument", openonedocument, true, nullptr},
    {"loadbatchdocumentglobals", loadbatchdocumentglobals, false, noBatchDocumentKnown},
    {"closedocument", closedocument, false, nullptr},
    {"packagedocument", packagedocument, true, nullptr},
    {"openduplicatedocument", openduplicatedocument, true, nullptr},
    {"addcustomslugtodocument", addcustomslugtodocument, true, nullptr},
    {"removecustomslugfromdocument", removecustomslugfromdocument, false, nullptr},
    {"printtoprinter", printtoprinter, true, nullptr},
    {"printtopdf", printtopdf, true, nullptr},
    {"printtopostscript", printtopostscript, true, nullptr},
    {"printtoidml", printtoidml, true, nullptr},
    {"checkformissingfonts", checkformissingfonts, true, noFontsKnown},
    {"checkfortextoverflows", checkfortextoverflows, true, nullptr},
    {"checkimages", checkimages, true, noImagesKnown},
    {"getfullpagenameextended", getfullpagenameextended, true, nullptr},
    {"getprintinfoslug", getprintinfoslug, true, nullptr},
};

bool run(const Definition& d, std::int32_t first, std::int32_t second) {
    try {
        indesign::beginHandler(d.name, first, second);
        d.body(first, second);
    } catch (const ScriptError& e) {
        if (d.nothingKnown) d.nothingKnown();
        if (!d.record) throw;
        setRecord(e.number(), e.what());
    }
    return true;
}

template <std::size_t I>
bool handler(std::int32_t first, std::int32_t second) {
    return run(kDefinitions[I], first, second);
}

template <std::size_t... I>
constexpr std::array<osa::HandlerEntry, sizeof...(I)> entries(std::index_sequence<I...>) {
    return {{{kDefinitions[I].name, handler<I>}...}};
}

constexpr auto kHandlers = entries(std::make_index_sequence<std::size(kDefinitions)>{});

}  // namespace

OSA_SCRIPT_HANDLERS(kHandlers)
