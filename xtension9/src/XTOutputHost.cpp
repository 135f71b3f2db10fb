/*
 * Carries out the engine's output requests by calling the host through the function-group handles
 * bound at setup. A missing group or a refused call comes back as an error code, an empty
 * optional, zero, false or a "none" id, depending on the method's return type. Layout queries ask
 * the host for the current document and layout on each call, so their answers follow the last
 * makeDocumentCurrent or makeLayoutCurrent. Host strings and file specifications are released by
 * takeString and two small owner classes. A single static instance is what registerOutputHost
 * gives the engine.
 */
#include "xtension9/XTOutputHost.h"

#include "xdk/FuncGroups.h"
#include "xdk/HostRecords.h"
#include "xdk/Kit.h"
#include "xdk/PreflightGroups.h"
#include "xdk/Types.h"
#include "xtension9/CallbackSwitch.h"
#include "xtension9/SetupFuncGroups.h"

namespace xtension9 {

// The engine names the host's flags, formats and callback codes in its own
// host-neutral terms; this host passes them straight through, so they must
// be the XTension interface's values.
static_assert(engine::kOpenFlagsNormal == xdk::kOpenFlagsNormal);
static_assert(engine::kOpenFlagsNoWarnings == xdk::kOpenFlagsNoWarnings);
static_assert(engine::kPrintFlagsNormal == xdk::kPrintFlagsNormal);
static_assert(engine::kPrintFlagsNoWarnings == xdk::kPrintFlagsNoWarnings);
static_assert(engine::kOutputFormatPDF == xdk::kFormatPDF);
static_assert(engine::kOutputFormatPostScript == xdk::kFormatPostScript);
// setCallbackActive casts the engine's enumerator straight to a host code, which is right only
// while these four pairs agree.
static_assert(static_cast<xdk::CBCode>(engine::PrintCallback::jobInfo) == xdk::cbcode::kPrintJobInfo);
static_assert(static_cast<xdk::CBCode>(engine::PrintCallback::jobName) == xdk::cbcode::kPrintJobName);
static_assert(static_cast<xdk::CBCode>(engine::PrintCallback::registrationText) == xdk::cbcode::kRegistrationText);
static_assert(static_cast<xdk::CBCode>(engine::PrintCallback::glyphCollection) == xdk::cbcode::kGlyphCollection);

namespace {

// Answer of the methods returning HostError when the group they need is not bound, as distinct
// from an error the host itself reports.
constexpr engine::HostError kNoHost = xdk::kXTErrUnavailable;
constexpr std::int16_t kArrowCursor = 0;

// Takes a host string the caller must release: its text, released.
std::optional<std::string> takeString(xdk::XTError error, xdk::HostStringRef s) {
    // No string means no text, even if the host reported success; there is nothing to release
    // either.
    if (s == nullptr) return std::nullopt;
    std::string text = xdk::hostStringToUtf8(*gXTStringFG, s);
    gXTStringFG->release(s);
    // Checked after the release, so a string delivered together with an error is still given back.
    // An empty string without an error is returned as a present, empty text.
    if (error != xdk::kNoErr) return std::nullopt;
    return text;
}

// A file specification of the path; released when it goes.
class FileSpec {
public:
    // Leaves the specification null when a group is missing or the host rejects the path, so
    // callers need only test get(). A non-null result also proves that gXTFileFG was bound, which
    // is why fileExists and fileKind use it without a test of their own.
    explicit FileSpec(const std::string& path) {
        if (gXTFileFG == nullptr || gXTStringFG == nullptr) return;
        xdk::HostStringRef p = xdk::newHostString(*gXTStringFG, path);
        if (gXTFileFG->fileSpecFromPath(p, &spec_) != xdk::kNoErr) spec_ = nullptr;
        // The path string was only needed for the conversion and is released on success and
        // failure alike.
        gXTStringFG->release(p);
    }
    ~FileSpec() {
        if (spec_ != nullptr) gXTFileFG->releaseFileSpec(spec_);
    }
    // A copy would release the same specification a second time.
    FileSpec(const FileSpec&) = delete;
    FileSpec& operator=(const FileSpec&) = delete;
    xdk::FileSpecRef get() const { return spec_; }

private:
    xdk::FileSpecRef spec_ = nullptr;
};

// A mutable host string for the host to fill in.
class MutableString {
public:
    MutableString() {
        // Without the string group s_ keeps its initial null, so get() tells both kinds of
        // failure.
        if (gXTStringFG && gXTStringFG->createMutableString(&s_) != xdk::kNoErr) s_ = nullptr;
    }
    ~MutableString() {
        if (s_ != nullptr) gXTStringFG->release(s_);
    }
    // Copying is barred because both copies would release the one string.
    MutableString(const MutableString&) = delete;
    MutableString& operator=(const MutableString&) = delete;
    xdk::HostStringRef get() const { return s_; }
    // Call it only after get() has returned non-null, since it dereferences the string group
    // without a test. The text is a copy and outlives this object.
    std::string text() const { return xdk::hostStringToUtf8(*gXTStringFG, s_); }

private:
    xdk::HostStringRef s_ = nullptr;
};

// Fetched anew for each request rather than cached, so the style methods work on the collection
// the host holds at that moment.
xdk::StyleCollectionRef styleCollection() {
    xdk::StyleCollectionRef styles = nullptr;
    if (gXASFG == nullptr || gXASFG->getOutputStyleCollection(&styles) != xdk::kNoErr) return nullptr;
    return styles;
}

// An engine style id is the host's own reference in another type, with no table in between. Only
// ids that came from this host may be passed back, because the host will use them as references.
xdk::OutputStyleRef styleRef(engine::OutputStyleId id) { return reinterpret_cast<xdk::OutputStyleRef>(id); }
engine::OutputStyleId styleID(xdk::OutputStyleRef ref) { return reinterpret_cast<engine::OutputStyleId>(ref); }
xdk::PrintJobRef jobRef(void* job) { return static_cast<xdk::PrintJobRef>(job); }

// Built on first use and kept at one address, which lets unregisterOutputHost recognise it by
// comparing pointers.
XTOutputHost& theHost() {
    static XTOutputHost host;
    return host;
}

}  // namespace

// ---- documents and windows ----

engine::DocumentId XTOutputHost::currentDocument() {
    xdk::DocID doc = xdk::kNoDocument;
    if (gXTDocFG == nullptr || gXTDocFG->currentDocument(&doc) != xdk::kNoErr) return engine::kNoDocument;
    return doc;
}

// The window reference is carried as an integer id; closeWindow casts it back.
engine::WindowId XTOutputHost::documentWindow(engine::DocumentId document) {
    xdk::WindowRef window = nullptr;
    if (gXTDocFG == nullptr || gXTDocFG->documentWindow(document, &window) != xdk::kNoErr) return engine::kNoWindow;
    return reinterpret_cast<engine::WindowId>(window);
}

int XTOutputHost::openDocumentCount() { return gXTDocFG ? gXTDocFG->openDocumentCount() : 0; }

// The index goes to the host unchanged, and one the host refuses yields kNoDocument.
engine::DocumentId XTOutputHost::openDocumentAt(int index) {
    xdk::DocID doc = xdk::kNoDocument;
    if (gXTDocFG == nullptr || gXTDocFG->documentByIndex(index, &doc) != xdk::kNoErr) return engine::kNoDocument;
    return doc;
}

engine::HostError XTOutputHost::makeDocumentCurrent(engine::DocumentId document) {
    return gXTDocFG ? gXTDocFG->makeCurrent(document) : kNoHost;
}

// Two outcomes leave the path empty: an error code, or kNoErr for a document without a file.
// Callers have to look at both the result and the path to tell them apart.
engine::HostError XTOutputHost::currentDocumentFile(std::optional<std::string>& path) {
    // Cleared first so that no early return leaves the caller's previous path in place.
    path.reset();
    if (gXTDocFG == nullptr || gXTFileFG == nullptr) return kNoHost;
    xdk::FileSpecRef spec = nullptr;
    const xdk::XTError error = gXTDocFG->documentFile(currentDocument(), &spec);
    if (error != xdk::kNoErr) return error;
    if (spec == nullptr) return xdk::kNoErr;  // never saved
    xdk::HostStringRef text = nullptr;
    const xdk::XTError pathError = gXTFileFG->filePath(spec, &text);
    // takeString gives no text when pathError is set, so the path and the returned error agree.
    path = takeString(pathError, text);
    // Released on the failure route too, since the specification was obtained before the path was
    // asked for.
    gXTFileFG->releaseFileSpec(spec);
    return pathError;
}

// The option is not interpreted here; it has to be a value the host understands.
engine::HostError XTOutputHost::closeWindow(engine::WindowId window, std::int32_t option) {
    return gXTWAPFG ? gXTWAPFG->closeWindow(reinterpret_cast<xdk::WindowRef>(window), option) : kNoHost;
}

// ---- files ----

bool XTOutputHost::fileExists(const std::string& path) {
    FileSpec spec(path);
    // The null test must come first: it also guards the call through gXTFileFG.
    return spec.get() != nullptr && gXTFileFG->fileExists(spec.get());
}

engine::HostFileKind XTOutputHost::fileKind(const std::string& path) {
    FileSpec spec(path);
    // A path that gives no specification or no type is unknown, whereas notHostFile below means
    // the type was read and matched none of the three.
    xdk::OSType type = 0;
    if (spec.get() == nullptr || gXTFileFG->fileType(spec.get(), &type) != xdk::kNoErr)
        return engine::HostFileKind::unknown;
    if (type == xdk::kFileTypeLibrary) return engine::HostFileKind::library;
    if (type == xdk::kFileTypeBook) return engine::HostFileKind::book;
    // A project file is what the engine calls a document.
    if (type == xdk::kFileTypeProject) return engine::HostFileKind::document;
    return engine::HostFileKind::notHostFile;
}

engine::HostError XTOutputHost::openFile(const std::string& path, std::uint32_t flags) {
    FileSpec spec(path);
    // A missing file or string group also ends here, as not found, because FileSpec is then null;
    // kNoHost is left for a missing document group.
    if (spec.get() == nullptr) return xdk::kXTErrNotFound;
    return gXTDocFG ? gXTDocFG->openFile(spec.get(), flags) : kNoHost;
}

// ---- projects, layouts and pages ----

engine::ProjectId XTOutputHost::currentProject() {
    xdk::ProjectRef project = 0;
    if (gXTProjectFG == nullptr || gXTProjectFG->currentProject(&project) != xdk::kNoErr) return engine::kNoProject;
    return project;
}

// A project without a name and one whose name is empty look the same to the caller: both give no
// value.
std::optional<std::string> XTOutputHost::projectName(engine::ProjectId project) {
    if (gXTProjectFG == nullptr || project == engine::kNoProject) return std::nullopt;
    xdk::HostStringRef name = nullptr;
    const xdk::XTError error = gXTProjectFG->projectName(project, &name);
    auto text = takeString(error, name);
    if (text && text->empty()) return std::nullopt;
    return text;
}

// False also covers a missing group or a refused call, so it does not prove that the project has
// several layouts.
bool XTOutputHost::isSingleLayoutProject(engine::ProjectId project) {
    bool single = false;
    return gXTProjectFG && gXTProjectFG->isSingleLayout(project, &single) == xdk::kNoErr && single;
}

// A failed query gives no value, which keeps it apart from a count of 0.
std::optional<int> XTOutputHost::layoutCount(engine::ProjectId project) {
    std::int32_t count = 0;
    if (gXTProjectFG == nullptr || gXTProjectFG->layoutCount(project, &count) != xdk::kNoErr) return std::nullopt;
    return count;
}

// Goes from index to layout, from layout to its document, makes that document current and only
// then selects the layout in it. The first failing step ends the chain with its error, and nothing
// is undone: if the last call fails, the document has already been switched.
engine::HostError XTOutputHost::makeLayoutCurrent(engine::ProjectId project, int index) {
    // The three groups are tested before any call, so a missing one cannot leave the switch half
    // done.
    if (gXTProjectFG == nullptr || gXTGetSetDocFG == nullptr || gXTDocFG == nullptr) return kNoHost;
    xdk::LayoutRefValue layout = 0;
    xdk::XTError error = gXTProjectFG->layoutByIndex(project, index, &layout);
    if (error != xdk::kNoErr) return error;
    xdk::DocID doc = xdk::kNoDocument;
    error = gXTGetSetDocFG->documentOfLayout(layout, &doc);
    if (error != xdk::kNoErr) return error;
    error = gXTDocFG->makeCurrent(doc);
    if (error != xdk::kNoErr) return error;
    return gXTGetSetDocFG->setCurrentLayout(doc, layout);
}

// Found by way of the current document; 0 stands for no layout, whether the document, the group or
// the host's answer is lacking.
engine::LayoutId XTOutputHost::currentLayout() {
    xdk::LayoutRefValue layout = 0;
    const engine::DocumentId doc = currentDocument();
    if (doc == engine::kNoDocument || gXTGetSetDocFG == nullptr ||
        gXTGetSetDocFG->currentLayoutOfDocument(doc, &layout) != xdk::kNoErr)
        return 0;
    return layout;
}

std::optional<std::string> XTOutputHost::currentLayoutName() {
    // The value 0 is caught here so the host is not asked to name a layout that does not exist.
    const engine::LayoutId layout = currentLayout();
    if (layout == 0 || gXTProjectFG == nullptr) return std::nullopt;
    xdk::HostStringRef name = nullptr;
    const xdk::XTError error = gXTProjectFG->layoutName(layout, &name);
    return takeString(error, name);
}

// Counts the pages of the current layout. A failure reads as 0 pages, so callers cannot tell it
// from an empty answer. The preflight host takes its own page count from this method through the
// engine.
int XTOutputHost::pageCount() {
    std::int32_t count = 0;
    if (gXTPageFG == nullptr || gXTPageFG->pageCount(currentLayout(), &count) != xdk::kNoErr) return 0;
    return count;
}

int XTOutputHost::masterPageCount() {
    std::int32_t count = 0;
    if (gXTMasterFG == nullptr || gXTMasterFG->masterPageCount(currentLayout(), &count) != xdk::kNoErr) return 0;
    return count;
}

// The host's answer counts only if the call succeeded; otherwise master pages are taken as not
// shown.
bool XTOutputHost::showsMasterPages() {
    bool shows = false;
    return gXTDocDisplayFG && gXTDocDisplayFG->isShowingMasterPages(currentLayout(), &shows) == xdk::kNoErr && shows;
}

std::optional<std::string> XTOutputHost::pageName(int pageIndex) {
    if (gXTPageFG == nullptr) return std::nullopt;
    xdk::HostStringRef name = nullptr;
    const xdk::XTError error = gXTPageFG->pageName(currentLayout(), pageIndex, &name);
    auto text = takeString(error, name);
    // An empty name is turned into no value, so a caller that gets a text can rely on its having
    // characters.
    if (text && text->empty()) return std::nullopt;
    return text;
}

// ---- output ----

engine::HostError XTOutputHost::printCurrentLayout(std::uint32_t flags) {
    return gXTPrintFG ? gXTPrintFG->printLayout(flags) : kNoHost;
}

// Format and flags reach the host as they are, which the equality checks at the top of the file
// make possible.
engine::HostError XTOutputHost::exportCurrentLayout(foundation::FourCharCode format, std::uint32_t flags) {
    return gXTPrintFG ? gXTPrintFG->exportLayout(format, flags) : kNoHost;
}

// ---- output styles ----

int XTOutputHost::outputStyleCount() {
    xdk::StyleCollectionRef styles = styleCollection();
    // The conditional covers both pointers: without a collection or a style group there are 0
    // styles.
    return styles && gXTOutputStyleFG ? gXTOutputStyleFG->styleCount(styles) : 0;
}

engine::OutputStyleId XTOutputHost::outputStyleAt(int index) {
    xdk::StyleCollectionRef styles = styleCollection();
    xdk::OutputStyleRef style = nullptr;
    if (styles == nullptr || gXTOutputStyleFG == nullptr ||
        gXTOutputStyleFG->styleByIndex(styles, index, &style) != xdk::kNoErr)
        return engine::kNoOutputStyle;
    return styleID(style);
}

std::optional<std::string> XTOutputHost::outputStyleName(engine::OutputStyleId style) {
    if (style == engine::kNoOutputStyle || gXTOutputStyleFG == nullptr) return std::nullopt;
    xdk::HostStringRef name = nullptr;
    const xdk::XTError error = gXTOutputStyleFG->styleName(styleRef(style), &name);
    return takeString(error, name);
}

// The "none" id is refused before the cast, so it never reaches the host as a style reference.
std::optional<foundation::FourCharCode> XTOutputHost::outputStyleFormat(engine::OutputStyleId style) {
    xdk::OSType format = 0;
    if (style == engine::kNoOutputStyle || gXTOutputStyleFG == nullptr ||
        gXTOutputStyleFG->styleFormat(styleRef(style), &format) != xdk::kNoErr)
        return std::nullopt;
    return format;
}

// The default depends on the format asked for, so PDF and PostScript output may have different
// styles.
engine::OutputStyleId XTOutputHost::defaultOutputStyle(foundation::FourCharCode format) {
    xdk::StyleCollectionRef styles = styleCollection();
    xdk::OutputStyleRef style = nullptr;
    if (styles == nullptr || gXTOutputStyleFG == nullptr ||
        gXTOutputStyleFG->defaultStyle(styles, format, &style) != xdk::kNoErr)
        return engine::kNoOutputStyle;
    return styleID(style);
}

// Unlike the other lookups this host call returns the reference itself and no error code, so its
// result is converted directly.
engine::OutputStyleId XTOutputHost::findOutputStyle(const std::string& name) {
    xdk::StyleCollectionRef styles = styleCollection();
    if (styles == nullptr || gXTOutputStyleFG == nullptr || gXTStringFG == nullptr) return engine::kNoOutputStyle;
    // The string group is tested above because this line and the release both dereference it.
    xdk::HostStringRef text = xdk::newHostString(*gXTStringFG, name);
    const xdk::OutputStyleRef style = gXTOutputStyleFG->findStyleByName(styles, text);
    gXTStringFG->release(text);
    return styleID(style);
}

// ---- the job ----

engine::HostError XTOutputHost::setJobPages(void* job, const std::vector<engine::PageListEntry>* pageList,
                                            bool allPages, std::int32_t first, std::int32_t last) {
    if (gXTPrintFG == nullptr) return kNoHost;
    // No list means that the page choice rests on allPages, first and last alone. A list that is
    // present but empty takes the other route and is passed as a handle with no entries.
    if (pageList == nullptr) return gXTPrintFG->setPages(jobRef(job), nullptr, allPages, first, last);
    std::vector<xdk::PageListEntry> entries;
    entries.reserve(pageList->size());
    // Entries are converted one by one in the engine's order, each pairing a layout with a page
    // sequence.
    for (const auto& e : *pageList) entries.push_back({e.layout, e.pageSequence});
    const xdk::Handle list = xdk::makePageList(entries);
    // The handle is a local object passed by address, so it lives just until this method returns.
    return gXTPrintFG->setPages(jobRef(job), &list, allPages, first, last);
}

engine::HostError XTOutputHost::setJobCopies(void* job, std::int16_t copies) {
    return gXTPrintFG ? gXTPrintFG->setCopies(jobRef(job), copies) : kNoHost;
}

// The specification exists only for the duration of the call and is released as the method
// returns.
engine::HostError XTOutputHost::setJobOutputFile(void* job, const std::string& path) {
    FileSpec spec(path);
    if (spec.get() == nullptr) return xdk::kXTErrNotFound;
    return gXTPrintFG ? gXTPrintFG->setOutputFile(jobRef(job), spec.get()) : kNoHost;
}

engine::HostError XTOutputHost::applyOutputStyle(void* job, engine::OutputStyleId style) {
    return gXTOutputStyleFG ? gXTOutputStyleFG->applyStyle(jobRef(job), styleRef(style)) : kNoHost;
}

// Switches one of the print-time callbacks registered during setup. Nothing is returned, so the
// engine gets no word of whether the switch took effect.
void XTOutputHost::setCallbackActive(engine::PrintCallback callback, bool active) {
    const auto code = static_cast<xdk::CBCode>(callback);
    if (active)
        TurnCBCode_ON(code);
    else
        TurnCBCode_OFF(code);
}

// ---- the custom slug ----

std::optional<std::vector<std::uint8_t>> XTOutputHost::pageNumberRecord(int pageIndex) {
    // Returns the record as raw bytes without interpreting them; the caller has to know their
    // layout.
    xdk::Handle record;
    if (gXTPageFG == nullptr || gXTPageFG->pageNumberRecord(currentLayout(), pageIndex, &record) != xdk::kNoErr)
        return std::nullopt;
    return record.bytes();
}

std::optional<std::string> XTOutputHost::colorName(std::uint16_t colorNumber) {
    if (gXTColorFG == nullptr) return std::nullopt;
    MutableString name;
    // The creation test has to come before the host call, which writes the name into this string.
    if (name.get() == nullptr || gXTColorFG->colorName(colorNumber, name.get()) != xdk::kNoErr) return std::nullopt;
    return name.text();
}

std::optional<engine::PrintSettings> XTOutputHost::currentPrintSettings() {
    xdk::PrintSettingsRec rec;
    if (gXTPrintFG == nullptr || gXTPrintFG->getPrintSettings(currentLayout(), &rec) != xdk::kNoErr)
        return std::nullopt;
    // Copied field by field so that the engine's settings stay independent of the host's record
    // type.
    engine::PrintSettings settings;
    settings.negative = rec.negative;
    settings.flipHorizontal = rec.flipHorizontal;
    settings.flipVertical = rec.flipVertical;
    settings.scale = rec.scale;
    settings.separations = rec.separations;
    return settings;
}

// The bleed group belongs to another XTension, so it is taken from gOtherXTensions and not from
// the host's handles.
std::optional<engine::BleedSetting> XTOutputHost::currentBleed() {
    const auto* bleed = xdk::extendedGroup<xdk::XTBleedGroup>(gOtherXTensions.bleedFG);
    xdk::BleedRecord rec;
    if (bleed == nullptr || bleed->getCurrentBleed(&rec) != xdk::kNoErr) return std::nullopt;
    engine::BleedSetting setting;
    setting.type = rec.type;
    setting.amount = rec.amount;
    // The engine's array sets the number of edges copied, so the host record must hold at least
    // that many.
    for (std::size_t i = 0; i < setting.edges.size(); ++i) setting.edges[i] = rec.edges[i];
    return setting;
}

std::optional<std::string> XTOutputHost::numberToText(foundation::Fixed value, std::int16_t unit) {
    if (gXTUnitsFG == nullptr) return std::nullopt;
    // The host writes the formatted number into this string, which is released after text() has
    // copied it.
    MutableString text;
    if (text.get() == nullptr || gXTUnitsFG->numberToText(value, unit, text.get()) != xdk::kNoErr)
        return std::nullopt;
    return text.text();
}

// No value means that the font was not found or could not be looked up; a returned id may be any
// number, including 0.
std::optional<engine::FontId> XTOutputHost::findFont(const std::string& name) {
    if (gXTFontFG == nullptr || gXTStringFG == nullptr) return std::nullopt;
    xdk::HostStringRef text = xdk::newHostString(*gXTStringFG, name);
    xdk::FontID font = 0;
    const xdk::XTError error = gXTFontFG->findFontByName(text, &font);
    gXTStringFG->release(text);
    if (error != xdk::kNoErr) return std::nullopt;
    return font;
}

// Fills glyphs in parallel with the characters, one entry for each UTF-16 unit. Three units give
// three entries, and a character outside the basic plane takes two of them because it is a
// surrogate pair.
engine::HostError XTOutputHost::glyphsForCharacters(engine::FontId font, foundation::Fixed size,
                                                    std::u16string_view characters,
                                                    std::vector<std::uint16_t>& glyphs) {
    if (gXTFontFG == nullptr) return kNoHost;
    // Sizes the output before the host writes into it and clears earlier contents, so entries the
    // host leaves alone read as 0.
    glyphs.assign(characters.size(), 0);
    return gXTFontFG->glyphsForCharacters(font, size, characters.data(),
                                          static_cast<std::uint32_t>(characters.size()), glyphs.data());
}

engine::HostError XTOutputHost::markFontUsed(void* job, engine::FontId font, foundation::Fixed size) {
    return gXTPrintFG ? gXTPrintFG->markFontUsed(jobRef(job), font, size) : kNoHost;
}

// Category and flags are asked for separately and their results are not examined, so the caller
// always gets a record. Without the group it holds the default values.
engine::UnicodeProperties XTOutputHost::unicodeProperties(char16_t character) {
    engine::UnicodeProperties properties;
    if (gUnicodePropertiesFG == nullptr) return properties;
    gUnicodePropertiesFG->characterCategory(character, &properties.category);
    gUnicodePropertiesFG->characterFlags(character, &properties.flags);
    return properties;
}

// Flattens the glyph and its Unicode properties into one host record. The record is on the stack,
// so its address is good only during the call.
engine::HostError XTOutputHost::addGlyphToJob(void* job, const engine::GlyphUse& glyph) {
    if (gXTPrintFG == nullptr) return kNoHost;
    xdk::GlyphRecord rec;
    rec.font = glyph.font;
    rec.size = glyph.size;
    rec.glyph = glyph.glyph;
    rec.character = glyph.character;
    rec.category = glyph.properties.category;
    rec.flags = glyph.properties.flags;
    rec.count = glyph.count;
    return gXTPrintFG->addGlyphToJob(jobRef(job), &rec);
}

// ---- printing system and cursor ----

std::optional<bool> XTOutputHost::isPostScriptPrinter() {
    xdk::PrintSessionRef session = nullptr;
    if (gXTPrintFG == nullptr || gXTPrintFG->newPrintSession(&session) != xdk::kNoErr) return std::nullopt;
    bool postScript = false;
    // Only the PostScript answer is wanted, so null is passed in place of the name;
    // currentPrinterName does the reverse.
    const xdk::XTError error = gXTPrintFG->sessionPrinter(session, nullptr, &postScript);
    // The session is released before the error is examined, so neither route keeps it open.
    gXTPrintFG->releasePrintSession(session);
    if (error != xdk::kNoErr) return std::nullopt;
    return postScript;
}

// Opens a session of its own for the one question and closes it again. The name is a separate host
// string, which takeString converts and releases.
std::optional<std::string> XTOutputHost::currentPrinterName() {
    xdk::PrintSessionRef session = nullptr;
    if (gXTPrintFG == nullptr || gXTPrintFG->newPrintSession(&session) != xdk::kNoErr) return std::nullopt;
    xdk::HostStringRef name = nullptr;
    const xdk::XTError error = gXTPrintFG->sessionPrinter(session, &name, nullptr);
    gXTPrintFG->releasePrintSession(session);
    return takeString(error, name);
}

void XTOutputHost::setArrowCursor() {
    if (gXTCursorFG) gXTCursorFG->setCursor(kArrowCursor);
}

void registerOutputHost() { engine::setOutputHost(&theHost()); }

// Clears the engine's host only if it is still this one, so a host registered later by other code
// stays in place.
void unregisterOutputHost() {
    if (engine::outputHost() == &theHost()) engine::setOutputHost(nullptr);
}

}  // namespace xtension9
