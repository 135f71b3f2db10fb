#pragma once
// The engine's host, served over the XTension interface: every call goes
// through the function groups bound at setup (SetupFuncGroups.h). Registered
// with engine::setOutputHost at setup and removed when the XTension goes.

#include "engine/OutputHost.h"

namespace xtension9 {

class XTOutputHost : public engine::OutputHost {
public:
    // ---- documents and windows ----
    engine::DocumentId currentDocument() override;
    engine::WindowId documentWindow(engine::DocumentId document) override;
    int openDocumentCount() override;
    engine::DocumentId openDocumentAt(int index) override;
    engine::HostError makeDocumentCurrent(engine::DocumentId document) override;
    engine::HostError currentDocumentFile(std::optional<std::string>& path) override;
    engine::HostError closeWindow(engine::WindowId window, std::int32_t option) override;

    // ---- files ----
    bool fileExists(const std::string& path) override;
    engine::HostFileKind fileKind(const std::string& path) override;
    engine::HostError openFile(const std::string& path, std::uint32_t flags) override;

    // ---- projects, layouts and pages ----
    engine::ProjectId currentProject() override;
    std::optional<std::string> projectName(engine::ProjectId project) override;
    bool isSingleLayoutProject(engine::ProjectId project) override;
    std::optional<int> layoutCount(engine::ProjectId project) override;
    engine::HostError makeLayoutCurrent(engine::ProjectId project, int index) override;
    engine::LayoutId currentLayout() override;
    std::optional<std::string> currentLayoutName() override;
    int pageCount() override;
    int masterPageCount() override;
    bool showsMasterPages() override;
    std::optional<std::string> pageName(int pageIndex) override;

    // ---- output ----
    engine::HostError printCurrentLayout(std::uint32_t flags) override;
    engine::HostError exportCurrentLayout(foundation::FourCharCode format, std::uint32_t flags) override;

    // ---- output styles ----
    int outputStyleCount() override;
    engine::OutputStyleId outputStyleAt(int index) override;
    std::optional<std::string> outputStyleName(engine::OutputStyleId style) override;
    std::optional<foundation::FourCharCode> outputStyleFormat(engine::OutputStyleId style) override;
    engine::OutputStyleId defaultOutputStyle(foundation::FourCharCode format) override;
    engine::OutputStyleId findOutputStyle(const std::string& name) override;

    // ---- the job, inside the job-information callback ----
    engine::HostError setJobPages(void* job, const std::vector<engine::PageListEntry>* pageList, bool allPages,
                                  std::int32_t first, std::int32_t last) override;
    engine::HostError setJobCopies(void* job, std::int16_t copies) override;
    engine::HostError setJobOutputFile(void* job, const std::string& path) override;
    engine::HostError applyOutputStyle(void* job, engine::OutputStyleId style) override;

    void setCallbackActive(engine::PrintCallback callback, bool active) override;

    // ---- the custom slug ----
    std::optional<std::vector<std::uint8_t>> pageNumberRecord(int pageIndex) override;
    std::optional<std::string> colorName(std::uint16_t colorNumber) override;
    std::optional<engine::PrintSettings> currentPrintSettings() override;
    std::optional<engine::BleedSetting> currentBleed() override;
    std::optional<std::string> numberToText(foundation::Fixed value, std::int16_t unit) override;
    std::optional<engine::FontId> findFont(const std::string& name) override;
    engine::HostError glyphsForCharacters(engine::FontId font, foundation::Fixed size, std::u16string_view characters,
                                          std::vector<std::uint16_t>& glyphs) override;
    engine::HostError markFontUsed(void* job, engine::FontId font, foundation::Fixed size) override;
    engine::UnicodeProperties unicodeProperties(char16_t character) override;
    engine::HostError addGlyphToJob(void* job, const engine::GlyphUse& glyph) override;

    // ---- printing system and cursor ----
    std::optional<bool> isPostScriptPrinter() override;
    std::optional<std::string> currentPrinterName() override;
    void setArrowCursor() override;
};

// Registers the XTension's host with the engine (setup) and removes it
// again (unloading).
void registerOutputHost();
void unregisterOutputHost();

}  // namespace xtension9
