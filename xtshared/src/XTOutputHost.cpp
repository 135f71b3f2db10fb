/*
 * Carries out the engine's requests by calling the host's function groups. A group may be absent,
 * so methods test its pointer first and answer with an error, zero, an empty list or no value.
 * Strings, file specs and print sessions obtained from the host are released here or by small
 * owner classes. During output() the request is kept in request_, the callbacks it needs are
 * switched on and the host is told to print; fillJob, nameJob and outputSlug read that request and
 * have nothing to give outside such a call. The single instance is installed in the engine by
 * registerOutputHost.
 */
#include "xtshared/XTOutputHost.h"

#include <algorithm>
#include <climits>

#include "engine/core/JobName.h"

#include "xdk/FuncGroups.h"
#include "xdk/HostRecords.h"
#include "xdk/Kit.h"
#include "xdk/PreflightGroups.h"
#include "xdk/Types.h"
#include "xtshared/CallbackSwitch.h"
#include "xtshared/HostGroups.h"
#include "xtshared/HostStrings.h"

namespace xtshared {

namespace {

const HostGroups& groups() { return hostGroups(); }

// Returned by calls that report an error code when the function group they need is absent.
constexpr engine::HostError kNoHost = xdk::kXTErrUnavailable;
constexpr std::int16_t kArrowCursor = 0;
// Option of the window-close call: close, never save.
constexpr std::int32_t kCloseWithoutSaving = 0;
// Open flags of a document the user opens: none of the run's.
constexpr std::uint32_t kOpenAsUser = 0;

// An FSSpec of the path; released when it goes.
class FileSpec {
public:
    explicit FileSpec(const std::string& path) {
        if (groups().file == nullptr || groups().string == nullptr) return;
        xdk::HostStringRef p = makeString(*groups().string, path);
        // The pointer is set back to null on failure, so that the destructor never releases a
        // value left by a failed call. The temporary path string is released in both cases.
        if (groups().file->fileSpecFromPath(p, &spec_) != xdk::kNoErr) spec_ = nullptr;
        groups().string->release(p);
    }
    ~FileSpec() {
        // No test of the file group is needed: the spec can be non-null only if the constructor
        // found that group.
        if (spec_ != nullptr) groups().file->releaseFileSpec(spec_);
    }
    // A copy would release the same spec a second time.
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
        // Without a string group the member keeps its initial null, which get() then shows to the
        // caller.
        if (groups().string && groups().string->createMutableString(&s_) != xdk::kNoErr) s_ = nullptr;
    }
    ~MutableString() {
        if (s_ != nullptr) groups().string->release(s_);
    }
    MutableString(const MutableString&) = delete;
    MutableString& operator=(const MutableString&) = delete;
    xdk::HostStringRef get() const { return s_; }
    // Call this only after get() has returned non-null, because it dereferences the string group
    // without a test. colorName and numberToText both check first.
    std::string text() const { return stringText(*groups().string, s_); }

private:
    xdk::HostStringRef s_ = nullptr;
};

xdk::StyleCollectionRef styleCollection() {
    xdk::StyleCollectionRef styles = nullptr;
    if (groups().xas == nullptr || groups().xas->getOutputStyleCollection(&styles) != xdk::kNoErr) return nullptr;
    return styles;
}

xdk::PrintJobRef jobRef(void* job) { return static_cast<xdk::PrintJobRef>(job); }

constexpr engine::HostError kKindNotOffered = xdk::kXTErrUnavailable;

}  // namespace

XTOutputHost& xtOutputHost() {
    // Created on the first call and the same object ever after, which lets unregisterOutputHost
    // recognise it by address.
    static XTOutputHost host;
    return host;
}

// ---- documents and windows ----

engine::DocumentId XTOutputHost::currentDocument() {
    xdk::DocID doc = xdk::kNoDocument;
    if (groups().doc == nullptr || groups().doc->currentDocument(&doc) != xdk::kNoErr) return engine::kNoDocument;
    return doc;
}

