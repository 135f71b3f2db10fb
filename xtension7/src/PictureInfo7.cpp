/*
 * Gathers what is known of one picture box: link status, scale, file name, kind, colour,
 * resolution and, for EPS, font and ink counts. GetPictureInfo asks the host first, then picks by
 * kind of file whether the host's answers are enough or the TIFF or EPS headers must be read. Each
 * fact carries a status beside its value, and a value counts only when its status is known. The
 * header readers need the path and the kind to be set before they run, as they open the one and
 * refine the other.
 */
#include "xtension7/PictureInfo7.h"

#include <filesystem>

#include "carbon/Files.h"
#include "foundation/FourCharCode.h"
#include "foundation/Path.h"
#include "pictureheaders/PictureHeaders.h"
#include "xdk/HostRecords.h"

namespace xtension7 {

namespace {

using foundation::fourCC;

// The host's usage-record kind that carries everything it read of an EPS
// file.
constexpr std::int32_t kUsageOfFile = 263;

// Writes both values each time, so leaving out `second` resets it to 0 instead of keeping an older
// one.
void setKnown(PictureFact& fact, std::int32_t first, std::int32_t second = 0) {
    fact.first = first;
    fact.second = second;
    fact.status = FactStatus::known;
}

// Changes the status only and leaves the values alone. readEps relies on this when it stores
// counts first and decides later whether they are known.
void setStatus(PictureInfo& info, std::initializer_list<std::size_t> slots, FactStatus status) {
    for (std::size_t s : slots) info.slot(s).status = status;
}

void readTiff(PictureInfo& info, const xdk::BoxRecord& record) {
    pictureheaders::TiffFacts tiff;
    // An unreadable header leaves the kind as plain TIFF, with colour and resolution not known.
    if (pictureheaders::readTiffFacts(info.path, tiff) != 0) return;
    // Anything but "no compression", a missing entry included, is
    // compressed.
    info.slot(picslot::kKind).first = pictureheaders::tiffKind(tiff.compression);
    if (const auto colour = pictureheaders::tiffColourSpace(tiff.photometric, record.oneBitPicture))
        setKnown(info.slot(picslot::kColour), *colour);
    if (const auto dpi = pictureheaders::tiffResolutionDpi(tiff)) {
        setKnown(info.slot(picslot::kResolution), *dpi);
        setKnown(info.slot(picslot::kResolutionBasis), 0);
    }
}

// The Photoshop image comment of an EPS file, or of its plates' files when
// the plates are separate files: the file the cyan-plate comment names,
// then the picture's name with ".1", both in the picture's folder.
bool readPhotoshopComment(const PictureInfo& info, const xdk::PictureUsage& usage, bool platesAsFiles,
                          pictureheaders::PhotoshopEpsFacts& facts) {
    // Even when this fails, `facts` is used further down for the plate name it may have picked up.
    if (pictureheaders::readPhotoshopEps(info.path, usage.postScriptOffset, facts) == 0) return true;
    if (!platesAsFiles) return false;
    const std::filesystem::path folder = std::filesystem::path(info.path).parent_path();
    // Only a name: the comment comes from the file and must not lead out of
    // the picture's folder.
    const std::string plate = foundation::lastPathComponent(facts.plateName);
    // Read into a separate record, so that a failed attempt does not overwrite `facts`.
    pictureheaders::PhotoshopEpsFacts plateFacts;
    if (!plate.empty() && plate != "." && plate != ".." &&
        pictureheaders::readPhotoshopEps(folder / plate, 0, plateFacts) == 0) {
        facts = plateFacts;
        return true;
    }
    // The suffix goes after the whole name, extension included: "photo.eps" leads to
    // "photo.eps.1".
    const std::string name = std::filesystem::path(info.path).filename().string() + ".1";
    return pictureheaders::readPhotoshopEps(folder / name, 0, facts) == 0;
}

// Refines the facts of an EPS picture from the host's usage record and the file's Photoshop
// comment. Without a usage record the kind stays plain EPS and the rest stays not known.
void readEps(PictureInfo& info, xtshared::PreflightHostQueries& host) {
    const auto handle = host.pictureUsage(info.box, kUsageOfFile);
    const auto usage = handle ? xdk::readPictureUsage(*handle) : std::nullopt;
    if (!usage) return;
    PictureFact& kind = info.slot(picslot::kKind);
    const bool platesAsFiles = (usage->plateFlags & (xdk::kUsagePlatesAsFiles | xdk::kUsagePlatesAsFilesAlt)) != 0;
    // Plates as files win over a preview, and a preview counts only when both its offset and its
    // length are set.
    if (platesAsFiles)
        kind.first = pickind::kEpsPlateFiles;
    else if (usage->previewOffset != 0 && usage->previewLength != 0)
        kind.first = pickind::kEpsWithPreview;
    const auto fontCount = static_cast<std::int32_t>(usage->fonts.size());
    const auto inkCount = static_cast<std::int32_t>(usage->inks.size());
    // Only the values are stored here. For a Photoshop file the status stays "does not apply" from
    // the constructor; the branch below makes the counts known for other files.
    info.slot(picslot::kEpsFonts).first = fontCount;
    info.slot(picslot::kInks).first = inkCount;

    pictureheaders::PhotoshopEpsFacts facts;
    if (!readPhotoshopComment(info, *usage, platesAsFiles, facts)) {
        // Not a Photoshop file: its fonts are what can be checked.
        setStatus(info, {picslot::kColour, picslot::kResolution, picslot::kResolutionBasis}, FactStatus::doesNotApply);
        setStatus(info, {picslot::kEpsFonts, picslot::kInks}, FactStatus::known);
        return;
    }
    // Replaces the kind chosen above, so JPEG encoding outranks both plate files and a preview.
    if (pictureheaders::epsIsJpegEncoded(facts)) kind.first = pickind::kEpsJpeg;
    setKnown(info.slot(picslot::kColour), pictureheaders::epsColourSpace(facts, usage->plateFlags, inkCount));
    // A bounding box of no width gives no resolution (and no row).
    const std::int64_t width = std::int64_t{usage->boundsRight} - usage->boundsLeft;
    // The width was worked out in 64 bits so that extreme bounds cannot overflow, and is checked
    // here before it is narrowed again. Bounds from -100 to 44 give 144; reversed bounds give a
    // negative width and no resolution.
    const auto dpi = width > 0 && width <= INT32_MAX
                         ? pictureheaders::epsResolutionDpi(facts.pixelWidth, static_cast<std::int32_t>(width))
                         : std::nullopt;
    if (dpi) {
        setKnown(info.slot(picslot::kResolution), *dpi);
        setKnown(info.slot(picslot::kResolutionBasis), 0);
    }
}

// The file system's type of the file; 0 when it has none or is not there.
std::uint32_t fileSystemType(const std::string& path) {
    carbon::FSRef ref;
    std::uint32_t type = 0;
    if (carbon::FSPathMakeRef(path, &ref) != carbon::noErr ||
        carbon::FSGetFileTypeAndCreator(ref, &type, nullptr) != carbon::noErr)
        return 0;
    return type;
}

}  // namespace

// Fonts and inks concern EPS pictures only, so they start as not applying and readEps changes that
// where needed.
PictureInfo::PictureInfo() {
    slots[picslot::kInks].status = FactStatus::doesNotApply;
    slots[picslot::kEpsFonts].status = FactStatus::doesNotApply;
}

// The codes are compared exactly, capitals included, so "GIFF" would not match "GIFf". Both EPS
// types give the same kind, and a type not in the table gives kOther.
std::int32_t pictureKindOfFileType(std::uint32_t fileType) {
    struct Entry {
        std::uint32_t type;
        std::int32_t kind;
    };
    static constexpr Entry kKinds[] = {
        {fourCC("PICT"), pickind::kPICT},    {fourCC("EPSF"), pickind::kEPS},  {fourCC("EPSP"), pickind::kEPS},
        {fourCC("TIFF"), pickind::kTIFF},    {fourCC("JPEG"), pickind::kJPEG}, {fourCC("..CT"), pickind::kScitex},
        {fourCC("pcd!"), pickind::kPhotoCD}, {fourCC("GIFf"), pickind::kGIF},  {fourCC("8BPS"), pickind::kPhotoshop},
        {fourCC("PNGf"), pickind::kPNG},
    };
    for (const Entry& e : kKinds)
        if (e.type == fileType) return e.kind;
    return pickind::kOther;
}

std::int32_t colourOfHostCode(std::uint32_t code) {
    if (code == fourCC("QGRY")) return piccolour::kGrayscale;
    if (code == fourCC("QRGB")) return piccolour::kRGB;
    if (code == fourCC("QCMK")) return piccolour::kCMYK;
    // Every code not listed above ends up here, not just one for bitmaps.
    return piccolour::kBitmap;
}

// Fills `info` for the box it names; everything else in it is discarded. It works from the general
// to the particular and returns as soon as a step has nothing to build on, which leaves the later
// facts at their initial status.
void GetPictureInfo(PictureInfo& info, xtshared::PreflightHostQueries& host) {
    // Saved first, because the reset on the next line clears it.
    const xtshared::HostItemRef box = info.box;
    info = PictureInfo();
    info.box = box;
    const auto handle = host.boxRecord(box);
    const auto record = handle ? xdk::readBoxRecord(*handle) : std::nullopt;
    if (!record) return;

    std::int32_t status = host.pictureLinkStatus(box).value_or(0);
    // The source kind overrides the link status, so a picture without a disk file is never treated
    // as missing or modified.
    if (host.pictureSourceKind(box) == xtshared::kPictureSourceNoDiskFile) status = kPictureNoDiskFile;
    setKnown(info.slot(picslot::kLinkStatus), status);
    setKnown(info.slot(picslot::kScale), record->horizontalScale, record->verticalScale);

    if (status == kPictureNoDiskFile) {
        // What the host shows for a pasted picture.
        info.slot(picslot::kFileName).text = "No Disk File";
        info.slot(picslot::kFileName).status = FactStatus::known;
        setKnown(info.slot(picslot::kKind), pickind::kPICT);
        setKnown(info.slot(picslot::kColour), piccolour::kRGB);
        setKnown(info.slot(picslot::kResolution), 72);
        setKnown(info.slot(picslot::kResolutionBasis), 0);
        return;
    }
    const bool missing = status == kPictureMissing;
    // Marked before the path is asked for, so the facts are unreadable even if the host gives no
    // path. Name and kind can still become known below.
    if (missing) {
        setStatus(
            info,
            {picslot::kResolutionBasis, picslot::kInks, picslot::kColour, picslot::kResolution, picslot::kEpsFonts},
            FactStatus::unreadable);
        info.pathStatus = FactStatus::unreadable;
    }

    const auto path = host.picturePath(box);
    if (!path || path->empty()) return;
    info.slot(picslot::kFileName).text = foundation::lastPathComponent(*path);
    info.slot(picslot::kFileName).status = FactStatus::known;
    // Without the host's type the file's own type is taken, as a kind the
    // preflight does not read.
    const auto fileType = host.pictureFileType(box);
    const std::int32_t kind = fileType ? pictureKindOfFileType(*fileType) : pickind::kOther;
    // The second value carries the raw type only for kOther, so that it can still be shown: "TEXT"
    // gives kOther with that code, "TIFF" gives kTIFF with 0.
    setKnown(info.slot(picslot::kKind), kind,
             kind == pickind::kOther ? static_cast<std::int32_t>(fileType ? *fileType : fileSystemType(*path)) : 0);
    // From here on the file itself is needed, so `info.path` is set only when the host says the
    // file is there.
    if (missing || !host.pictureFileExists(box)) return;
    info.path = *path;
    info.pathStatus = FactStatus::known;

    switch (kind) {
        case pickind::kJPEG:
        case pickind::kPhotoshop: {
            const auto code = host.pictureColorSpace(box);
            const auto dpi = host.pictureResolution(box);
            // Colour and resolution are taken together or not at all: if the host lacks one of
            // them, neither becomes known.
            if (!code || !dpi) return;
            setKnown(info.slot(picslot::kColour), colourOfHostCode(*code));
            setKnown(info.slot(picslot::kResolution), static_cast<std::int32_t>(*dpi));
            setKnown(info.slot(picslot::kResolutionBasis), 0);
            break;
        }
        case pickind::kTIFF: readTiff(info, *record); break;
        case pickind::kEPS: readEps(info, host); break;
        default:
            // For the remaining kinds these facts are not looked for, which differs from having
            // tried and failed.
            setStatus(info, {picslot::kColour, picslot::kResolution, picslot::kResolutionBasis},
                      FactStatus::doesNotApply);
            break;
    }
}

}  // namespace xtension7
