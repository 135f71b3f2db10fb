// The item groups as XTensions call them. Like every group call they carry no
// host context: they find the running host through Host::current(), and an
// item or spread by its number among the open documents (the current one
// first), so a number from a closed document finds nothing.

#include "ItemGroups.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include "HostImpl.h"
#include "HostObjects.h"
#include "cocoa/SavePanel.h"
#include "foundation/FileIO.h"
#include "foundation/MacRoman.h"
#include "foundation/Strings.h"
#include "qxphost/FontDirectory.h"
#include "qxphost/OtherXTensions.h"
#include "qxphost/PageItems.h"
#include "xdk/PreflightGroups.h"
#include "xdk/TextGroups.h"

namespace qxphost {

namespace {

// Null when no host is running; callers then answer as if no document were open.
HostDocuments* documents() {
    Host* h = Host::current();
    return h ? &h->documents() : nullptr;
}

// Every open document, the current one first.
template <class F>
bool forEachDocument(F&& visit) {
    // `visit` returns true to end the walk, and the result tells whether some visit did. With the
    // current document first, its match wins over one in another document.
    HostDocuments* docs = documents();
    if (docs == nullptr) return false;
    OpenDocument* current = docs->current();
    if (current && visit(*current)) return true;
    // The current document turns up again in this count and is skipped by its address. An index
    // that gives no document is passed over, so the later ones are still reached.
    for (std::int32_t i = 0; i < docs->openDocumentCount(); ++i) {
        xdk::DocID id = xdk::kNoDocument;
        if (docs->documentByIndex(i, &id) != xdk::kNoErr) continue;
        OpenDocument* d = docs->find(id);
        if (d && d != current && visit(*d)) return true;
    }
    return false;
}

// The four pointers are set together or stay null, so testing `item` covers them all. They point
// into the open document's own data, not to copies: use them within the call, before anything adds
// or removes items, layouts or documents.
struct FoundItem {
    OpenDocument* document = nullptr;
    Layout* layout = nullptr;
    LayoutItems* items = nullptr;
    PageItem* item = nullptr;
};

FoundItem findItem(xdk::BoxRef box) {
    FoundItem found;
    if (box == xdk::kNoBox) return found;
    forEachDocument([&](OpenDocument& d) {
        ProjectItems* p = projectItems(d.project);
        if (!p) return false;
        // A project's layouts and their items are two lists matched by position. The loop ends
        // with the shorter one, so a layout that lacks its counterpart is not searched.
        for (std::size_t l = 0; l < p->layouts.size() && l < d.project.layouts.size(); ++l)
            for (Spread& s : p->layouts[l].spreads)
                for (PageItem& i : s.items)
                    if (i.id == box) {
                        found = {&d, &d.project.layouts[l], &p->layouts[l], &i};
                        return true;
                    }
        return false;
    });
    return found;
}

// The result points into the document's own spread list, so it is looked up afresh in each call
// and not kept.
const Spread* findSpread(xdk::SpreadRef ref) {
    const Spread* found = nullptr;
    if (ref == xdk::kNoSpread) return nullptr;
    forEachDocument([&](OpenDocument& d) {
        ProjectItems* p = projectItems(d.project);
        if (!p) return false;
        for (const LayoutItems& l : p->layouts)
            for (const Spread& s : l.spreads)
                if (s.id == ref) {
                    found = &s;
                    return true;
                }
        return false;
    });
    return found;
}

// ---- pictures ----

PictureLink* pictureOf(const FoundItem& f) {
    // One null answer covers an unknown item, a box of other content and a picture box with
    // nothing in it, so callers need a single test.
    return f.item && f.item->content == xdk::kContentPicture && f.item->picture ? &*f.item->picture : nullptr;
}

// A linked file's absolute path: relative names are read from the
// project's folder.
std::string linkedPath(const Project& project, const PictureLink& link) {
    namespace fs = std::filesystem;
    // With the project "/Jobs/Ad/ad.qxp", the link "art/logo.eps" becomes "/Jobs/Ad/art/logo.eps".
    // A project without a path leaves a relative name to be read from the process's working
    // folder.
    fs::path file(link.file);
    if (file.is_relative() && !project.path.empty()) file = fs::path(project.path).parent_path() / file;
    std::error_code ec;
    // If the absolute path cannot be had, the name built so far is used. Normalizing works on the
    // text alone: "/Jobs/Ad/../Art/a.tif" turns into "/Jobs/Art/a.tif" without asking the disk.
    const fs::path absolute = fs::absolute(file, ec);
    return (ec ? file : absolute).lexically_normal().string();
}

// The file's modification date; nothing when it is not a regular file.
std::optional<double> fileDate(const std::string& path) {
    // stat follows symbolic links, so a link to a regular file counts as that file, while a folder
    // does not. The date is in seconds with a fraction: 5 s and 250000000 ns give 5.25.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) * 1e-9;
}

// A path together with the date read from disk at the same moment.
struct LinkedFile {
    std::string path;
    double date = 0;
};

// The existing file of a linked picture.
std::optional<LinkedFile> linkedFile(const FoundItem& f) {
    const PictureLink* link = pictureOf(f);
    // A pasted picture has no file of its own, so the disk is not asked about it.
    if (!link || link->pasted) return std::nullopt;
    std::string path = linkedPath(f.document->project, *link);
    const auto date = fileDate(path);
    if (!date) return std::nullopt;
    return LinkedFile{std::move(path), *date};
}

// What the file's header says, with the project's own statements on top.
std::optional<PictureFileFacts> pictureFacts(const FoundItem& f) {
    const auto file = linkedFile(f);
    if (!file) return std::nullopt;
    auto facts = probePictureFile(file->path);
    if (!facts) return std::nullopt;
    const PictureLink& link = *pictureOf(f);
    // A statement that is present wins even when it is empty, so a stated empty font list hides
    // the fonts named in the file.
    if (link.fileType) facts->fileType = *link.fileType;
    if (link.colorSpace) facts->colorSpace = *link.colorSpace;
    if (link.resolution) facts->resolution = *link.resolution;
    if (link.epsFonts) facts->epsFonts = *link.epsFonts;
    return facts;
}

// A pasted picture is reported as OK, since it has no file that could change or vanish. A link
// whose path leads to something other than a regular file counts as missing.
xdk::XTError linkStatus(xdk::BoxRef box, std::int32_t* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    const FoundItem f = findItem(box);
    const PictureLink* link = pictureOf(f);
    if (!link) return xdk::kXTErrNotFound;
    *out = kLinkOK;
    if (link->pasted) return xdk::kNoErr;
    const auto file = linkedFile(f);
    if (!file) {
        *out = kLinkMissing;
        return xdk::kNoErr;
    }
    const ProjectItems* p = projectItems(f.document->project);
    // The link's own date goes before the project's saved date. With 1000.0 recorded, a file dated
    // 1000.5 is modified, while one of the same or an older date is OK. With neither date there is
    // nothing to compare, and the link stays OK.
    const std::optional<double> recorded = link->linkedDate ? link->linkedDate : (p ? p->savedDate : std::nullopt);
    if (recorded && file->date > *recorded) *out = kLinkModified;
    return xdk::kNoErr;
}

// Answers from the link alone without looking at the disk, so a picture whose file has gone still
// counts as having a disk file.
xdk::XTError sourceKind(xdk::BoxRef box, std::int32_t* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    const PictureLink* link = pictureOf(findItem(box));
    if (!link) return xdk::kXTErrNotFound;
    *out = link->pasted ? kSourceNoDiskFile : kSourceDiskFile;
    return xdk::kNoErr;
}

bool pictureFileExists(xdk::BoxRef box) { return linkedFile(findItem(box)).has_value(); }

// The path is given even when no file is there any more, so a caller can name the missing file.
// Success hands over a new string for the caller to release.
xdk::XTError pictureFilePath(xdk::BoxRef box, xdk::HostStringRef* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = nullptr;
    const FoundItem f = findItem(box);
    const PictureLink* link = pictureOf(f);
    if (!link || link->pasted) return xdk::kXTErrNotFound;
    *out = makeHostString(foundation::utf16FromUtf8(linkedPath(f.document->project, *link)));
    return xdk::kNoErr;
}

xdk::XTError pictureFileType(xdk::BoxRef box, xdk::OSType* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    const auto facts = pictureFacts(findItem(box));
    // A type of 0 means none is known and is answered as not found, so a caller never gets 0 with
    // success.
    if (!facts || facts->fileType == 0) return xdk::kXTErrNotFound;
    *out = facts->fileType;
    return xdk::kNoErr;
}

xdk::XTError pictureColorSpace(xdk::BoxRef box, xdk::OSType* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    const auto facts = pictureFacts(findItem(box));
    if (!facts || facts->colorSpace == 0) return xdk::kXTErrNotFound;
    *out = facts->colorSpace;
    return xdk::kNoErr;
}

xdk::XTError pictureResolution(xdk::BoxRef box, xdk::Fixed* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    // The negated test below also turns away a resolution that is not a number, along with zero
    // and negative ones. A picture of 40000 dpi is reported as 32767.
    const auto facts = pictureFacts(findItem(box));
    // 16.16 holds up to 32767 dpi; a finer picture is never low resolution.
    if (!facts || !(facts->resolution > 0)) return xdk::kXTErrNotFound;
    *out = xdk::Float64ToFixed(std::min(facts->resolution, 32767.0));
    return xdk::kNoErr;
}

// The fonts go out as Pascal strings, one after another with no count in front: "Arial" and
// "Times" make 12 bytes, a 5 and five letters twice. An EPS file that names no fonts gives an
// empty block and success.
xdk::XTError getEPSFonts(xdk::BoxRef box, xdk::Handle* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    const auto facts = pictureFacts(findItem(box));
    if (!facts || facts->fileType != filetype::kEPS) return xdk::kXTErrNotFound;
    std::vector<std::uint8_t> block;
    for (const std::string& name : facts->epsFonts) {
        std::string bytes = foundation::macRomanFromUtf8(name);
        // The length goes into a single byte, so a longer name is cut to 255 bytes to keep that
        // byte true to what follows it.
        if (bytes.size() > 255) bytes.resize(255);
        block.push_back(static_cast<std::uint8_t>(bytes.size()));
        block.insert(block.end(), bytes.begin(), bytes.end());
    }
    *out = xdk::Handle(std::move(block));
    return xdk::kNoErr;
}

xdk::XTError getPictureUsage(xdk::BoxRef box, std::int32_t kind, xdk::Handle* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    // Both accepted kinds get the same record; the value is not used again after this test.
    if (kind != 1 && kind != 263) return xdk::kXTErrBadParameter;
    const auto facts = pictureFacts(findItem(box));
    if (!facts || facts->fileType != filetype::kEPS) return xdk::kXTErrNotFound;
    xdk::PictureUsage usage;
    usage.plateFlags = facts->platesAsFiles ? xdk::kUsagePlatesAsFiles : 0;
    usage.postScriptOffset = facts->postScriptOffset;
    // The bounds are held within what 16.16 can carry before they are converted: a left edge of
    // -40000 goes out as -32767.
    usage.boundsLeft = xdk::Float64ToFixed(std::clamp(facts->boundsLeft, -32767.0, 32767.0));
    usage.boundsRight = xdk::Float64ToFixed(std::clamp(facts->boundsRight, -32767.0, 32767.0));
    usage.previewOffset = facts->previewOffset;
    usage.previewLength = facts->previewLength;
    for (const std::string& name : facts->epsFonts) usage.fonts.push_back(foundation::macRomanFromUtf8(name));
    for (const std::string& name : facts->epsInks) usage.inks.push_back(foundation::macRomanFromUtf8(name));
    *out = xdk::makePictureUsage(usage);
    return xdk::kNoErr;
}

// Only the recorded date changes; no picture data is read here. linkStatus looks at this date
// first, so the link counts as OK until the file's date moves past it. With the file missing, the
// old date stays.
xdk::XTError updatePicture(xdk::BoxRef box) {
    const FoundItem f = findItem(box);
    PictureLink* link = pictureOf(f);
    if (!link) return xdk::kXTErrNotFound;
    if (link->pasted) return xdk::kXTErrBadParameter;
    const auto file = linkedFile(f);
    if (!file) return xdk::kXTErrNotFound;
    link->linkedDate = file->date;
    return xdk::kNoErr;
}

// ---- spreads and items ----

xdk::XTError spreadOfPage(std::int32_t page, xdk::SpreadRef* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = xdk::kNoSpread;
    HostDocuments* docs = documents();
    OpenDocument* d = docs ? docs->current() : nullptr;
    ProjectItems* p = d ? projectItems(d->project) : nullptr;
    // The current layout's index comes from the project and may lie beyond the list of item
    // layouts, so it is checked before use.
    if (!p || d->project.currentLayout >= p->layouts.size()) return xdk::kXTErrNotFound;
    const Spread* s = p->layouts[d->project.currentLayout].spreadOfPage(page);
    if (!s) return xdk::kXTErrNotFound;
    *out = s->id;
    return xdk::kNoErr;
}

// An unknown spread gives 0, the same as an empty one. The count is the bound for itemByIndex:
// with 3 items, indexes 0 to 2 are answered.
std::int32_t itemCount(xdk::SpreadRef spread) {
    const Spread* s = findSpread(spread);
    return s ? static_cast<std::int32_t>(s->items.size()) : 0;
}

xdk::XTError itemByIndex(xdk::SpreadRef spread, std::int32_t index, xdk::BoxRef* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = xdk::kNoBox;
    const Spread* s = findSpread(spread);
    if (!s || index < 0 || static_cast<std::size_t>(index) >= s->items.size()) return xdk::kXTErrNotFound;
    *out = s->items[static_cast<std::size_t>(index)].id;
    return xdk::kNoErr;
}

xdk::XTError copyBoxRecord(xdk::BoxRef box, xdk::Handle* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    const FoundItem f = findItem(box);
    if (!f.item) return xdk::kXTErrNotFound;
    xdk::BoxRecord record = boxRecordOf(*f.item);
    // Whether a picture is one-bit is known from its file, so this call reads the disk for linked
    // pictures. If the file cannot be read the flag is false; a pasted picture keeps what
    // boxRecordOf set.
    if (const PictureLink* link = pictureOf(f); link && !link->pasted) {
        const auto facts = pictureFacts(f);
        record.oneBitPicture = facts && facts->oneBit;
    }
    *out = xdk::makeBoxRecord(record);
    return xdk::kNoErr;
}

xdk::XTError boxPageName(xdk::BoxRef box, xdk::HostStringRef* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = nullptr;
    const FoundItem f = findItem(box);
    if (!f.item) return xdk::kXTErrNotFound;
    const auto name = f.layout->pageListName(f.item->page, PageList::documentPagesOnly);
    if (!name) return xdk::kXTErrNotFound;
    // A page with an empty name is a success with a null string, so callers must test the pointer
    // as well as the result. A page with no name at all is an error.
    if (!name->empty()) *out = makeHostString(foundation::utf16FromUtf8(*name));
    return xdk::kNoErr;
}

// An existing box without the attribute is a success with false; only an unknown box is an error,
// and the answer is false there too.
xdk::XTError boxAttribute(xdk::BoxRef box, xdk::OSType attribute, bool* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = false;
    const FoundItem f = findItem(box);
    if (!f.item) return xdk::kXTErrNotFound;
    *out = std::find(f.item->attributes.begin(), f.item->attributes.end(), attribute) != f.item->attributes.end();
    return xdk::kNoErr;
}

xdk::XTError getTextLines(xdk::BoxRef box, xdk::Handle* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    const FoundItem f = findItem(box);
    if (!f.item || f.item->content != xdk::kContentText) return xdk::kXTErrNotFound;
    *out = textLinesOf(*f.item);
    return xdk::kNoErr;
}

// ---- the stories of text boxes ----

constexpr xdk::XTError kIOError = -36;

// Text is added at the end of the story, and null adds nothing. The line count is left as it was,
// so a run of insertions must be followed by finishTextChange.
xdk::XTError insertText(xdk::BoxRef box, xdk::HostStringRef text) {
    const FoundItem f = findItem(box);
    if (!f.item || f.item->content != xdk::kContentText) return xdk::kXTErrNotFound;
    if (text != nullptr) f.item->story += text->units;
    return xdk::kNoErr;
}

// Counts carriage returns plus one: "a\rb" has 2 lines, and so has "a\r", whose last paragraph is
// empty. An empty story has 0. The count is made afresh from the whole story, so calling this
// twice does no harm.
xdk::XTError finishTextChange(xdk::BoxRef box) {
    const FoundItem f = findItem(box);
    if (!f.item || f.item->content != xdk::kContentText) return xdk::kXTErrNotFound;
    // The story laid out again: a line per paragraph.
    f.item->textLines =
        f.item->story.empty() ? 0 : 1 + static_cast<int>(std::count(f.item->story.begin(), f.item->story.end(), u'\r'));
    return xdk::kNoErr;
}

xdk::XTError saveText(xdk::BoxRef box, std::int32_t kind, xdk::FileSpecRef file) {
    const FoundItem f = findItem(box);
    if (!f.item || f.item->content != xdk::kContentText) return xdk::kXTErrNotFound;
    // Tested before the panel opens, so the user is not asked for a place when the kind cannot be
    // written.
    if (kind != xdk::kSaveTextPlain) return xdk::kXTErrNotSupported;
    std::string path;
    // A file given by the caller is used without asking; a null one brings up the panel.
    if (file != nullptr) {
        path = file->path;
    } else {
        // The host asks where, as its Save Text command does.
        cocoa::SavePanel panel;
        panel.setTitle("Save Text");
        panel.setMessage("Save text as:");
        panel.setNameFieldStringValue("Untitled.txt");
        panel.setAllowedFileTypes({"txt"});
        // Confirming without a path counts as canceling, so no write is tried with an empty name.
        if (panel.runModal() != cocoa::ModalResponseOK || panel.path().empty()) return xdk::kXTErrUserCanceled;
        path = panel.path();
    }
    // Written as UTF-8, the story's carriage returns kept.
    if (!foundation::writeFileAtomically(path, std::string_view(foundation::utf8FromUtf16(f.item->story))))
        return kIOError;
    return xdk::kNoErr;
}

// ---- fonts ----

xdk::XTError getMissingFonts(xdk::Handle* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    HostDocuments* docs = documents();
    const OpenDocument* d = docs ? docs->current() : nullptr;
    if (!d) return xdk::kXTErrNotFound;
    std::vector<std::u16string> missing;
    if (const ProjectItems* p = projectItems(d->project))
        for (const std::string& font : p->fonts)
            if (!isFontInstalled(font)) missing.push_back(foundation::utf16FromUtf8(font));
    *out = xdk::makeMissingFontList(missing);
    return xdk::kNoErr;
}

xdk::XTError findFontByName(const std::uint8_t* pascalName, std::int32_t kind, std::int32_t* fontID) {
    if (pascalName == nullptr) return xdk::kXTErrBadParameter;
    // The first byte holds the length and the Mac Roman text follows without a terminator: 5, then
    // "Arial". The length therefore bounds the read.
    const std::string name =
        foundation::utf8FromMacRoman(std::string_view(reinterpret_cast<const char*>(pascalName + 1), pascalName[0]));
    const FontDirectoryEntry* font = findFontByKind(name, kind);
    if (!font) return xdk::kXTErrNotFound;
    // The number is optional: a caller that only asks whether the font exists may pass null.
    if (fontID) *fontID = font->id;
    return xdk::kNoErr;
}

// ---- the layers and drop-shadow XTensions ----

xdk::XTError boxLayer(xdk::BoxRef box, xdk::LayerRef* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    const FoundItem f = findItem(box);
    // An item holds its layer by name, and the name is looked up in the item's own layout, so a
    // layer of the same name in another layout is not mistaken for it. `items` is set whenever
    // `item` is.
    const Layer* layer = f.item ? f.items->layerNamed(f.item->layer) : nullptr;
    if (!layer) return xdk::kXTErrNotFound;
    *out = layer->id;
    return xdk::kNoErr;
}

// Layers are searched by number through the open documents, and the walk ends at the first
// document that has it. An unknown layer is an error, not a hidden one.
xdk::XTError isLayerVisible(xdk::LayerRef ref, bool* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    const Layer* found = nullptr;
    forEachDocument([&](OpenDocument& d) {
        if (const ProjectItems* p = projectItems(d.project))
            for (const LayoutItems& l : p->layouts)
                for (const Layer& layer : l.layers)
                    if (layer.id == ref) found = &layer;
        return found != nullptr;
    });
    if (!found) return xdk::kXTErrNotFound;
    *out = found->visible;
    return xdk::kNoErr;
}

xdk::XTError isShadowBox(xdk::BoxRef box, bool* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    const FoundItem f = findItem(box);
    if (!f.item) return xdk::kXTErrNotFound;
    *out = f.item->shadowBox;
    return xdk::kNoErr;
}

// Takes both id and size from the table's type, so a header cannot disagree with the table it
// stands in.
template <class G>
constexpr xdk::FuncGroupHeader header() {
    return {G::kGroupID, sizeof(G)};
}

// The functions are matched to the table's fields by position. A new entry must go at the same
// place here as in the struct, or calls reach the wrong function wherever two signatures agree.
const xdk::XTBoxGroup kBox{
    header<xdk::XTBoxGroup>(), spreadOfPage, itemCount, itemByIndex, copyBoxRecord, boxPageName, boxAttribute};
const xdk::XTTextBoxGroup kTextBox{header<xdk::XTTextBoxGroup>(), getTextLines};
const xdk::XTGetSetTextGroup kGetSetText{header<xdk::XTGetSetTextGroup>(), insertText, finishTextChange, saveText};
const xdk::XTPictureGroup kPicture{header<xdk::XTPictureGroup>(),
                                   linkStatus,
                                   sourceKind,
                                   pictureFileExists,
                                   pictureFilePath,
                                   pictureFileType,
                                   pictureColorSpace,
                                   pictureResolution,
                                   getEPSFonts,
                                   updatePicture,
                                   getPictureUsage};
const xdk::XTInfoGroup kInfo{header<xdk::XTInfoGroup>(), getMissingFonts, findFontByName};

// The name must match exactly. It returns a reference, so there is no null answer to give for an
// unknown name, and the program ends instead.
const OtherXTension& otherNamed(const char* name) {
    for (const auto& xt : otherXTensions())
        if (xt.name == name) return xt;
    std::abort();  // the table always has both
}

// The group ids are read from the table of other XTensions at run time, so this one is built on
// the first call and kept, unlike the constants above.
const xdk::XTLayersGroup& layersGroup() {
    static const xdk::XTLayersGroup g = [] {
        const OtherXTension& xt = otherNamed("layers");
        return xdk::XTLayersGroup{{xt.baseGroup, sizeof(xdk::XTLayersGroup)}, xt.groupsID, boxLayer, isLayerVisible};
    }();
    return g;
}

const xdk::XTDropShadowGroup& dropShadowGroup() {
    static const xdk::XTDropShadowGroup g = [] {
        const OtherXTension& xt = otherNamed("drop-shadow");
        return xdk::XTDropShadowGroup{{xt.baseGroup, sizeof(xdk::XTDropShadowGroup)}, xt.groupsID, isShadowBox};
    }();
    return g;
}

}  // namespace

// Gives a pointer to the header inside the constant table, which stays valid for as long as the
// program runs.
const xdk::FuncGroupHeader* itemFuncGroup(xdk::GroupID id) {
    for (const xdk::FuncGroupHeader* h :
         {&kBox.header, &kTextBox.header, &kPicture.header, &kInfo.header, &kGetSetText.header})
        if (h->groupID == id) return h;
    return nullptr;
}

const xdk::FuncGroupHeader* itemXTensionGroup(xdk::GroupID id) {
    if (id == layersGroup().header.groupID) return &layersGroup().header;
    if (id == dropShadowGroup().header.groupID) return &dropShadowGroup().header;
    return nullptr;
}

}  // namespace qxphost