engine::WindowId XTOutputHost::documentWindow(engine::DocumentId document) {
    xdk::WindowRef window = nullptr;
    if (groups().doc == nullptr || groups().doc->documentWindow(document, &window) != xdk::kNoErr)
        return engine::kNoWindow;
    // The engine holds the window as a plain value; closeWindow casts it back, so the value must
    // be passed on unchanged.
    return reinterpret_cast<engine::WindowId>(window);
}

int XTOutputHost::openDocumentCount() { return groups().doc ? groups().doc->openDocumentCount() : 0; }

engine::DocumentId XTOutputHost::openDocumentAt(int index) {
    xdk::DocID doc = xdk::kNoDocument;
    if (groups().doc == nullptr || groups().doc->documentByIndex(index, &doc) != xdk::kNoErr)
        return engine::kNoDocument;
    return doc;
}

engine::HostError XTOutputHost::makeDocumentCurrent(engine::DocumentId document) {
    return groups().doc ? groups().doc->makeCurrent(document) : kNoHost;
}

// There are three outcomes: an error with no path, success with no path for a document that was
// never saved, and success with the path. Callers therefore have to look at both the result and
// the optional.
engine::HostError XTOutputHost::currentDocumentFile(std::optional<std::string>& path) {
    // Cleared first so that a path from an earlier call cannot survive one of the early returns.
    path.reset();
    if (groups().doc == nullptr || groups().file == nullptr) return kNoHost;
    xdk::FileSpecRef spec = nullptr;
    const xdk::XTError error = groups().doc->documentFile(currentDocument(), &spec);
    if (error != xdk::kNoErr) return error;
    if (spec == nullptr) return xdk::kNoErr;  // never saved
    xdk::HostStringRef text = nullptr;
    const xdk::XTError pathError = groups().file->filePath(spec, &text);
    path = takeString(pathError, text);
    // The spec is released whether or not its path could be read; the earlier returns have no spec
    // to give back.
    groups().file->releaseFileSpec(spec);
    return pathError;
}

engine::HostError XTOutputHost::closeWindow(engine::WindowId window) {
    return groups().wap ? groups().wap->closeWindow(reinterpret_cast<xdk::WindowRef>(window), kCloseWithoutSaving)
                        : kNoHost;
}

// ---- files ----

namespace {

// A spec that could not be made counts as a file that does not exist. The null test also protects
// the use of the file group, since a non-null spec proves the group was there.
bool specExists(const FileSpec& spec) { return spec.get() != nullptr && groups().file->fileExists(spec.get()); }

engine::HostFileKind specKind(const FileSpec& spec) {
    xdk::OSType type = 0;
    // Unknown means the type could not be read at all, while notHostFile below means it was read
    // and is none of the three host types.
    if (spec.get() == nullptr || groups().file->fileType(spec.get(), &type) != xdk::kNoErr)
        return engine::HostFileKind::unknown;
    if (type == xdk::kFileTypeLibrary) return engine::HostFileKind::library;
    if (type == xdk::kFileTypeBook) return engine::HostFileKind::book;
    if (type == xdk::kFileTypeProject) return engine::HostFileKind::document;
    return engine::HostFileKind::notHostFile;
}

engine::HostError openSpec(const FileSpec& spec, engine::OpenOptions options) {
    // Whatever kept the spec from being made, even an absent function group, is reported as not
    // found.
    if (spec.get() == nullptr) return xdk::kXTErrNotFound;
    std::uint32_t flags = kOpenAsUser;
    if (options == engine::OpenOptions::forOutput) flags = xdk::kOpenFlagsNormal;
    if (options == engine::OpenOptions::forOutputWithoutWarnings) flags = xdk::kOpenFlagsNoWarnings;
    return groups().doc ? groups().doc->openFile(spec.get(), flags) : kNoHost;
}

// A file held by one host file spec while it is asked about and opened: the
// host reads it once, for its type, and opens what it read.
class SpecifiedFile final : public engine::HostFile {
public:
    explicit SpecifiedFile(const std::string& path) : spec_(path) {}
    bool exists() override { return specExists(spec_); }
    engine::HostFileKind kind() override { return specKind(spec_); }
    engine::HostError open(engine::OpenOptions options) override { return openSpec(spec_, options); }

private:
    FileSpec spec_;
};

}  // namespace

