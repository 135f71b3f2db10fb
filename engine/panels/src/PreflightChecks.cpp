// The checks of the preflight, one item at a time: suppressed items, text
// that does not fit, hairlines and pictures; and the document's missing
// fonts. Each runs only when its setting is on and records what it finds in
// the preflight log.

#include <cstdio>

#include "engine/LotvanePrint.h"
#include "engine/Preflight.h"
#include "engine/PreflightHost.h"
#include "engine/TextFormat.h"
#include "foundation/Fixed.h"
#include "foundation/Strings.h"
#include "xdk/HostRecords.h"

namespace engine {

namespace {

// The leading space separates this from the item text, because the parts are joined without any
// separator.
const char* const kPageDetail = " (pg. %@)";
const char* const kUnknownFont = "Unknown";
const char* const kNoDiskFile = "No Disk File";
const char* const kPathError = "Path Error";

// The labels end in a space for the same reason: the log row puts label and detail directly side
// by side.
const char* const kMissingFont = "Missing Font: ";
const char* const kItemSuppression = "Item Suppression: ";
const char* const kTextOverflow = "Text Overflow: ";
const char* const kHairline = "Line width set to hairline ";
const char* const kNonprintingImage = "Nonprinting Image: ";
const char* const kNoExternalLink = "No External Link: ";
const char* const kCantUpdateModifiedLink = "Can't Update Modified Link: ";
const char* const kModifiedLink = "Modified Link: ";
const char* const kMissingLink = "Missing Link: ";
const char* const kLowResolution = "Low Eff. Resolution ";
const char* const kLowResolutionDetail = "(%.0f dpi): %@";
const char* const kRGBImage = "RGB Image: ";
const char* const kLABImage = "LAB Image: ";
const char* const kMissingFontInEPS = "Missing Font in EPS ";
const char* const kMissingFontInEPSDetail = "(%@): %@";

// "(%.0f dpi): %@" with the number written as the platform writes %.0f.
std::string lowResolutionDetail(double dpi, const std::string& itemText) {
    char number[64];
    std::snprintf(number, sizeof number, "%.0f", dpi);
    // The number is turned into text first and its placeholder changed to %@, so formatText has
    // only strings to fill in. 149.6 gives "150" and then "(150 dpi): " with the item text. The
    // format must contain %.0f, or replace would throw.
    std::string format = kLowResolutionDetail;
    format.replace(format.find("%.0f"), 4, "%@");
    return formatText(format, {number, itemText});
}

}  // namespace

// Works on the whole document, so its entries carry no page number, unlike those of the item
// checks.
void LotvanePrint::checkForMissingFonts() {
    if (!boolGlobal("preflightMissingFonts")) return;
    PreflightHost* h = preflightHost();
    if (!h) return;
    const std::optional<xdk::Handle> list = h->missingFonts();
    if (!list) return;
    for (const std::u16string& name : xdk::readMissingFontList(*list)) {
        const std::string shown = foundation::utf8FromUtf16(name);
        // A font without a name is still reported, as "Unknown", so that the problem is not lost
        // from the log.
        addNewPreflightLogEntry(kMissingFont, shown.empty() ? kUnknownFont : shown);
    }
}

// Reports an item whose own output is suppressed. A picture that is suppressed inside its box has
// a different flag and is reported by checkPictures under the same setting.
void LotvanePrint::checkForItemSuppression(BoxRef box, const xdk::BoxRecord& record) {
    if (!boolGlobal("preflightSuppressedImages") || !(record.outputFlags & xdk::kBoxSuppressOutput)) return;
    const bool line = xdk::isLineShape(record.shape);
    std::string kind;
    // Content and shape together give the name: text on a line shape is a "Text Path", in other
    // shapes a "Text Box". Content of another kind leaves the name empty, but the entry is still
    // written.
    switch (record.content) {
    case xdk::kContentNone: kind = line ? "Line" : "Box"; break;
    case xdk::kContentPicture: kind = "Picture Box"; break;
    case xdk::kContentText: kind = line ? "Text Path" : "Text Box"; break;
    default: break;
    }
    addNewPreflightLogEntry(kItemSuppression + kind, formatText(kPageDetail, {getDisplayPageString(box)}));
}

void LotvanePrint::checkForTextOverflow(BoxRef box, const xdk::BoxRecord& record) {
    if (!boolGlobal("preflightTextOverflows")) return;
    PreflightHost* h = preflightHost();
    if (!h) return;
    const std::optional<xdk::Handle> lines = h->textLines(box);
    // Text counts as overflowing when its last line found no place. If the host gives no lines,
    // there is nothing to judge and no entry is made.
    if (!lines || !xdk::lastTextLineNotPlaced(*lines)) return;
    addNewPreflightLogEntry(std::string(kTextOverflow) + (xdk::isLineShape(record.shape) ? "Text Path" : "Text Box"),
                            formatText(kPageDetail, {getDisplayPageString(box)}));
}

void LotvanePrint::checkForHairlines(BoxRef box, const xdk::BoxRecord& record) {
    if (!boolGlobal("preflightHairlines") || !xdk::isLineShape(record.shape)) return;
    // A hairline is stored as width 0. Lines with the first style flag set are passed over even at
    // that width.
    if (record.lineWidth != 0 || (record.styleFlags & xdk::kLineStyleFirstFlag)) return;
    addNewPreflightLogEntry(kHairline, formatText(kPageDetail, {getDisplayPageString(box)}));
}

// Collects what the picture checks need, as far as the host can supply it. What cannot be learnt
// keeps the default of PictureInfo, so callers must test a field before relying on it.
PictureInfo LotvanePrint::GetPictureInfo(BoxRef box, const xdk::BoxRecord& record) {
    PictureInfo info;
    info.box = box;
    // The record holds the scale as a factor, and PictureInfo wants percent: 0.5 becomes 50.
    info.horizontalScale = foundation::FixedToFloat64(record.horizontalScale) * 100.0;
    info.verticalScale = foundation::FixedToFloat64(record.verticalScale) * 100.0;
    info.suppressPicture = (record.outputFlags & xdk::kBoxSuppressPicture) != 0;
    PreflightHost* h = preflightHost();
    if (!h) return info;
    if (const auto status = h->pictureLinkStatus(box)) info.linkStatus = *status;
    // This overrides the link status reported by the host, and it comes before the file test
    // because such a picture has no file to look for.
    if (IsNoDiskPicture(box)) {
        info.linkStatus = kPictureLinkNoDiskFile;
        info.path = kNoDiskFile;
        return info;
    }
    // Without the file nothing more can be learnt about the picture.
    if (!h->pictureFileExists(box)) return info;
    // The file exists at this point, so a missing path is an error of its own and gets its own
    // text in place of a file name.
    info.path = h->picturePath(box).value_or(kPathError);
    if (const auto type = h->pictureFileType(box))
        info.isEPS = *type == foundation::fourCC("EPSF") || *type == foundation::fourCC("EPSP");
    if (const auto space = h->pictureColorSpace(box)) info.colorSpace = colorSpaceName(*space);
    const auto resolution = h->pictureResolution(box);
    // The resolution is taken over only if it is positive and the colour space is known. Otherwise
    // the low resolution check has no value from the host to work with.
    if (resolution && *resolution > 0 && !info.colorSpace.empty()) info.resolution = *resolution;
    return info;
}

// Runs the picture checks in a fixed order, and one picture can produce several entries. Empty
// boxes and shadow boxes are left out before the host is asked for details.
void LotvanePrint::checkPictures(BoxRef box, const xdk::BoxRecord& record) {
    if (IsEmptyPictureBox(record) || BoxIsShadowBox(box)) return;
    const PictureInfo info = GetPictureInfo(box, record);
    const std::string itemText = pictureFileName(info.path) + formatText(kPageDetail, {getDisplayPageString(box)});

    if (boolGlobal("preflightSuppressedImages") && info.suppressPicture)
        addNewPreflightLogEntry(kNonprintingImage, itemText);

    const bool missingLinks = boolGlobal("preflightMissingLinks");
    const bool modifiedLinks = boolGlobal("preflightModifiedLinks");
    switch (info.linkStatus) {
    case kPictureLinkNoDiskFile:
        if (missingLinks) addNewPreflightLogEntry(kNoExternalLink, itemText);
        break;
    case kPictureLinkModified:
        // With automatic updating on, the picture is updated even if modified links are not to be
        // reported; that setting decides only about the entry for a failed update. updatePicture
        // returns 0 on success, and a missing host counts as a failure.
        if (boolGlobal("preflightAutoUpdateModified")) {
            PreflightHost* h = preflightHost();
            const bool updated = h && h->updatePicture(box) == 0;
            if (!updated && modifiedLinks) addNewPreflightLogEntry(kCantUpdateModifiedLink, itemText);
        } else if (modifiedLinks) {
            addNewPreflightLogEntry(kModifiedLink, itemText);
        }
        break;
    case kPictureLinkMissing:
        // A missing picture cannot be judged any further.
        if (missingLinks) addNewPreflightLogEntry(kMissingLink, itemText);
        // Leaves the function, not just the switch, and does so even when missing links are not
        // reported.
        return;
    default: break;
    }

    if (boolGlobal("preflightLowResolution") && info.resolution > 0) {
        const double effective = effectiveResolution(info.resolution, info.horizontalScale, info.verticalScale);
        // The exact value is compared but a rounded one is shown. With a limit of 300, a picture
        // at 299.6 dpi is reported, and its entry reads "300 dpi".
        if (static_cast<double>(intGlobal("preflightResolutionAmount")) > effective)
            addNewPreflightLogEntry(kLowResolution, lowResolutionDetail(effective, itemText));
    }
    if (boolGlobal("preflightRGB") && !info.colorSpace.empty()) {
        // Colour spaces are compared by the names that GetPictureInfo stored. Both CIE spaces are
        // reported as LAB, and other names produce no entry.
        if (info.colorSpace == "RGB")
            addNewPreflightLogEntry(kRGBImage, itemText);
        else if (info.colorSpace == "CIELAB D50" || info.colorSpace == "CIE XYZ")
            addNewPreflightLogEntry(kLABImage, itemText);
    }
    if (boolGlobal("preflightMissingFontsInEPS") && info.isEPS) parseEPSFonts(info, itemText);
}

// Checks each font named by the EPS file separately, so one picture can add several entries with
// the same item text.
void LotvanePrint::parseEPSFonts(const PictureInfo& info, const std::string& itemText) {
    PreflightHost* h = preflightHost();
    if (!h) return;
    const std::optional<xdk::Handle> block = h->epsFontList(info.box);
    if (!block) return;
    for (const foundation::Str255& name : readEPSFontList(*block)) checkEPSFont(name, itemText);
}

void LotvanePrint::checkEPSFont(const foundation::Str255& fontName, const std::string& itemText) {
    PreflightHost* h = preflightHost();
    if (!h) return;
    // A font counts as present as soon as one kind of lookup finds it; only when all kinds have
    // failed is it reported. The lookup takes the Mac Roman name, while the log gets the name as
    // UTF-8.
    for (std::int32_t kind : kEPSFontLookupKinds)
        if (h->findFontByName(fontName.macRoman(), kind)) return;
    addNewPreflightLogEntry(kMissingFontInEPS, formatText(kMissingFontInEPSDetail, {fontName.utf8(), itemText}));
}

}  // namespace engine
