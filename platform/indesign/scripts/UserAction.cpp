// A reference "UserAction": the compiled script the generation-8 InDesign
// application runs for its batch, doing what a real one does. It reaches the
// application only through the application object's methods and the class
// methods the application registers, and InDesign only through its
// scripting dictionary.
//
// The document open in InDesign goes first when flag 48 says to include
// it. Then, for each entry of the document list: name the entry (integer 14 counts
// them, 15 names one), open its document (text 17), ask the preflight
// question when the document fails preflight and the record says to ask,
// output it (save to file as PostScript, PDF or IDML into the destination
// folder, INX in place of IDML in generations 6 and 5, or print it, renamed
// at print first when asked), mark it, and stop at the next entry after
// Cancel. Simulate walks the same list and
// writes nothing.
//
// The application's methods answer texts as platform strings (UTF-8), already
// converted from the Mac Roman of the record and the name builders: they are
// used as they come, never decoded again.
//
// Fields this script gives a meaning (the record leaves them to it): flag
// 20 rename at print, flag 21 save to file, flag 43 preflight on, integer 54
// the rule for an output file that exists already (the row of the
// preferences pop-up, its divider counted: 0 replace it, 1 keep it and output
// nothing, 3 ask; 2, the divider's, stops the run as generation 9's rule
// does). Serial numbers are carried to the next run in 9 (save) or 34
// (rename) unless flag 53 restarts them.
//
// Built also for the generation-7 application (USER_ACTION_GENERATION 7):
// it reports the document open in InDesign by name and flag only
// ("StoreDocumentInfo:hasCurrentDoc:"), so the script takes that document's
// path from InDesign itself. The generation-6 one (USER_ACTION_GENERATION 6)
// reports the same way and saves its third output type as INX, InDesign's
// interchange form, where later ones save IDML. The generation-5 one
// (USER_ACTION_GENERATION 5) is generation 6's with no serial-number step
// setting: its serial numbers step by 1.
//
// Built also in misbehaving forms for tests (USER_ACTION_FAULT):
//   1 the run fails half-way (an error after the first half of the list);
//   2 the run never marks an entry;
//   3 rename at print passes a path of 1,000 bytes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "automation/User.h"
#include "cocoa/Alert.h"
#include "cocoa/RunLoop.h"
#include "foundation/MacRoman.h"
#include "foundation/Path.h"
#include "indesign/ScriptingDictionary.h"
#include "osa/ClassMethods.h"
#include "osa/ScriptModule.h"
#include "osa/ScriptText.h"

#ifndef USER_ACTION_FAULT
#define USER_ACTION_FAULT 0
#endif
#ifndef USER_ACTION_GENERATION
#define USER_ACTION_GENERATION 8
#endif

