#pragma once
// The scripting dictionary of the simulated InDesign: what a compiled script
// sees of the application when it tells InDesign to do something. It is the
// one header of platform/indesign that product code (a compiled script) may
// include; it needs nothing but the standard library.
//
// Contract of every call:
// - Main thread only. Calls act on the running InDesign (the earliest
//   launched copy still running) and return when InDesign has done the work.
// - Failures are thrown as ScriptError, the error number and text InDesign
//   answers to a script (a script's "on error number n"):
//     * no InDesign running: kErrorConnectionInvalid (-609);
//     * InDesign shows a modal dialog: kErrorModalDialogOpen (30486), for
//       every call except version(), modalState() and beginHandler();
//     * a document id that is not (or no longer) open: kErrorObjectInvalid;
//     * a bad argument (unknown preset, page out of range, bad page range):
//       kErrorInvalidParameter;
//     * a file that cannot be opened or written: the numbers below.
//   A failed call changes nothing in InDesign and writes no partial file.
// - Everything returned is the caller's own copy.
// - Paths are POSIX paths unless a name says HFS.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace indesign {

// ---- Errors ----

// An error that InDesign answers to a script: the AppleScript error number
// and its message (what()).
class ScriptError : public std::runtime_error {
public:
    ScriptError(int number, const std::string& message);
    ~ScriptError() override;
    int number() const noexcept { return number_; }

private:
    int number_;
};

// The script itself broke (not an error InDesign answered): a script does
// not catch it, so the handler call ends without a result. Thrown by
// beginHandler() when a scenario asks for it.
class ScriptFailure : public std::runtime_error {
public:
    explicit ScriptFailure(const std::string& message);
    ~ScriptFailure() override;
};

inline constexpr int kErrorUserCanceled = -128;
inline constexpr int kErrorConnectionInvalid = -609;
inline constexpr int kErrorFileNotFound = -43;
inline constexpr int kErrorObjectInvalid = 45;
inline constexpr int kErrorInvalidParameter = 30477;
inline constexpr int kErrorModalDialogOpen = 30486;
// A file that is not an InDesign document, or one whose content is broken.
inline constexpr int kErrorCannotOpenDocument = 29446;
// Output (PDF, PostScript, IDML, print spool, package) could not be written.
inline constexpr int kErrorCannotWriteFile = 30614;

// ---- Handlers ----

// Marks the start of a script handler (its name and its two integers) for
// the record of calls a scenario reads. Throws the failure a scenario set
// for that handler: a ScriptError (number and message, to be answered as
// the handler's error), a ScriptFailure (the script breaks), or, when
// InDesign is set to quit during it, ScriptError(-609) after InDesign has
// quit. Never blocked by a modal dialog or a missing InDesign.
void beginHandler(const std::string& handlerName, int first, int second);

// ---- The application ----

// The running InDesign's version ("11.0.1"); throws -609 when none runs.
std::string version();
// Whether InDesign shows a modal dialog or alert now.
bool modalState();

enum class UserInteractionLevel { interactWithAll, interactWithAlerts, neverInteract };
UserInteractionLevel userInteractionLevel();
void setUserInteractionLevel(UserInteractionLevel level);

// Open documents are known by an id that stays the same while the document
// is open and is never reused while InDesign runs.
using DocumentId = int;

int documentCount();
// Front to back.
std::vector<DocumentId> documents();
// The front document; nothing when no document is open.
std::optional<DocumentId> activeDocument();

// Preset names, in InDesign's order.
std::vector<std::string> pdfExportPresetNames();
std::vector<std::string> printerPresetNames();

// The printer name of a preset that prints to a PostScript file.
inline constexpr const char* kPostScriptFilePrinter = "PostScript File";

struct PrinterPreset {
    std::string name;
    std::string printer;          // a printer's name, or kPostScriptFilePrinter
    bool printsToPostScriptFile;  // printer == kPostScriptFilePrinter
    int scalePercent;             // 1 to 1000
    double bleedPoints;           // bleed on every side
    bool pageInformationMarks;    // whether the slug area carries InDesign's own page information
};
// By name, or by 0-based index in printerPresetNames(); kErrorInvalidParameter
// when there is none.
PrinterPreset printerPreset(const std::string& name);
PrinterPreset printerPresetAt(int index);

struct PdfExportPreset {
    std::string name;
    std::string compatibility;  // "Acrobat 5 (PDF 1.4)", ...
    double bleedPoints;
};
PdfExportPreset pdfExportPreset(const std::string& name);