// This call and the two below build a temporary spec that lives until the end of the statement.
// Asking about a path and then opening it this way makes a new spec each time; hostFile keeps one
// for all its questions.
bool XTOutputHost::fileExists(const std::string& path) { return specExists(FileSpec(path)); }

engine::HostFileKind XTOutputHost::fileKind(const std::string& path) { return specKind(FileSpec(path)); }

engine::HostError XTOutputHost::openFile(const std::string& path, engine::OpenOptions options) {
    return openSpec(FileSpec(path), options);
}

std::unique_ptr<engine::HostFile> XTOutputHost::hostFile(const std::string& path) {
    return std::make_unique<SpecifiedFile>(path);
}

// ---- projects, layouts and pages ----

engine::ProjectId XTOutputHost::currentProject() {
    xdk::ProjectRef project = 0;
    if (groups().project == nullptr || groups().project->currentProject(&project) != xdk::kNoErr)
        return engine::kNoProject;
    return project;
}

std::optional<std::string> XTOutputHost::projectName(engine::ProjectId project) {
    if (groups().project == nullptr || project == engine::kNoProject) return std::nullopt;
    xdk::HostStringRef name = nullptr;
    const xdk::XTError error = groups().project->projectName(project, &name);
    auto text = takeString(error, name);
    // An empty name is treated like no name, so callers need only one test.
    if (text && text->empty()) return std::nullopt;
    return text;
}

bool XTOutputHost::isSingleLayoutProject(engine::ProjectId project) {
    bool single = false;
    // A missing group or a failed call reads as false, the same as a project with several layouts.
    return groups().project && groups().project->isSingleLayout(project, &single) == xdk::kNoErr && single;
}

std::optional<int> XTOutputHost::layoutCount(engine::ProjectId project) {
    std::int32_t count = 0;
    // Unlike pageCount, a failure here stays distinct from a count of zero.
    if (groups().project == nullptr || groups().project->layoutCount(project, &count) != xdk::kNoErr)
        return std::nullopt;
    return count;
}

// The steps depend on each other: the index gives the layout, the layout gives its document, that
// document is made current, and only then is the layout selected in it. The first error ends the
// sequence and is returned. Nothing is rolled back, so a failure in the last step leaves the
// document already switched.
engine::HostError XTOutputHost::makeLayoutCurrent(engine::ProjectId project, int index) {
    if (groups().project == nullptr || groups().getSetDoc == nullptr || groups().doc == nullptr) return kNoHost;
    xdk::LayoutRefValue layout = 0;
    xdk::XTError error = groups().project->layoutByIndex(project, index, &layout);
    if (error != xdk::kNoErr) return error;
    xdk::DocID doc = xdk::kNoDocument;
    error = groups().getSetDoc->documentOfLayout(layout, &doc);
    if (error != xdk::kNoErr) return error;
    error = groups().doc->makeCurrent(doc);
    if (error != xdk::kNoErr) return error;
    return groups().getSetDoc->setCurrentLayout(doc, layout);
}

// Zero stands for no layout, whether there is no document, no group or a failed call.
// currentLayoutName tests for it; pageCount, pageName and the other callers pass it to the host as
// it is.
xdk::LayoutRefValue XTOutputHost::currentLayout() {
    xdk::LayoutRefValue layout = 0;
    const engine::DocumentId doc = currentDocument();
    if (doc == engine::kNoDocument || groups().getSetDoc == nullptr ||
        groups().getSetDoc->currentLayoutOfDocument(doc, &layout) != xdk::kNoErr)
        return 0;
    return layout;
}