namespace {

using foundation::Value;

constexpr int kFailsHalfWay = 1;
constexpr int kNeverMarks = 2;
constexpr int kLongPath = 3;

// Identifiers of the settings the script reads.
constexpr int kFileCount = 14;
constexpr int kFileIndex = 15;
constexpr int kFileName = 16;
constexpr int kFileHfsPath = 17;
constexpr int kSaveSerialStart = 9;
constexpr int kSaveSerialStep = 56;
constexpr int kRenameSerialStart = 34;
constexpr int kRenameSerialStep = 51;
constexpr int kRenameAtPrint = 20;
constexpr int kSaveToFile = 21;
constexpr int kOutputType = 24;
constexpr int kRenamedName = 27;
constexpr int kPreflightOn = 43;
constexpr int kPreflightAction = 44;
constexpr int kPageSelection = 45;
constexpr int kFromPage = 46;
constexpr int kToPage = 47;
constexpr int kCopies = 73;
constexpr int kIncludeCurrentDocument = 48;
constexpr int kRemoveProcessed = 78;
constexpr int kRestartSerials = 53;
constexpr int kDuplicateRule = 54;

constexpr int kDuplicateSlot = 1;
constexpr int kTempFolderSlot = 3;

constexpr std::int32_t kPreflightSkip = 0;
constexpr std::int32_t kPreflightStop = 1;
constexpr std::int32_t kPreflightAsk = 4;

constexpr std::int32_t kKeepExistingFile = 1;
constexpr std::int32_t kStopAtExistingFile = 2;
constexpr std::int32_t kAskAboutExistingFile = 3;

Value app(const char* selector, const osa::Arguments& arguments = {}) {
    return osa::callClassMethod("NSApplication", selector, arguments);
}
std::int32_t intSetting(int id) {
    return static_cast<std::int32_t>(app("__GetIntValueFromCGlobal:", {id}).integerValue());
}
bool flagSetting(int id) { return app("__GetBoolValueFromCGlobal:", {id}).boolValue(); }
std::string textSetting(int id) {
    const Value v = app("__GetStringValueFromCGlobal:", {id});
    return v.isString() ? v.stringValue() : std::string();
}

bool canceled() { return osa::callBool("Print", "CheckIfPrintHasBeenCanceled"); }

// Between documents the script lets the application's events through, as a
// real one does while it waits for InDesign: one action of the user (a click
// on Cancel, say) and the work it queued.
void letEventsThrough() {
    automation::User& user = automation::User::shared();
    if (user.pendingStepCount() > 0) user.performNextStep();
    cocoa::RunLoop::current().runPending();
}

std::string posixOf(const std::string& hfsPath) {
    auto posix = foundation::posixPathFromHfsPath(hfsPath);
    if (!posix) throw indesign::ScriptError(indesign::kErrorInvalidParameter, "Invalid file path \"" + hfsPath + "\".");
    return *posix;
}

std::string pageRange() {
    switch (intSetting(kPageSelection)) {
        case 1: {
            // Appended piece by piece: "literal" + temporary trips a false
            // -Wrestrict in optimised GCC 12 builds.
            std::string range = "+";
            range += std::to_string(intSetting(kFromPage));
            range += "-+";
            range += std::to_string(intSetting(kToPage));
            return range;
        }
        case 2: return osa::callString("Pages", "GetPageRangeString");
        default: return "";
    }
}

// A name from one of the two builders; sequence and serials count from the
// entry's position in the run.
int serialStep(int stepId) { return USER_ACTION_GENERATION == 5 ? 1 : intSetting(stepId); }

// Generation 5's builders have no sample mode: the script passes the sample
// document name itself.
std::string builtName(const char* selector, const std::string& document, const std::string& range, int position,
                      int startId, int stepId, bool sample) {
    const int serial = intSetting(startId) + position * serialStep(stepId);
    const std::string name = sample && USER_ACTION_GENERATION == 5 ? std::string("[Document]") : document;
    return osa::callString("NSApplication", selector,
                           {0, name, range, position + 1, serial, serial, serial, serial, sample});
}

const char* const kSaveName =
    "__GetFileName:docName:pageRange:sequenceNumber:serial1:serial2:serial3:serial4:forSample:";
const char* const kRenameName =
    "__GetRenamedFileName:docName:pageRange:sequenceNumber:serial1:serial2:serial3:serial4:forSample:";

bool failsPreflight(indesign::DocumentId document) {
    for (const indesign::FontInfo& font : indesign::fonts(document))
        if (font.missing) return true;
    for (const indesign::LinkInfo& link : indesign::links(document))
        if (link.status == indesign::LinkStatus::missing) return true;
    return false;
}

// What to do with a document that failed preflight.
std::int32_t preflightAnswer(const std::string& documentPath) {
    const std::int32_t action = intSetting(kPreflightAction);
    if (action != kPreflightAsk) return action;
    return osa::callInt("Print", "initiateActionRequired:", {documentPath});
}

std::string temporaryFolder() {
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/Library/Caches/TemporaryItems/UserAction";
}

// Rename at print: a copy of the document in the temporary folder gets the
// rename-at-print name; the copy is what is printed. Answers the copy's path.
std::optional<std::string> renamedCopy(const std::string& documentPath, const std::string& newName) {
    namespace fs = std::filesystem;
    const fs::path folder = temporaryFolder();
    fs::create_directories(folder);
    fs::path copy = folder / foundation::lastPathComponent(documentPath);
    fs::copy_file(documentPath, copy, fs::copy_options::overwrite_existing);
    std::string slotPath = copy.string();
    if (USER_ACTION_FAULT == kLongPath)
        slotPath = folder.string() + "/" + std::string(1000 - folder.string().size() - 1, 'x');
    app("__CopyFullPathUsingFileSystemRepresentation:withValue:", {slotPath, kDuplicateSlot});
    app("__CopyFullPathUsingFileSystemRepresentation:withValue:", {folder.string(), kTempFolderSlot});
    app("__SetStringValueToCGlobal:withValue:", {kRenamedName, newName});
    if (app("__HandleRenameDuplicateFile").integerValue() != 0) return std::nullopt;
    return (folder / newName).string();
}

enum class Outcome { output, notOutput, stop };

// The output file's name in the destination folder (a path ending in "/").
// Names are built in part from texts the user typed: the name stays one
// component of that folder, "/", ":" and NUL becoming "_", and names that
// are nothing, "." or ".." output nothing.
std::optional<std::string> fileInFolder(const std::string& folder, const std::string& built) {
    const std::string name = foundation::oneComponentName(built);
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    return folder + name;
}

// What the duplicate-file rule says of an output file that exists already:
// replace it (output), keep it (notOutput) or stop the run, as the user
// answers when the rule is to ask.
Outcome existingFileRule(const std::string& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return Outcome::output;
    switch (intSetting(kDuplicateRule)) {
        case kKeepExistingFile: return Outcome::notOutput;
        case kStopAtExistingFile: return Outcome::stop;
        case kAskAboutExistingFile: {
            cocoa::Alert alert;
            alert.setAlertStyle(cocoa::AlertStyle::critical);
            alert.setMessageText("The file \"" + foundation::lastPathComponent(file) +
                                 "\" already exists in the destination folder.");
            alert.setInformativeText("");
            alert.addButtonWithTitle("Replace");
            alert.addButtonWithTitle("Keep Existing");
            alert.addButtonWithTitle("Stop Printing");
            switch (alert.runModal()) {
                case cocoa::AlertSecondButtonReturn: return Outcome::notOutput;
                case cocoa::AlertThirdButtonReturn: return Outcome::stop;
                default: return Outcome::output;
            }
        }
        default: return Outcome::output;
    }
}

// Outputs one open document: notOutput when InDesign or the rename refused
// or an existing file is kept, stop when the user stops at an existing file.
Outcome output(indesign::DocumentId document, const std::string& documentPath, const std::string& name,
               const std::string& range, int position) {
    if (flagSetting(kSaveToFile)) {
        const auto inFolder =
            fileInFolder(posixOf(osa::callString("DestinationFolder", "GetDestinationFolderHFSPath")),
                         builtName(kSaveName, name, range, position, kSaveSerialStart, kSaveSerialStep, false));
        if (!inFolder) return Outcome::notOutput;
        const std::string& file = *inFolder;
        if (const Outcome rule = existingFileRule(file); rule != Outcome::output) return rule;
        switch (intSetting(kOutputType)) {
            case 0: {
                indesign::PrintOptions options;
                options.printerPreset = indesign::printerPresetNames().at(0);
                options.pageRange = range;
                options.copies = intSetting(kCopies);
                options.postScriptFile = file;
                indesign::printDocument(document, options);
                return Outcome::output;
            }
            case 1:
                indesign::exportPdf(document, file, {indesign::pdfExportPresetNames().at(0), range});
                return Outcome::output;
            case 2:
                // The third type is IDML from generation 7 on; the older
                // applications offer InDesign's interchange form there.
                if (USER_ACTION_GENERATION <= 6)
                    indesign::exportInx(document, file);
                else
                    indesign::exportIdml(document, file);
                return Outcome::output;
            default: return Outcome::notOutput;
        }
    }
    indesign::PrintOptions options;
    options.printerPreset = indesign::printerPresetNames().at(0);
    options.pageRange = range;
    options.copies = intSetting(kCopies);
    if (!flagSetting(kRenameAtPrint)) {
        indesign::printDocument(document, options);
        return Outcome::output;
    }
    const std::string newName =
        builtName(kRenameName, name, range, position, kRenameSerialStart, kRenameSerialStep, false);
    const auto copy = renamedCopy(documentPath, newName);
    if (!copy) return Outcome::notOutput;
    const indesign::DocumentId renamed = indesign::openDocument(*copy, false);
    indesign::printDocument(renamed, options);
    indesign::closeDocument(renamed);
    return Outcome::output;
}

// Preflight and output of one open document.
Outcome processDocument(indesign::DocumentId document, const std::string& path, const std::string& name, int position) {
    try {
        std::int32_t answer = 3;
        if (flagSetting(kPreflightOn) && failsPreflight(document)) answer = preflightAnswer(path);
        if (answer == kPreflightStop) return Outcome::stop;
        if (answer == kPreflightSkip) return Outcome::notOutput;
        return output(document, path, name, pageRange(), position);
    } catch (const indesign::ScriptError&) {
        return Outcome::notOutput;  // InDesign refused this document
    }
}

// The document open in InDesign, when the record says to include it: it is
// output first, and stays open.
Outcome processCurrentDocument(int& position) {
    if (!flagSetting(kIncludeCurrentDocument)) return Outcome::notOutput;
    const auto active = indesign::activeDocument();
    const std::string hfsPath = USER_ACTION_GENERATION >= 8 ? osa::callString("Window", "GetDocumentHFSPath")
                                : active                    ? indesign::documentProperties(*active).hfsPath
                                                            : std::string();
    if (hfsPath.empty() || !active) return Outcome::notOutput;
    const auto path = foundation::posixPathFromHfsPath(hfsPath);
    if (!path) return Outcome::notOutput;
    return processDocument(*active, *path, osa::callString("Window", "GetDocumentName"), position++);
}

bool printbuttonsaction(std::int32_t print, std::int32_t second) {
    indesign::beginHandler("printbuttonsaction", print, second);
    osa::callClassMethod("Print", "InitPrintGlobals");
    osa::callClassMethod("SourceDocuments", "ClearAllSuccessfullyProcessedFlags");
    const std::int32_t count = intSetting(kFileCount);
    int position = 0;
    bool stopped = print != 0 && processCurrentDocument(position) == Outcome::stop;
    for (std::int32_t i = 0; i < count && !stopped; ++i) {
        if (i > 0) letEventsThrough();
        if (canceled()) break;
        if (USER_ACTION_FAULT == kFailsHalfWay && i == count / 2) throw osa::ScriptError("The run broke off half-way.");
        app("__SetIntValueToCGlobal:withValue:", {kFileIndex, i});
        const std::string name = textSetting(kFileName);
        if (print == 0) {
            // A simulation only composes the names.
            builtName(kSaveName, name, pageRange(), position++, kSaveSerialStart, kSaveSerialStep, false);
            continue;
        }
        Outcome outcome = Outcome::notOutput;
        try {
            // An entry whose file went away since it was listed has no path:
            // it is passed over like a document InDesign cannot open.
            const std::string path = posixOf(textSetting(kFileHfsPath));
            const indesign::DocumentId document = indesign::openDocument(path, false);
            outcome = processDocument(document, path, name, position++);
            indesign::closeDocument(document);
        } catch (const indesign::ScriptError&) {
            outcome = Outcome::notOutput;  // it could not be found or opened
        }
        stopped = outcome == Outcome::stop;
        if (outcome == Outcome::output && USER_ACTION_FAULT != kNeverMarks)
            osa::callClassMethod("SourceDocuments", "MarkCurrentFileAsSuccessfullyProcessed");
    }
    // Unless the serial numbers restart at every run, the next run starts one
    // step after the last number this one gave, so it never names a file of
    // this run again.
    if (print != 0 && !flagSetting(kRestartSerials)) {
        if (flagSetting(kSaveToFile))
            app("__SetIntValueToCGlobal:withValue:",
                {kSaveSerialStart, intSetting(kSaveSerialStart) + position * serialStep(kSaveSerialStep)});
        else if (flagSetting(kRenameAtPrint))
            app("__SetIntValueToCGlobal:withValue:",
                {kRenameSerialStart, intSetting(kRenameSerialStart) + position * serialStep(kRenameSerialStep)});
    }
    if (flagSetting(kRemoveProcessed)) osa::callClassMethod("SourceDocuments", "RemoveMarkedSuccessfulFilesFromList");
    if (std::filesystem::exists(temporaryFolder())) {
        app("__CopyFullPathUsingFileSystemRepresentation:withValue:", {temporaryFolder(), kTempFolderSlot});
        app("__HandleDeleteTempFolder");
    }
    app("__SavePreferences");
    return true;
}

bool checkvaliddocumentandindesignversion(std::int32_t first, std::int32_t second) {
    indesign::beginHandler("checkvaliddocumentandindesignversion", first, second);
    return true;
}

bool loadindesigndocumentglobals(std::int32_t first, std::int32_t second) {
    indesign::beginHandler("loadindesigndocumentglobals", first, second);
    const Value running = osa::callClassMethod("Window", "GetCurrentInDesignAppPath");
    const auto active = running.isString() ? indesign::activeDocument() : std::nullopt;
    const indesign::DocumentProperties front =
        active ? indesign::documentProperties(*active) : indesign::DocumentProperties{};
    if (USER_ACTION_GENERATION >= 8)
        osa::callClassMethod("Window", "StoreDocumentInfo:hasCurrentDoc:withDocumentHFSPath:",
                             {front.name, active.has_value(), front.hfsPath});
    else
        osa::callClassMethod("Window", "StoreDocumentInfo:hasCurrentDoc:", {front.name, active.has_value()});
    return true;
}

// Shows a text in a field of one of the window's boxes, as the script
// addresses the application's window: by the names of its window, box and
// field. Script text is Mac Roman, so the text is converted once on its way
// in.
void showInField(const char* box, const char* field, const std::string& text) {
    std::string quoted;
    for (char c : foundation::macRomanFromUtf8(text)) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    // Generations 6 and 5 name their window as their window script does.
    const char* const window = USER_ACTION_GENERATION <= 6 ? "Main" : "mainWindow";
    osa::runScriptText("tell window \"" + std::string(window) + "\"\ntell box \"" + std::string(box) +
                       "\"\nset contents of text field \"" + field + "\" to \"" + quoted + "\"\nend tell\nend tell");
}

// The example fields show a sample name, as the script composes it.
bool callsetrenamefilenameexamplefield(std::int32_t first, std::int32_t second) {
    indesign::beginHandler("callsetrenamefilenameexamplefield", first, second);
    showInField("renameAtPrintBox", "renameExampleTextField",
                builtName(kRenameName, "", pageRange(), 0, kRenameSerialStart, kRenameSerialStep, true));
    return true;
}

bool callsetfilenameexamplefield(std::int32_t first, std::int32_t second) {
    indesign::beginHandler("callsetfilenameexamplefield", first, second);
    showInField("saveToFileBox", "saveExampleTextField",
                builtName(kSaveName, "", pageRange(), 0, kSaveSerialStart, kSaveSerialStep, true));
    return true;
}

const osa::HandlerEntry handlers[] = {
    {"checkvaliddocumentandindesignversion", checkvaliddocumentandindesignversion},
    {"loadindesigndocumentglobals", loadindesigndocumentglobals},
    {"printbuttonsaction", printbuttonsaction},
    {"callsetrenamefilenameexamplefield", callsetrenamefilenameexamplefield},
    {"callsetfilenameexamplefield", callsetfilenameexamplefield},
};

}  // namespace

OSA_SCRIPT_HANDLERS(handlers)
