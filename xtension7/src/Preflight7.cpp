/*
 * Runs the preflight check on the current layout and turns the outcome into a print status. The
 * dialog's settings and the picture facts are translated into the engine's own types, the engine
 * returns entries for what it finds, and each entry becomes a row that is also passed to the
 * window. If there are rows, the chosen action or the user's answer decides whether printing goes
 * on. That answer travels through the shared print log flags, which are cleared at the start of
 * each run.
 */
#include "xtension7/Preflight7.h"

#include "foundation/Fixed.h"
#include "foundation/MacRoman.h"
#include "xdk/HostRecords.h"
#include "xtension7/PrintLog.h"
#include "xtension7/PrintStatus7.h"

namespace xtension7 {

namespace {

// The usage-record kind that lists the fonts an EPS picture uses.
constexpr std::int32_t kUsageOfFonts = 1;

// Starts from the shared texts and replaces those that differ here, so a text not named below
// keeps its shared wording.
engine::PreflightRulesProfile makeRules7() {
    engine::PreflightRulesProfile rules;
    rules.checksDuotoneAndIndexed = true;
    rules.checksCompression = true;
    // The host reports a pasted picture as a 72-dpi RGB picture.
    rules.judgesPicturesWithoutDiskFile = true;
    rules.skipsPicturesScaledToNothing = true;
    // Whatever resolution the picture facts know is compared, 0 and a
    // picture of unknown colour space included.
    rules.judgesEveryKnownResolution = true;
    rules.texts = engine::sharedPreflightTexts();
    // A reference, so the assignments below change the rules that are returned.
    engine::PreflightTexts& t = rules.texts;
    t.unknownPage = "";
    t.pictureDetail = "'%@'%@";
    t.pathError = "";
    t.lowResolution = "Low Effective Resolution: ";
    t.lowResolutionDetail = "%@dpi %@";
    t.duotoneImage = "Duotone Image: ";
    t.indexedImage = "Indexed Image: ";
    t.tiffLzw = "TIFF with LZW Compression: ";
    t.tiffJpeg = "TIFF with JPEG Compression: ";
    t.tiffCompressed = "TIFF with Compression: ";
    t.epsJpeg = "EPS with JPEG Compression: ";
    t.missingFontInEPS = "Missing Font in EPS: ";
    t.missingFontInEPSDetail = "%@ %@";
    return rules;
}

// Translates the colour codes of the picture facts into the engine's. A code without a counterpart
// becomes `other`.
engine::PictureColorSpace colorSpaceOf(std::int32_t colour) {
    using engine::PictureColorSpace;
    switch (colour) {
        case piccolour::kBitmap: return PictureColorSpace::bitmap;
        case piccolour::kGrayscale: return PictureColorSpace::grayscale;
        case piccolour::kDuotone: return PictureColorSpace::duotone;
        case piccolour::kLab: return PictureColorSpace::cieLab;
        case piccolour::kRGB: return PictureColorSpace::rgb;
        case piccolour::kIndexed: return PictureColorSpace::indexed;
        case piccolour::kCMYK: return PictureColorSpace::cmyk;
        case piccolour::kMultichannel: return PictureColorSpace::multichannel;
        default: return PictureColorSpace::other;
    }
}

// Compression is not a fact of its own but part of the picture's kind. Kinds that do not name a
// compression, plain EPS and TIFF among them, give `none`.
engine::PictureCompression compressionOf(std::int32_t kind) {
    switch (kind) {
        case pickind::kTiffLzw: return engine::PictureCompression::tiffLzw;
        case pickind::kTiffJpeg: return engine::PictureCompression::tiffJpeg;
        case pickind::kTiffCompressed: return engine::PictureCompression::tiffOther;
        case pickind::kEpsJpeg: return engine::PictureCompression::epsJpeg;
        default: return engine::PictureCompression::none;
    }
}

}  // namespace

const engine::PreflightRulesProfile& preflightRules7() {
    // Built at the first call and kept, so the reference stays valid for callers that hold on to
    // it.
    static const engine::PreflightRulesProfile rules = makeRules7();
    return rules;
}

// The numbers in the setting names are fixed by the stored settings, so a check must keep its
// number even if the order here changes.
engine::PreflightSettings preflightSettings7(const SettingsRecord& settings) {
    engine::PreflightSettings s;
    s.missingFonts = settings.flag("preflightCheck1");
    s.suppressedImages = settings.flag("preflightCheck2");
    s.textOverflows = settings.flag("preflightCheck3");
    s.missingLinks = settings.flag("preflightCheck4");
    s.rgb = settings.flag("preflightCheck5");
    s.compressedPictures = settings.flag("preflightCheck6");
    s.modifiedLinks = settings.flag("preflightCheck7");
    s.hairlines = settings.flag("preflightCheck8");
    s.lowResolution = settings.flag("preflightCheck9");
    s.missingFontsInEPS = settings.flag("preflightCheck10");
    s.autoUpdateModified = settings.flag("preflightOption");
    // The setting is a fixed-point number, while the engine is given a whole one.
    s.resolutionAmount = foundation::FixedToInt(settings.number("preflightMinimumResolution"));
    s.whatToDo = settings.number("preflightAction");
    return s;
}

// `p` arrives with what the box record tells and is returned with the known picture facts laid
// over it. A fact that is not known leaves the value from the record in place.
engine::PreflightPictureFacts pictureFactsOf(const PictureInfo& info, engine::PreflightPictureFacts p) {
    if (info.known(picslot::kLinkStatus)) {
        switch (info.slot(picslot::kLinkStatus).first) {
            case kPictureMissing: p.link = engine::PictureLink::missing; break;
            case kPictureModified: p.link = engine::PictureLink::modified; break;
            // No link state is set here: a pasted picture has no file that could be missing or
            // modified.
            case kPictureNoDiskFile: p.pasted = true; break;
            default: break;
        }
    }
    // The rules show the last component of a path: the name, as a path.
    if (!p.pasted && info.known(picslot::kFileName)) {
        // Set whenever a name is known, which includes a missing picture; `link` is what tells
        // that case apart. The slash makes the bare name a path, so "logo.tif" becomes
        // "/logo.tif".
        p.fileExists = true;
        p.path = "/" + info.slot(picslot::kFileName).text;
    }
    if (info.known(picslot::kColour)) p.colorSpace = colorSpaceOf(info.slot(picslot::kColour).first);
    // Both facts must be known, since the value means little without its basis.
    if (info.known(picslot::kResolution) && info.known(picslot::kResolutionBasis))
        p.resolution = info.slot(picslot::kResolution).first;
    if (info.known(picslot::kKind)) p.compression = compressionOf(info.slot(picslot::kKind).first);
    // Only an EPS picture that is not a Photoshop file has its fonts checked.
    p.eps = info.known(picslot::kEpsFonts) && info.slot(picslot::kEpsFonts).first > 0;
    return p;
}

// Lists the fonts of an EPS picture in UTF-8, converted from the host's Mac Roman. Empty names are
// dropped, and a missing usage record gives an empty list.
std::vector<std::string> PreflightFacts7::epsFontNames(xtshared::HostItemRef box) {
    std::vector<std::string> names;
    const auto handle = host_.pictureUsage(box, kUsageOfFonts);
    const auto usage = handle ? xdk::readPictureUsage(*handle) : std::nullopt;
    if (!usage) return names;
    for (const std::string& name : usage->fonts)
        if (!name.empty()) names.push_back(foundation::utf8FromMacRoman(name));
    return names;
}

engine::PreflightPictureFacts PreflightFacts7::pictureFacts(xtshared::HostItemRef box, const xdk::BoxRecord& record) {
    PictureInfo info;
    // Must be set before the call, as GetPictureInfo takes the box from the record it fills.
    info.box = box;
    GetPictureInfo(info, host_);
    engine::PreflightPictureFacts p = pictureFactsOf(info, xtshared::itemFactsFromBoxRecord(record).picture);
    // A second query to the host, made only when the fonts will be checked.
    if (p.eps) p.epsFontNames = epsFontNames(box);
    return p;
}

// Returns kOK when nothing was found or printing goes on anyway, kStopped or kSkipped otherwise.
// The problems are recorded in `rows` in each of these cases.
long PreflightDocument(PreflightFacts7& facts, const SettingsRecord& settings, const std::string& layoutName,
                       const std::string& projectName, PreflightRows7& rows, PreflightWindow7& window) {
    PrintLogFlags& flags = G_PRINTLOGFLAGS();
    // An answer left from an earlier document would end the waiting loop below before the user is
    // asked.
    flags.skipDocument = flags.stopPrinting = flags.continueAnyway = false;
    window.started();
    rows.beginLayout(layoutName + ":" + projectName);
    const engine::PreflightSettings s = preflightSettings7(settings);
    const engine::PreflightRulesProfile& rules = preflightRules7();
    int problems = 0;
    // Every problem goes through here, so the rows, the window and the count stay in step. The
    // window gets the index of the row just added: after the third row of a fresh list that is 2.
    auto add = [&](const engine::PreflightEntry& entry) {
        rows.add(entry.label + entry.detail);
        window.rowAdded(rows.rows().size() - 1, rows.rows().back());
        ++problems;
    };

    // Missing fonts belong to the layout as a whole, so they are listed once, ahead of the
    // problems of single items.
    if (s.missingFonts)
        for (const engine::PreflightEntry& e : engine::missingFontEntries(facts.missingFonts(), s, rules)) add(e);
    for (const engine::PreflightItemRef item : facts.itemsOfCurrentLayout()) {
        const auto itemFacts = facts.itemFacts(item);
        // An item without facts is passed over, and the check goes on with the next one.
        if (!itemFacts) continue;
        // The calls hold `item` by reference, so they must not be kept beyond this turn of the
        // loop.
        engine::PreflightItemCalls calls;
        calls.updatePicture = [&] { return facts.updatePicture(item); };
        calls.hasFont = [&](const std::string& name) { return facts.findFont(name); };
        for (const engine::PreflightEntry& e : engine::itemEntries(*itemFacts, s, calls, rules)) add(e);
    }
    // Without problems the chosen action does not matter, and the user is not asked.
    if (problems == 0) return status7::kOK;

    switch (s.whatToDo) {
        case engine::kPreflightSkipDocument: flags.skipDocument = true; break;
        case engine::kPreflightStopPrinting: flags.stopPrinting = true; break;
        case engine::kPreflightContinueAnyway: flags.continueAnyway = true; break;
        case engine::kPreflightAsk:
            window.askStarted();
            // Closing the window or Command-period answers too: as a stop,
            // so the question can never hold the host.
            while (!flags.skipDocument && !flags.stopPrinting && !flags.continueAnyway) {
                // A wait can end without any flag being set, so the loop looks at the flags again
                // each time. False means that no answer will come.
                if (!window.waitForAnswer()) {
                    flags.stopPrinting = true;
                    break;
                }
            }
            window.askEnded();
            break;
        default: break;
    }
    // Stop is tested before skip, so it wins if both are set. Continuing needs no test, as it ends
    // in the same kOK as a clean layout.
    if (flags.stopPrinting) return status7::kStopped;
    if (flags.skipDocument) return status7::kSkipped;
    return status7::kOK;
}

}  // namespace xtension7
