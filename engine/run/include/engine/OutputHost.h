#pragma once
// Everything the engine asks of the page-layout host during a run, and
// nothing more. The engine never calls a host directly: the XTension
// implements this over the XTension interface, the InDesign application over
// its script handlers, and tests over a fake. One implementation is
// registered per process with setOutputHost().
//
// Conventions: calls answering HostError give 0 on success. "Current" always
// means the host's current document / project / layout at the moment of the
// call; the engine makes a document or layout current before asking about it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Fixed.h"
#include "foundation/FourCharCode.h"

namespace engine {

using HostError = std::int32_t;

// A host document (16-bit, as the host numbers them).
using DocumentId = std::int16_t;
inline constexpr DocumentId kNoDocument = -1;
// A document window; 0 stands for none.
using WindowId = std::uintptr_t;
inline constexpr WindowId kNoWindow = 0;
// A project (the file a document window shows); 0 stands for none.
using ProjectId = std::uint32_t;
inline constexpr ProjectId kNoProject = 0;
// A layout of a project, as page lists carry it.
using LayoutId = std::uint32_t;
// An output style of the host's collection; 0 stands for none.
using OutputStyleId = std::uintptr_t;
inline constexpr OutputStyleId kNoOutputStyle = 0;

// Flags of the host's open and print calls.
inline constexpr std::uint32_t kOpenFlagsNone = 0;
inline constexpr std::uint32_t kOpenFlagsNormal = 1;
inline constexpr std::uint32_t kOpenFlagsNoWarnings = 31;
inline constexpr std::uint32_t kPrintFlagsNormal = 5;
inline constexpr std::uint32_t kPrintFlagsNoWarnings = 65535;
// Option of the window-close call used by the run (close, never save).
inline constexpr std::int32_t kCloseWindowOption = 0;

// Output formats of the export call and the output-style collection.
inline constexpr foundation::FourCharCode kOutputFormatPDF = foundation::fourCC("XPDF");
inline constexpr foundation::FourCharCode kOutputFormatPostScript = foundation::fourCC("XPTR");

// What the host makes of a file on disk.
enum class HostFileKind {
    unknown,      // the host cannot tell the file's type
    notHostFile,  // a file, but none of the host's documents
    document,     // a project the host can open and output
    library,      // file type 'XLIB'
    book,         // file type 'XBOK'
};

// Print-time callbacks the engine switches on only while it outputs a layout.
enum class PrintCallback : std::int32_t {
    jobInfo = 681,
    jobName = 653,
    registrationText = 92,
    glyphCollection = 810,
};

// One entry of a page list handed to the host's set-pages call. On the wire
// (XTension interface) it is 8 bytes: layout reference (32-bit), page
// sequence number (16-bit, 1 = first page of the layout), two zero bytes.
struct PageListEntry {
    LayoutId layout = 0;
    std::uint16_t pageSequence = 0;
    bool operator==(const PageListEntry&) const = default;
};

// ---- what the custom slug asks of the host while a page prints ----

// The host's print settings of the current layout.
struct PrintSettings {
    bool negative = false;
    bool flipHorizontal = false;
    bool flipVertical = false;
    // The scale field as the host keeps it (16.16); the slug shows 1 / scale.
    foundation::Fixed scale = foundation::kFixedOne;
    bool separations = false;
};

// The bleed XTension's current setting: type 0 page items, 1 four edge
// amounts (record order), 2 one amount; amounts in points (16.16).
struct BleedSetting {
    std::int16_t type = 0;
    foundation::Fixed amount = 0;
    std::array<foundation::Fixed, 4> edges{};
};

// Unit codes of the host's number-to-text call.
inline constexpr std::int16_t kUnitPercent = 101;  // 1.0 -> "100%"
inline constexpr std::int16_t kUnitPoints = 102;   // 6.0 -> "6pt"

using FontId = std::int32_t;

// What the host's two Unicode property calls say of a character.
struct UnicodeProperties {
    std::uint32_t category = 0;
    std::uint32_t flags = 0;
    bool operator==(const UnicodeProperties&) const = default;
};

// One entry of a print job's glyph collection.
struct GlyphUse {
    FontId font = 0;
    foundation::Fixed size = 0;
    std::uint16_t glyph = 0;
    char16_t character = 0;
    UnicodeProperties properties;
    std::uint32_t count = 1;
    bool operator==(const GlyphUse&) const = default;
};

class OutputHost {
public:
    virtual ~OutputHost() = default;

    // ---- documents and windows ----
    // kNoDocument when no document is open.
    virtual DocumentId currentDocument() = 0;
    virtual WindowId documentWindow(DocumentId document) = 0;
    virtual int openDocumentCount() = 0;
    // Open documents in the host's order, index from 0; kNoDocument past the end.
    virtual DocumentId openDocumentAt(int index) = 0;
    virtual HostError makeDocumentCurrent(DocumentId document) = 0;
    // The POSIX path of the current document's file. Nonzero when the host
    // cannot give a file object at all; 0 with no path for a document that
    // was never saved.
    virtual HostError currentDocumentFile(std::optional<std::string>& path) = 0;
    // Closes a document window without saving (option kCloseWindowOption).
    virtual HostError closeWindow(WindowId window, std::int32_t option) = 0;
    // Makes the document window's port the one the host draws into; a build
    // whose host needs it calls this before making the window's document
    // current. 0 by default: a host without ports has nothing to set.
    virtual HostError setDrawingPort(WindowId window);