std::optional<std::string> XTOutputHost::currentLayoutName() {
    const xdk::LayoutRefValue layout = currentLayout();
    if (layout == 0 || groups().project == nullptr) return std::nullopt;
    xdk::HostStringRef name = nullptr;
    const xdk::XTError error = groups().project->layoutName(layout, &name);
    return takeString(error, name);
}

int XTOutputHost::pageCount() {
    std::int32_t count = 0;
    // A failed call reads as zero pages.
    if (groups().page == nullptr || groups().page->pageCount(currentLayout(), &count) != xdk::kNoErr) return 0;
    return count;
}

int XTOutputHost::masterPageCount() {
    std::int32_t count = 0;
    if (groups().master == nullptr || groups().master->masterPageCount(currentLayout(), &count) != xdk::kNoErr)
        return 0;
    return count;
}

bool XTOutputHost::showsMasterPages() {
    bool shows = false;
    return groups().docDisplay && groups().docDisplay->isShowingMasterPages(currentLayout(), &shows) == xdk::kNoErr &&
           shows;
}

std::optional<std::string> XTOutputHost::pageName(int pageIndex) {
    if (groups().page == nullptr) return std::nullopt;
    xdk::HostStringRef name = nullptr;
    const xdk::XTError error = groups().page->pageName(currentLayout(), pageIndex, &name);
    auto text = takeString(error, name);
    // Here too an empty name becomes no value, so the slug code sees one form of a nameless page.
    if (text && text->empty()) return std::nullopt;
    return text;
}

// ---- output ----

namespace {

// The print-time callbacks an output switches on, by role, in the order it
// switches them off again. Their numbers are the interface's: an older
// host calls the registration text under another code and has no job
// callbacks at all.
using Role = xdk::CallbackRole;
constexpr Role kOutputCallbacks[] = {Role::printJobInfo, Role::printJobName, Role::registrationText,
                                     Role::glyphCollection};

}  // namespace

// Runs one print or export from start to end. The order matters: request_ is set before a callback
// is switched on, since the callbacks read it, and it is cleared only after they are off again.
// The two early returns come before any of this and so have nothing to undo.
engine::OutputResult XTOutputHost::output(const engine::OutputRequest& request) {
    if (groups().print == nullptr) return {kNoHost, ""};
    xdk::OSType format = 0;
    switch (request.kind) {
        // Printing leaves the format at zero, which is never passed on because printLayout takes
        // only the flags.
        case engine::OutputKind::print: break;
        case engine::OutputKind::pdf: format = xdk::kFormatPDF; break;
        case engine::OutputKind::postScript: format = xdk::kFormatPostScript; break;
        case engine::OutputKind::idml: return {kKindNotOffered, "This host cannot write IDML."};
    }

    // The host asks for the job's settings in the job-information callback,
    // names the job in the job-name callback and takes the slug in the
    // registration-text and glyph callbacks; each is on only for this call.
    request_ = &request;
    turnRoleOn(Role::printJobInfo);
    // The two go together: the slug's text needs its glyphs collected into the job as well.
    if (request.customSlug) {
        turnRoleOn(Role::registrationText);
        turnRoleOn(Role::glyphCollection);
    }
    if (request.jobName) turnRoleOn(Role::printJobName);

    const std::uint32_t flags = request.suppressWarnings ? xdk::kPrintFlagsNoWarnings : xdk::kPrintFlagsNormal;
    const xdk::XTError error = request.kind == engine::OutputKind::print ? groups().print->printLayout(flags)
                                                                         : groups().print->exportLayout(format, flags);

    // All four roles are switched off, whether or not this request switched them on and whether or
    // not the print succeeded. The job-information role may already be off, because fillJob does
    // that itself.
    for (Role role : kOutputCallbacks) turnRoleOff(role);
    request_ = nullptr;
    return {error, ""};
}

