#pragma once
// The engine's host, served over the XTension interface: every call goes
// through the function groups bound at setup (SetupFuncGroups.h). Registered
// with engine::setOutputHost at setup and removed when the XTension goes.
//
// An output request is kept for the length of the print or export call: the
// print-time callbacks switched on for it fill the host's job from it (681),
// name the job (653) and put in the slug (92, 810), and are switched off
// again before output() returns.

#include <span>

#include "engine/run/OutputHost.h"
#include "xdk/FuncGroups.h"
#include "xdk/Types.h"
#include "xtension9/SlugHost.h"

namespace xtension9 {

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

// The XTension's one host.
XTOutputHost& xtOutputHost();

// Registers the XTension's host with the engine (setup) and removes it
// again (unloading).
void registerOutputHost();
void unregisterOutputHost();

}  // namespace xtension9
