/*
 * Turns the facts gathered about fonts and items into preflight entries, each a label and a
 * detail, as the settings and the rules profile direct. For an item, itemEntries drives the checks
 * and hands pictures to addPictureEntries, which first reduces the facts to a PictureView holding
 * only what may be judged. The caller supplies the font lookup and the picture update as calls,
 * and nothing is kept from one item to the next. Entries come out in the order of the checks.
 */
#include "engine/core/PreflightRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "foundation/FileIO.h"
#include "foundation/Path.h"
#include "foundation/TextFormat.h"

namespace engine {

namespace {

// The effective resolution as a whole number, as the platform writes "%.0f".
std::string wholeNumber(double value) {
    char number[64];
    // The rounding is for display only: 299.6 judged against an amount of 300 is still too low,
    // yet its row shows 300.
    std::snprintf(number, sizeof number, "%.0f", value);
    return number;
}

std::string pageDetail(const PreflightItemFacts& item, const PreflightTexts& t) {
    return foundation::formatText(t.pageDetail, {item.pageName.value_or(t.unknownPage)});
}

// What an item is called in a suppression row; "" for content the
// preflight does not know.
std::string suppressedKind(const PreflightItemFacts& item, const PreflightTexts& t) {
    switch (item.content) {
        case PreflightContent::none: return item.lineShape ? t.line : t.box;
        case PreflightContent::picture: return t.pictureBox;
        case PreflightContent::text: return item.lineShape ? t.textPath : t.textBox;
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
    PictureCompression compression = PictureCompression::none;
    std::optional<double> resolution;  // the one to judge
};

PictureView pictureView(const PreflightPictureFacts& p, const PreflightRulesProfile& rules) {
    const PreflightTexts& t = rules.texts;
    PictureView view;
    // Set before the early returns below, because the link state is wanted even when nothing else
    // about the picture is known.
    view.link = p.link;
    if (p.pasted) {
        view.noDiskFile = true;
        view.path = t.noDiskFile;
        if (!rules.judgesPicturesWithoutDiskFile) return view;
    } else {
        // The defaults of the view stay in place here: no resolution, an unknown colour space, no
        // compression and no EPS, so the later checks find nothing to report.
        if (!p.fileExists) return view;
        view.path = p.path.value_or(t.pathError);
    }
    view.eps = p.eps;
    view.colorSpace = p.colorSpace;
    view.compression = p.compression;
    // Unless the rules judge every resolution given, one means something
    // only above 0 and with a colour space the preflight knows.
    if (p.resolution &&
        (rules.judgesEveryKnownResolution || (*p.resolution > 0 && p.colorSpace != PictureColorSpace::unknown)))
        view.resolution = *p.resolution;
    return view;
}

// The row of a colour space the rules report; nothing for the others.
const std::string* colorSpaceLabel(PictureColorSpace space, const PreflightRulesProfile& rules) {
    const PreflightTexts& t = rules.texts;
    switch (space) {
        case PictureColorSpace::rgb: return &t.rgbImage;
        case PictureColorSpace::cieLab:
        case PictureColorSpace::cieXyz: return &t.labImage;
        case PictureColorSpace::duotone: return rules.checksDuotoneAndIndexed ? &t.duotoneImage : nullptr;
        case PictureColorSpace::indexed: return rules.checksDuotoneAndIndexed ? &t.indexedImage : nullptr;
        default: return nullptr;
    }
}

const std::string* compressionLabel(PictureCompression compression, const PreflightTexts& t) {
    switch (compression) {
        case PictureCompression::tiffLzw: return &t.tiffLzw;
        case PictureCompression::tiffJpeg: return &t.tiffJpeg;
        case PictureCompression::tiffOther: return &t.tiffCompressed;
        case PictureCompression::epsJpeg: return &t.epsJpeg;
        case PictureCompression::none: break;
    }
    return nullptr;
}

void addPictureEntries(const PreflightItemFacts& item, const PreflightSettings& s, const PreflightItemCalls& calls,
                       const PreflightRulesProfile& rules, std::vector<PreflightEntry>& out) {
    const PreflightTexts& t = rules.texts;
    const PreflightPictureFacts& p = item.picture;
    if (!p.hasPicture || item.shadowBox) return;
    const PictureView view = pictureView(p, rules);
    const std::string itemText =
        foundation::formatText(t.pictureDetail, {pictureFileName(view.path), pageDetail(item, t)});

    // This concerns the picture inside the box; itemEntries reports the suppression of the box
    // itself under the same setting, so one item can get both rows.
    if (s.suppressedImages && p.suppressedFromOutput) out.push_back({t.nonprintingImage, itemText});

    // Asked before the link state, so a pasted picture is never reported as modified or missing.
    // It goes on to the checks below, with whatever facts the profile let into the view.
    if (view.noDiskFile) {
        if (s.missingLinks) out.push_back({t.noExternalLink, itemText});
    } else if (view.link == PictureLink::modified) {
        if (s.autoUpdateModified) {
            // The update is tried even when modified links are not to be reported; that setting
            // only decides whether a failure gets a row. Without an update call the attempt counts
            // as failed.
            const bool updated = calls.updatePicture && calls.updatePicture();
            if (!updated && s.modifiedLinks) out.push_back({t.cantUpdateModifiedLink, itemText});
        } else if (s.modifiedLinks) {
            out.push_back({t.modifiedLink, itemText});
        }
    } else if (view.link == PictureLink::missing) {
        // A missing picture cannot be judged any further.
        if (s.missingLinks) out.push_back({t.missingLink, itemText});
        return;
    }

    if (s.lowResolution && view.resolution) {
        // A picture of 300 scaled to 200 percent comes to 150 here, which an amount of 300 reports
        // and an amount of 150 does not, as the comparison below is strict.
        const double effective = effectiveResolution(*view.resolution, p.horizontalScale, p.verticalScale);
        const bool scaledToNothing = !(std::max(std::fabs(p.horizontalScale), std::fabs(p.verticalScale)) > 0);
        // Scaled to nothing, the effective resolution is 0 and would fall below every positive
        // amount, so the profile decides whether such a picture is judged at all.
        const bool judged = !scaledToNothing || !rules.skipsPicturesScaledToNothing;
        if (judged && static_cast<double>(s.resolutionAmount) > effective)
            out.push_back(
                {t.lowResolution, foundation::formatText(t.lowResolutionDetail, {wholeNumber(effective), itemText})});
    }
    if (s.rgb)
        if (const std::string* label = colorSpaceLabel(view.colorSpace, rules)) out.push_back({*label, itemText});
    if (s.compressedPictures && rules.checksCompression)
        if (const std::string* label = compressionLabel(view.compression, t)) out.push_back({*label, itemText});
    // Each name not found gets its own row. Without a lookup call every name counts as missing.
    if (s.missingFontsInEPS && view.eps)
        for (const std::string& name : p.epsFontNames)
            if (!calls.hasFont || !calls.hasFont(name))
                out.push_back({t.missingFontInEPS, foundation::formatText(t.missingFontInEPSDetail, {name, itemText})});
}

}  // namespace

// One entry for each name, in the order given; a name that occurs twice is reported twice.
std::vector<PreflightEntry> missingFontEntries(const std::vector<std::string>& names, const PreflightSettings& settings,
                                               const PreflightRulesProfile& rules) {
    std::vector<PreflightEntry> out;
    if (!settings.missingFonts) return out;
    for (const std::string& name : names)
        out.push_back({rules.texts.missingFont, name.empty() ? rules.texts.unknownFont : name});
    return out;
}

std::vector<PreflightEntry> itemEntries(const PreflightItemFacts& item, const PreflightSettings& s,
                                        const PreflightItemCalls& calls, const PreflightRulesProfile& rules) {
    const PreflightTexts& t = rules.texts;
    std::vector<PreflightEntry> out;
    // What does not print cannot fail the output.
    if (!item.onVisibleLayer) return out;
    // The kind of item becomes part of the label, while the page goes into the detail. Content of
    // an unknown kind leaves the label with its prefix alone.
    if (s.suppressedImages && item.suppressedFromOutput)
        out.push_back({t.itemSuppression + suppressedKind(item, t), pageDetail(item, t)});
    if (item.content == PreflightContent::picture)
        addPictureEntries(item, s, calls, rules, out);
    else if (item.content == PreflightContent::text && s.textOverflows && item.textOverflows)
        out.push_back({t.textOverflow + (item.lineShape ? t.textPath : t.textBox), pageDetail(item, t)});
    // Independent of the content, so a text path can be reported for its overflow and for its line
    // as well. Only a width of exactly 0 counts.
    if (s.hairlines && item.lineShape && item.lineWidth == 0 && !item.firstLineStyleFlag)
        out.push_back({t.hairline, pageDetail(item, t)});
    return out;
}

// The texts set here are those the profiles can share. The others, such as pictureDetail and the
// low resolution texts, keep the values the type gives them.
PreflightTexts sharedPreflightTexts() {
    PreflightTexts t;
    // The leading space matters because the log joins label and detail directly: "Text Overflow:
    // Text Box" and " (pg. 3)" make one readable line.
    t.pageDetail = " (pg. %@)";
    t.unknownFont = "Unknown";
    t.noDiskFile = "No Disk File";
    t.textBox = "Text Box";
    t.textPath = "Text Path";
    t.pictureBox = "Picture Box";
    t.line = "Line";
    t.box = "Box";
    // The labels bring their own colon and space, as nothing is put between them and the detail.
    t.missingFont = "Missing Font: ";
    t.itemSuppression = "Item Suppression: ";
    t.textOverflow = "Text Overflow: ";
    t.hairline = "Line width set to hairline ";
    t.nonprintingImage = "Nonprinting Image: ";
    t.noExternalLink = "No External Link: ";
    t.cantUpdateModifiedLink = "Can't Update Modified Link: ";
    t.modifiedLink = "Modified Link: ";
    t.missingLink = "Missing Link: ";
    t.rgbImage = "RGB Image: ";
    t.labImage = "LAB Image: ";
    return t;
}

// The scales are percentages and the larger one counts, since it spreads the pixels furthest: 300
// at 50 by 100 percent stays 300, and at 50 by 50 it becomes 600.
double effectiveResolution(double resolution, double horizontalScale, double verticalScale) {
    // A flipped picture has a negative scale; its size is what matters, and
    // a picture scaled to nothing must not divide by zero.
    const double scale = std::max(std::fabs(horizontalScale), std::fabs(verticalScale));
    // Written as a negation so that a scale that is not a number ends here too.
    if (!(scale > 0)) return 0;
    return resolution / (scale / 100.0);
}

std::string pictureFileName(const std::string& path) {
    // Must come first: the character access and the comparison from position 1 below need at least
    // one character.
    if (path.empty()) return {};
    // Paths with slashes, whether they start at the root or with a drive as in "C:/art/logo.tif",
    // are split as they are.
    if (path[0] == '/' || path.compare(1, 2, ":/") == 0) return foundation::lastPathComponent(path);
    // A name without any separator ("No Disk File", "Path Error") is already
    // the name to show.
    if (path.find(':') == std::string::npos) return path;
    // What is left has colons, as in "Disk:Art:logo.tif", and is converted before it is split. A
    // path that cannot be converted counts as empty.
    return foundation::lastPathComponent(foundation::posixPathFromHfsPath(path).value_or(""));
}

}  // namespace engine