// ---- Documents ----

// Opens a document file (or brings it to the front when it is open
// already) and answers its id. Errors: kErrorFileNotFound when nothing is
// at the path; kErrorCannotOpenDocument when the file is not an InDesign
// document or its content is broken (the message names the file and the
// reason).
DocumentId openDocument(const std::string& path, bool showingWindow = true);
// Closes without saving; the document's slug texts and updated links go
// with it.
void closeDocument(DocumentId document);

struct DocumentProperties {
    DocumentId id;
    std::string name;      // with extension: "Brochure.indd"
    std::string filePath;  // "" for a document never saved
    std::string hfsPath;   // the same as an HFS path; "" for a document never saved
    bool saved;            // it has a file
    int pageCount;
};
DocumentProperties documentProperties(DocumentId document);

// Page names in page order; the name of one page by its absolute number
// (1-based), kErrorInvalidParameter outside the document.
std::vector<std::string> pageNames(DocumentId document);
std::string pageName(DocumentId document, int absolutePageNumber);

struct FontInfo {
    std::string name;  // "Minion Pro Regular"
    bool missing;      // not installed: InDesign substitutes it
};
std::vector<FontInfo> fonts(DocumentId document);

struct TextFrameInfo {
    int page;  // absolute page number, 0 on the pasteboard
    bool overflows;
};
std::vector<TextFrameInfo> textFrames(DocumentId document);

enum class LinkStatus { normal, missing, modified };
struct LinkInfo {
    std::string name;      // the file's name
    std::string filePath;  // where the link points
    LinkStatus status;
    int page;                // absolute page number, 0 on the pasteboard
    double effectivePpi;     // effective resolution; 0 for vector art
    std::string colorSpace;  // "RGB", "CMYK", "Gray", "LAB", ""
    bool nonprinting;        // the frame is set not to print
};
// In document order.
std::vector<LinkInfo> links(DocumentId document);
// Brings a modified link up to date (0-based index into links()). A
// missing link cannot be updated: kErrorFileNotFound.
void updateLink(DocumentId document, int linkIndex);

// ---- Slug ----

// Places a text frame in the slug area of one page (absolute, 1-based);
// output draws it on that page's sheet. A later call for the same page
// replaces it. `position` is the caller's position code, kept as given.
void placeSlugText(DocumentId document, int absolutePageNumber, const std::string& text, int position);
// Removes every slug text placed on the document.
void removeSlugTexts(DocumentId document);
// The slug text placed on a page; "" when none.
std::string slugText(DocumentId document, int absolutePageNumber);

// ---- Output ----

// Page ranges are InDesign's: "" or "All" for every page, else items
// separated by commas, each a page name or two names joined by "-"
// (first to last in page order); "+n" names the absolute page n.
// A name the document lacks, or a range that runs backwards, is
// kErrorInvalidParameter.

struct PrintOptions {
    std::string printerPreset;  // a printer preset's name
    std::string pageRange;
    int copies = 1;  // 1 to 9999
    // When not empty, the sheets go to this PostScript file instead of the
    // preset's printer. A preset that prints to a PostScript file needs it.
    std::string postScriptFile;
};
// Prints to the preset's printer: a spool record (job name = document name,
// page names, copies, preset as output style, printer) and a PostScript
// file in the printer's spool folder; or writes the PostScript file.
void printDocument(DocumentId document, const PrintOptions& options);

struct PdfExportOptions {
    std::string pdfExportPreset;  // a PDF export preset's name
    std::string pageRange;
};
// Writes a PDF of the selected pages (each with its name and slug text).
void exportPdf(DocumentId document, const std::string& path, const PdfExportOptions& options);

// Writes the document as an IDML package (a ZIP whose first entry is the
// uncompressed "mimetype").
void exportIdml(DocumentId document, const std::string& path);

// Writes the document in the interchange form older versions exchange
// documents in (INX): one XML file holding the document as it is open now,
// its sections, fonts, pages with their texts, placed slug texts, text
// frames and pictures (docs/indesign-document-format.md).
void exportInx(DocumentId document, const std::string& path);

// Copies the document file into `folder` under the document's name, and
// its linked files that exist into "Links" inside it (the copy's links
// point there). The folder must exist.
void packageDocument(DocumentId document, const std::string& folder);

}  // namespace indesign