    // ---- files ----
    // A file specification can be made from the path and a file is there.
    virtual bool fileExists(const std::string& path) = 0;
    virtual HostFileKind fileKind(const std::string& path) = 0;
    // Opens a file as the new current document (flags kOpenFlags*).
    virtual HostError openFile(const std::string& path, std::uint32_t flags) = 0;

    // ---- projects, layouts and pages (of the current document) ----
    virtual ProjectId currentProject() = 0;
    // The project's file name, extension included; nothing when it has none.
    virtual std::optional<std::string> projectName(ProjectId project) = 0;
    virtual bool isSingleLayoutProject(ProjectId project) = 0;
    // Nothing when the host gives no count.
    virtual std::optional<int> layoutCount(ProjectId project) = 0;
    // Makes the layout (index from 0) of the project the current view.
    virtual HostError makeLayoutCurrent(ProjectId project, int index) = 0;
    virtual LayoutId currentLayout() = 0;
    virtual std::optional<std::string> currentLayoutName() = 0;
    // Document pages of the current layout (master pages not counted).
    virtual int pageCount() = 0;
    virtual int masterPageCount() = 0;
    // Whether the current layout shows its master pages.
    virtual bool showsMasterPages() = 0;
    // The name of a page by its index in the host's page list, which begins
    // with the master pages (index from 1); nothing when it has none.
    virtual std::optional<std::string> pageName(int pageIndex) = 0;

    // ---- output ----
    // Prints the current layout (flags kPrintFlags*).
    virtual HostError printCurrentLayout(std::uint32_t flags) = 0;
    // Writes the current layout in the format 'XPDF' or 'XPTR'; the file is
    // named in the job-information callback.
    virtual HostError exportCurrentLayout(foundation::FourCharCode format, std::uint32_t flags) = 0;

    // ---- the output-style collection ----
    virtual int outputStyleCount() = 0;
    virtual OutputStyleId outputStyleAt(int index) = 0;
    virtual std::optional<std::string> outputStyleName(OutputStyleId style) = 0;
    virtual std::optional<foundation::FourCharCode> outputStyleFormat(OutputStyleId style) = 0;
    virtual OutputStyleId defaultOutputStyle(foundation::FourCharCode format) = 0;
    // kNoOutputStyle when no style has the name.
    virtual OutputStyleId findOutputStyle(const std::string& name) = 0;

    // ---- the job, inside the job-information callback ----
    // `job` is the parameter the host passed to the callback.
    // Pages: a page list, or all pages, or first to last.
    virtual HostError setJobPages(void* job, const std::vector<PageListEntry>* pageList, bool allPages,
                                  std::int32_t first, std::int32_t last) = 0;
    virtual HostError setJobCopies(void* job, std::int16_t copies) = 0;
    virtual HostError setJobOutputFile(void* job, const std::string& path) = 0;
    virtual HostError applyOutputStyle(void* job, OutputStyleId style) = 0;

    // ---- print-time callbacks ----
    virtual void setCallbackActive(PrintCallback callback, bool active) = 0;

    // ---- the custom slug, while a page prints ----
    // These answer "nothing" or an error by default: a host without them
    // leaves the slug's page, plate, print and glyph parts out.
    // The page-number record (8 bytes, little-endian: u32 section start,
    // u16 first index, u16 second index) of the page at an index of the
    // host's page list (from 1, master pages first).
    virtual std::optional<std::vector<std::uint8_t>> pageNumberRecord(int pageIndex);
    // The name of a colour of the current document by its number.
    virtual std::optional<std::string> colorName(std::uint16_t colorNumber);
    virtual std::optional<PrintSettings> currentPrintSettings();
    // Nothing when the bleed XTension gives no setting.
    virtual std::optional<BleedSetting> currentBleed();
    // A number as the host shows it in a unit (kUnitPercent, kUnitPoints).
    virtual std::optional<std::string> numberToText(foundation::Fixed value, std::int16_t unit);
    // A font of the host's font list by name.
    virtual std::optional<FontId> findFont(const std::string& name);
    // The glyph numbers of the characters in the font at the size; `glyphs`
    // gets one entry per code unit.
    virtual HostError glyphsForCharacters(FontId font, foundation::Fixed size, std::u16string_view characters,
                                          std::vector<std::uint16_t>& glyphs);
    // Marks the font as used by the job (`job` as passed to callback 810).
    virtual HostError markFontUsed(void* job, FontId font, foundation::Fixed size);
    virtual UnicodeProperties unicodeProperties(char16_t character);
    virtual HostError addGlyphToJob(void* job, const GlyphUse& glyph);

    // ---- printing system and cursor ----
    // Of a new print session; nothing when any printing-system call fails.
    virtual std::optional<bool> isPostScriptPrinter() = 0;
    virtual std::optional<std::string> currentPrinterName() = 0;
    virtual void setArrowCursor() = 0;
};

// The process's host; nullptr until one is registered.
void setOutputHost(OutputHost* host);
OutputHost* outputHost();

}  // namespace engine