// The pointer leads into the running request and must not be kept beyond it. It is null when no
// output is running or the request has no slug, and the slug callbacks take null to mean there is
// nothing to do.
const engine::CustomSlug* XTOutputHost::outputSlug() const {
    return request_ != nullptr && request_->customSlug ? &*request_->customSlug : nullptr;
}

void XTOutputHost::fillJob(xdk::PrintJobRef job) {
    // Once per output: a host that asks again, or a print the user started
    // while the callback was on, gets nothing more.
    turnRoleOff(Role::printJobInfo);
    if (request_ == nullptr || groups().print == nullptr) return;
    const engine::OutputRequest& request = *request_;
    using Kind = engine::PageSelection::Kind;
    const engine::PageSelection& pages = request.pages;
    switch (pages.kind) {
        // The pages already set in the job are left alone.
        case Kind::hostDefault: break;
        // The flag is true for all pages; first and last are still handed over. The interval below
        // passes false and the same two fields.
        case Kind::all: groups().print->setPages(job, nullptr, true, pages.first, pages.last); break;
        case Kind::interval: groups().print->setPages(job, nullptr, false, pages.first, pages.last); break;
        case Kind::list: {
            std::vector<xdk::PageListEntry> entries;
            entries.reserve(pages.pages.size());
            const xdk::LayoutRefValue layout = currentLayout();
            // Each listed page is paired with the current layout: pages 3 and 5 become {layout, 3}
            // and {layout, 5}, in the order requested.
            for (std::uint16_t page : pages.pages) entries.push_back({layout, page});
            const xdk::Handle list = xdk::makePageList(entries);
            // With a list the first and last page are unused and passed as zero.
            groups().print->setPages(job, &list, false, 0, 0);
            break;
        }
    }
    // The job holds its copies in 16 bits.
    if (request.copies >= 2)
        groups().print->setCopies(job, static_cast<std::int16_t>(std::min<std::int32_t>(request.copies, INT16_MAX)));
    // Only an export has a file to write. With an empty path, or one the host makes no spec of,
    // the job's output file is not set.
    if (request.kind != engine::OutputKind::print && !request.path.empty()) {
        FileSpec spec(request.path);
        if (spec.get() != nullptr) groups().print->setOutputFile(job, spec.get());
    }
    // An empty or unknown style name makes findOutputStyle return null, and applyStyle is still
    // called with that null.
    if (groups().outputStyle) groups().outputStyle->applyStyle(job, findOutputStyle(request.styleName));
}

void XTOutputHost::nameJob(std::span<char16_t> name, std::uint16_t& nameLength) {
    // Without a requested name, the host's buffer and length stay as they came.
    if (request_ == nullptr || !request_->jobName) return;
    engine::writeJobName(*request_->jobName, name, nameLength);
}

// ---- output styles ----

std::vector<std::string> XTOutputHost::outputStyleNames(engine::OutputKind kind) {
    std::vector<std::string> names;
    xdk::StyleCollectionRef styles = styleCollection();
    if (styles == nullptr || groups().outputStyle == nullptr) return names;
    // Print styles make PostScript files as well.
    const xdk::OSType format = kind == engine::OutputKind::pdf ? xdk::kFormatPDF : xdk::kFormatPostScript;
    xdk::OutputStyleRef defaultStyle = nullptr;
    if (groups().outputStyle->defaultStyle(styles, format, &defaultStyle) != xdk::kNoErr) defaultStyle = nullptr;
    if (defaultStyle != nullptr)
        if (auto name = styleName(defaultStyle)) names.push_back(*name);
    const int count = groups().outputStyle->styleCount(styles);
    for (int i = 0; i < count; ++i) {
        xdk::OutputStyleRef style = nullptr;
        // One style that cannot be read is skipped and does not end the list.
        if (groups().outputStyle->styleByIndex(styles, i, &style) != xdk::kNoErr) continue;
        // The default is recognised by its reference, not by its name, and left out because it is
        // already at the front.
        if (style == nullptr || style == defaultStyle) continue;
        xdk::OSType styleFormat = 0;
        if (groups().outputStyle->styleFormat(style, &styleFormat) != xdk::kNoErr || styleFormat != format) continue;
        if (auto name = styleName(style)) names.push_back(*name);
    }
    return names;
}

