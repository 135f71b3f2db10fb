#pragma once
// The engine's output host over the XTension interface, shared by every
// XTension generation: it answers the engine's questions about documents,
// layouts, pages and styles, and turns one output request into one host
// print or export. Every call goes through the groups record the generation
// filled at setup (HostGroups.h); a call whose group the generation did not
// bind answers the host's "unavailable" error (or nothing, false, 0) and
// changes nothing. It reads no engine globals and no settings: everything an
// output needs comes in its request.
//
// An output request is kept for the length of the print or export call: the
// print-time callbacks switched on for it fill the host's job from it (681:
// pages, copies, output file, style), name the job (653, only when the
// request carries a job name) and put in the slug (92, 810, only when it
// carries a slug), and all four are switched off again before output()
// returns. They are switched by role (CallbackSwitch.h), so each comes under
// the number of the interface the XTension was accepted for; an interface
// without a role's callback switches nothing for it. The callbacks reach this object through OutputPrintTimeHandlers,
// which a generation hands to the shared print-time callbacks at setup.
//
// Two ways in:
// - A generation whose run is the engine's (9 and 8) registers the host with
//   engine::setOutputHost at setup (registerOutputHost) and removes it when
//   the XTension goes; the engine's run then calls output() once per unit.
// - A generation with its own synchronous batch (7) calls
//   xtOutputHost().output(request) itself for each layout it outputs, after
//   making the layout current, with a request it builds from its own
//   settings: kind (print, or a PostScript or PDF file at `path`), pages
//   (`all` with the valid range, `interval`, or `list` from its page-range
//   text; a text that gives no pages is `hostDefault`, one that does not
//   parse is `all`, which gives the host no page list), copies (1 for files), the output style's name, the
//   rename-at-print name as `jobName` for the renaming output kinds, the
//   slug when it is on, and whether host warnings are suppressed. It calls
//   nothing while simulating. The result's error is the host's; the batch
//   keeps its own status codes.

#include <span>

#include "engine/run/OutputHost.h"
#include "xdk/FuncGroups.h"
#include "xdk/Types.h"
#include "xtshared/SlugHost.h"

namespace xtshared {

class XTOutputHost : public engine::OutputHost, public SlugHost {
public:
    // ---- documents and windows ----
    engine::DocumentId currentDocument() override;
    engine::WindowId documentWindow(engine::DocumentId document) override;
    int openDocumentCount() override;
    engine::DocumentId openDocumentAt(int index) override;
    engine::HostError makeDocumentCurrent(engine::DocumentId document) override;
    engine::HostError currentDocumentFile(std::optional<std::string>& path) override;
    engine::HostError closeWindow(engine::WindowId window) override;

    // ---- files ----
    bool fileExists(const std::string& path) override;
    engine::HostFileKind fileKind(const std::string& path) override;
    engine::HostError openFile(const std::string& path, engine::OpenOptions options) override;
    // One file specification for the whole of the file's opening.
    std::unique_ptr<engine::HostFile> hostFile(const std::string& path) override;

    // ---- projects, layouts and pages ----
    engine::ProjectId currentProject() override;
    std::optional<std::string> projectName(engine::ProjectId project) override;
    bool isSingleLayoutProject(engine::ProjectId project) override;
    std::optional<int> layoutCount(engine::ProjectId project) override;
    engine::HostError makeLayoutCurrent(engine::ProjectId project, int index) override;
    std::optional<std::string> currentLayoutName() override;
    int pageCount() override;
    int masterPageCount() override;
    bool showsMasterPages() override;
    std::optional<std::string> pageName(int pageIndex) override;

    // ---- output ----
    engine::OutputResult output(const engine::OutputRequest& request) override;
    std::vector<std::string> outputStyleNames(engine::OutputKind kind) override;

    // ---- inside the print-time callbacks of an output ----
    // 681: sets the job's pages, copies, output file and style from the
    // request, then switches 681 off. Nothing outside output().
    void fillJob(xdk::PrintJobRef job);
    // 653: the request's job name into the record; nothing outside output()
    // or when the request names no job.
    void nameJob(std::span<char16_t> name, std::uint16_t& nameLength);

    // The current layout of the current document; 0 when none.
    xdk::LayoutRefValue currentLayout();

    // ---- the custom slug ----
    // The slug of the output call in progress; nullptr between calls and
    // for an output without one.
    const engine::CustomSlug* outputSlug() const;
    bool hasCurrentDocument() override;
    std::optional<std::vector<std::uint8_t>> pageNumberRecord(int pageIndex) override;
    std::optional<std::string> colorName(std::uint16_t colorNumber) override;
    std::optional<PrintSettings> currentPrintSettings() override;
    std::optional<BleedSetting> currentBleed() override;
    std::optional<std::string> numberToText(foundation::Fixed value, std::int16_t unit) override;
    std::optional<FontId> findFont(const std::string& name) override;
    HostError glyphsForCharacters(FontId font, foundation::Fixed size, std::u16string_view characters,
                                  std::vector<std::uint16_t>& glyphs) override;
    HostError markFontUsed(void* job, FontId font, foundation::Fixed size) override;
    UnicodeProperties unicodeProperties(char16_t character) override;
    HostError addGlyphToJob(void* job, const GlyphUse& glyph) override;

    // ---- printing system and cursor ----
    std::optional<bool> isPostScriptPrinter() override;
    std::optional<std::string> currentPrinterName() override;
    void setArrowCursor() override;

private:
    std::optional<std::string> styleName(xdk::OutputStyleRef style);
    xdk::OutputStyleRef findOutputStyle(const std::string& name);

    // The request of the output call in progress; nullptr between calls.
    const engine::OutputRequest* request_ = nullptr;
};

// The XTension's one host (one per module).
XTOutputHost& xtOutputHost();

// Registers the XTension's host with the engine (setup of a generation whose
// run is the engine's) and removes it again (unloading).
void registerOutputHost();
void unregisterOutputHost();

}  // namespace xtshared
