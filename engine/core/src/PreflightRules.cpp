#include "engine/core/PreflightRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/FileIO.h"
#include "foundation/Path.h"
#include "foundation/TextFormat.h"

namespace engine {

namespace {

const char* const kPageDetail = " (pg. %@)";
const char* const kUnknownPage = "?";
const char* const kUnknownFont = "Unknown";
const char* const kNoDiskFile = "No Disk File";
const char* const kPathError = "Path Error";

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
    std::string format = kLowResolutionDetail;
    format.replace(format.find("%.0f"), 4, "%@");
    return foundation::formatText(format, {number, itemText});
}

std::string pageDetail(const PreflightItemFacts& item) {
    return foundation::formatText(kPageDetail, {item.pageName.value_or(kUnknownPage)});
}

// What an item is called in a suppression row; "" for content the
// preflight does not know.
std::string suppressedKind(const PreflightItemFacts& item) {
    switch (item.content) {
        case PreflightContent::none: return item.lineShape ? "Line" : "Box";
        case PreflightContent::picture: return "Picture Box";
        case PreflightContent::text: return item.lineShape ? "Text Path" : "Text Box";
        case PreflightContent::other: break;
    }
    return {};
}

// The picture as the checks see it: a pasted picture is only that, and
// without its file only the link state is known.
struct PictureView {
    bool noDiskFile = false;
    PictureLink link = PictureLink::upToDate;
    std::string path;
    bool eps = false;
    PictureColorSpace colorSpace = PictureColorSpace::unknown;
    double resolution = 0;
};

PictureView pictureView(const PreflightPictureFacts& p) {
    PictureView view;
    view.link = p.link;
    if (p.pasted) {
        view.noDiskFile = true;
        view.path = kNoDiskFile;
        return view;
    }
    if (!p.fileExists) return view;
    view.path = p.path.value_or(kPathError);
    view.eps = p.eps;
    view.colorSpace = p.colorSpace;
    // A resolution means something only with a colour space the preflight
    // knows.
    if (p.resolution && *p.resolution > 0 && p.colorSpace != PictureColorSpace::unknown)
        view.resolution = *p.resolution;
    return view;
}

void addPictureEntries(const PreflightItemFacts& item, const PreflightSettings& s, const PreflightItemCalls& calls,
                       std::vector<PreflightEntry>& out) {
    const PreflightPictureFacts& p = item.picture;
    if (!p.hasPicture || item.shadowBox) return;
    const PictureView view = pictureView(p);
    const std::string itemText = pictureFileName(view.path) + pageDetail(item);

    if (s.suppressedImages && p.suppressedFromOutput) out.push_back({kNonprintingImage, itemText});

    if (view.noDiskFile) {
        if (s.missingLinks) out.push_back({kNoExternalLink, itemText});
    } else if (view.link == PictureLink::modified) {
        if (s.autoUpdateModified) {
            const bool updated = calls.updatePicture && calls.updatePicture();
            if (!updated && s.modifiedLinks) out.push_back({kCantUpdateModifiedLink, itemText});
        } else if (s.modifiedLinks) {
            out.push_back({kModifiedLink, itemText});
        }
    } else if (view.link == PictureLink::missing) {
        // A missing picture cannot be judged any further.
        if (s.missingLinks) out.push_back({kMissingLink, itemText});
        return;
    }

    if (s.lowResolution && view.resolution > 0) {
        const double effective = effectiveResolution(view.resolution, p.horizontalScale, p.verticalScale);
        if (static_cast<double>(s.resolutionAmount) > effective)
            out.push_back({kLowResolution, lowResolutionDetail(effective, itemText)});
    }
    if (s.rgb) {
        if (view.colorSpace == PictureColorSpace::rgb)
            out.push_back({kRGBImage, itemText});
        else if (view.colorSpace == PictureColorSpace::cieLab || view.colorSpace == PictureColorSpace::cieXyz)
            out.push_back({kLABImage, itemText});
    }
    if (s.missingFontsInEPS && view.eps)
        for (const std::string& name : p.epsFontNames)
            if (!calls.hasFont || !calls.hasFont(name))
                out.push_back({kMissingFontInEPS, foundation::formatText(kMissingFontInEPSDetail, {name, itemText})});
}

}  // namespace

std::vector<PreflightEntry> missingFontEntries(const std::vector<std::string>& names,
                                               const PreflightSettings& settings) {
    std::vector<PreflightEntry> out;
    if (!settings.missingFonts) return out;
    for (const std::string& name : names) out.push_back({kMissingFont, name.empty() ? kUnknownFont : name});
    return out;
}

std::vector<PreflightEntry> itemEntries(const PreflightItemFacts& item, const PreflightSettings& s,
                                        const PreflightItemCalls& calls) {
    std::vector<PreflightEntry> out;
    // What does not print cannot fail the output.
    if (!item.onVisibleLayer) return out;
    if (s.suppressedImages && item.suppressedFromOutput)
        out.push_back({kItemSuppression + suppressedKind(item), pageDetail(item)});
    if (item.content == PreflightContent::picture)
        addPictureEntries(item, s, calls, out);
    else if (item.content == PreflightContent::text && s.textOverflows && item.textOverflows)
        out.push_back({std::string(kTextOverflow) + (item.lineShape ? "Text Path" : "Text Box"), pageDetail(item)});
    if (s.hairlines && item.lineShape && item.lineWidth == 0 && !item.firstLineStyleFlag)
        out.push_back({kHairline, pageDetail(item)});
    return out;
}

double effectiveResolution(double resolution, double horizontalScale, double verticalScale) {
    // A flipped picture has a negative scale; its size is what matters, and
    // a picture scaled to nothing must not divide by zero.
    const double scale = std::max(std::fabs(horizontalScale), std::fabs(verticalScale));
    if (!(scale > 0)) return 0;
    return resolution / (scale / 100.0);
}

std::string pictureFileName(const std::string& path) {
    if (path.empty()) return {};
    if (path[0] == '/' || path.compare(1, 2, ":/") == 0) return foundation::lastPathComponent(path);
    // A name without any separator ("No Disk File", "Path Error") is already
    // the name to show.
    if (path.find(':') == std::string::npos) return path;
    return foundation::lastPathComponent(foundation::posixPathFromHfsPath(path).value_or(""));
}

}  // namespace engine