std::optional<std::string> XTOutputHost::styleName(xdk::OutputStyleRef style) {
    if (style == nullptr || groups().outputStyle == nullptr) return std::nullopt;
    xdk::HostStringRef name = nullptr;
    const xdk::XTError error = groups().outputStyle->styleName(style, &name);
    return takeString(error, name);
}

xdk::OutputStyleRef XTOutputHost::findOutputStyle(const std::string& name) {
    // No name chosen: no style, without asking the host (no style is nameless).
    if (name.empty()) return nullptr;
    xdk::StyleCollectionRef styles = styleCollection();
    if (styles == nullptr || groups().outputStyle == nullptr || groups().string == nullptr) return nullptr;
    xdk::HostStringRef text = makeString(*groups().string, name);
    const xdk::OutputStyleRef style = groups().outputStyle->findStyleByName(styles, text);
    // The search string belongs to this method and is released once the search is over, found or
    // not.
    groups().string->release(text);
    return style;
}

// ---- the custom slug ----

bool XTOutputHost::hasCurrentDocument() { return currentDocument() != engine::kNoDocument; }

// No value means the call failed or the group is absent; otherwise the record's raw bytes are
// returned and pageSectionString interprets them.
std::optional<std::vector<std::uint8_t>> XTOutputHost::pageNumberRecord(int pageIndex) {
    xdk::Handle record;
    if (groups().page == nullptr || groups().page->pageNumberRecord(currentLayout(), pageIndex, &record) != xdk::kNoErr)
        return std::nullopt;
    return record.bytes();
}

std::optional<std::string> XTOutputHost::colorName(std::uint16_t colorNumber) {
    if (groups().color == nullptr) return std::nullopt;
    MutableString name;
    if (name.get() == nullptr || groups().color->colorName(colorNumber, name.get()) != xdk::kNoErr) return std::nullopt;
    // The text is returned as a separate std::string, so it outlives the host string that is
    // released when this method ends.
    return name.text();
}

// Reads the settings of the current layout and keeps only the five fields the slug uses. The scale
// is passed on as stored; printInfoFrom inverts it.
std::optional<PrintSettings> XTOutputHost::currentPrintSettings() {
    xdk::PrintSettingsRec rec;
    if (groups().print == nullptr || groups().print->getPrintSettings(currentLayout(), &rec) != xdk::kNoErr)
        return std::nullopt;
    PrintSettings settings;
    settings.negative = rec.negative;
    settings.flipHorizontal = rec.flipHorizontal;
    settings.flipVertical = rec.flipVertical;
    settings.scale = rec.scale;
    settings.separations = rec.separations;
    return settings;
}

std::optional<BleedSetting> XTOutputHost::currentBleed() {
    const auto* bleed = xdk::extendedGroup<xdk::XTBleedGroup>(groups().bleed);
    xdk::BleedRecord rec;
    if (bleed == nullptr || bleed->getCurrentBleed(&rec) != xdk::kNoErr) return std::nullopt;
    BleedSetting setting;
    setting.type = rec.type;
    setting.amount = rec.amount;
    // The loop length comes from the destination, so the host record must hold at least as many
    // edges. They keep the host's order here; GetBleedString rearranges them for display.
    for (std::size_t i = 0; i < setting.edges.size(); ++i) setting.edges[i] = rec.edges[i];
    return setting;
}

std::optional<std::string> XTOutputHost::numberToText(foundation::Fixed value, std::int16_t unit) {
    if (groups().units == nullptr) return std::nullopt;
    MutableString text;
    if (text.get() == nullptr || groups().units->numberToText(value, unit, text.get()) != xdk::kNoErr)
        return std::nullopt;
    return text.text();
}

std::optional<FontId> XTOutputHost::findFont(const std::string& name) {
    if (groups().font == nullptr || groups().string == nullptr) return std::nullopt;
    xdk::HostStringRef text = makeString(*groups().string, name);
    xdk::FontID font = 0;
    const xdk::XTError error = groups().font->findFontByName(text, &font);
    // Released before the error is looked at, so neither return path leaks it.
    groups().string->release(text);
    if (error != xdk::kNoErr) return std::nullopt;
    return font;
}

HostError XTOutputHost::glyphsForCharacters(FontId font, foundation::Fixed size, std::u16string_view characters,
                                            std::vector<std::uint16_t>& glyphs) {
    if (groups().font == nullptr) return kNoHost;
    // The host writes through a bare pointer and is told only the number of characters, so the
    // vector must already have that size. GlyphCollectorCB relies on one glyph per character and
    // checks it.
    glyphs.assign(characters.size(), 0);
    return groups().font->glyphsForCharacters(font, size, characters.data(),
                                              static_cast<std::uint32_t>(characters.size()), glyphs.data());
}

HostError XTOutputHost::markFontUsed(void* job, FontId font, foundation::Fixed size) {
    return groups().print ? groups().print->markFontUsed(jobRef(job), font, size) : kNoHost;
}

UnicodeProperties XTOutputHost::unicodeProperties(char16_t character) {
    UnicodeProperties properties;
    if (groups().unicodeProperties == nullptr) return properties;
    // The results of both lookups are ignored, and a missing group gives the default properties,
    // so a character is still registered without them.
    groups().unicodeProperties->characterCategory(character, &properties.category);
    groups().unicodeProperties->characterFlags(character, &properties.flags);
    return properties;
}

HostError XTOutputHost::addGlyphToJob(void* job, const GlyphUse& glyph) {
    if (groups().print == nullptr) return kNoHost;
    // The record is a local filled field by field, so its address is good only until the host call
    // returns.
    xdk::GlyphRecord rec;
    rec.font = glyph.font;
    rec.size = glyph.size;
    rec.glyph = glyph.glyph;
    rec.character = glyph.character;
    rec.category = glyph.properties.category;
    rec.flags = glyph.properties.flags;
    rec.count = glyph.count;
    return groups().print->addGlyphToJob(jobRef(job), &rec);
}

// ---- printing system and cursor ----

std::optional<bool> XTOutputHost::isPostScriptPrinter() {
    xdk::PrintSessionRef session = nullptr;
    if (groups().print == nullptr || groups().print->newPrintSession(&session) != xdk::kNoErr) return std::nullopt;
    bool postScript = false;
    // The null argument leaves out the printer's name; currentPrinterName makes the same call with
    // the other argument null.
    const xdk::XTError error = groups().print->sessionPrinter(session, nullptr, &postScript);
    groups().print->releasePrintSession(session);
    if (error != xdk::kNoErr) return std::nullopt;
    return postScript;
}

std::optional<std::string> XTOutputHost::currentPrinterName() {
    xdk::PrintSessionRef session = nullptr;
    if (groups().print == nullptr || groups().print->newPrintSession(&session) != xdk::kNoErr) return std::nullopt;
    xdk::HostStringRef name = nullptr;
    const xdk::XTError error = groups().print->sessionPrinter(session, &name, nullptr);
    // The session is given back before the result is judged, so a failed query releases it too.
    groups().print->releasePrintSession(session);
    return takeString(error, name);
}

void XTOutputHost::setArrowCursor() {
    if (groups().cursor) groups().cursor->setCursor(kArrowCursor);
}

void registerOutputHost() { engine::setOutputHost(&xtOutputHost()); }

void unregisterOutputHost() {
    // Clears the engine's host only if it is still this instance; a host installed since then
    // stays in place.
    if (engine::outputHost() == &xtOutputHost()) engine::setOutputHost(nullptr);
}

}  // namespace xtshared
