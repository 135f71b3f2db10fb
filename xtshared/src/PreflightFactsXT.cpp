/*
 * Turns the host's raw answers about the current layout into the facts the engine's preflight
 * judges. Boxes are listed spread by spread, then each box's record is read and decoded, and the
 * host is asked for more only where the content calls for it. A question the host leaves
 * unanswered mostly keeps the fact's default instead of failing the item. The free functions at
 * the end decode records, codes and blocks without calling the host themselves.
 */
#include "xtshared/PreflightFactsXT.h"

#include "foundation/Fixed.h"
#include "foundation/MacRoman.h"
#include "foundation/Strings.h"

namespace xtshared {

// Only the last spread is remembered, which is enough while the pages of a spread follow each
// other: pages 1 to 3 on spreads 10, 20, 20 walk 10 and 20 once each. A page without a spread is
// skipped and leaves `previous` alone.
std::vector<engine::PreflightItemRef> PreflightFactsXT::itemsOfCurrentLayout() {
    std::vector<engine::PreflightItemRef> items;
    const int pages = host_.pageCount();
    HostSpreadRef previous = kNoHostSpread;
    for (int page = 1; page <= pages; ++page) {
        // Facing pages share a spread, whose items are walked once.
        const HostSpreadRef spread = host_.spreadOfPage(page);
        if (spread == kNoHostSpread || spread == previous) continue;
        previous = spread;
        for (HostItemRef box : host_.itemsOfSpread(spread)) items.push_back(box);
    }
    return items;
}

// Nothing comes back when the box record can't be copied or read. The record's facts are filled
// first, so the early return for a hidden layer still carries them.
std::optional<engine::PreflightItemFacts> PreflightFactsXT::itemFacts(engine::PreflightItemRef box) {
    const std::optional<xdk::Handle> copy = host_.boxRecord(box);
    const std::optional<xdk::BoxRecord> record = copy ? xdk::readBoxRecord(*copy) : std::nullopt;
    if (!record) return std::nullopt;
    engine::PreflightItemFacts facts = itemFactsFromBoxRecord(*record);
    facts.onVisibleLayer = host_.isBoxOnVisibleLayer(box);
    // Nothing more is asked about an item that is not judged.
    if (!facts.onVisibleLayer) return facts;
    std::optional<std::string> page;
    // A successful call without a name sets an empty page name; an error leaves the field at its
    // default.
    if (host_.boxPageName(box, page) == xdk::kNoErr) facts.pageName = page.value_or("");
    if (facts.content == engine::PreflightContent::text) {
        const std::optional<xdk::Handle> lines = host_.textLines(box);
        // Without a line list the text counts as not overflowing.
        facts.textOverflows = lines && xdk::lastTextLineNotPlaced(*lines);
    } else if (facts.content == engine::PreflightContent::picture && facts.picture.hasPicture) {
        // For a shadow box the picture facts stay those of the box record: its link, file and
        // resolution are not asked for.
        facts.shadowBox = host_.isShadowBox(box);
        if (!facts.shadowBox) facts.picture = pictureFacts(box, *record);
    }
    return facts;
}

// Starts from the record's picture facts again because the result replaces facts.picture as a
// whole; starting empty would lose hasPicture, the scales and the suppress flag.
engine::PreflightPictureFacts PreflightFactsXT::pictureFacts(HostItemRef box, const xdk::BoxRecord& record) {
    engine::PreflightPictureFacts p = itemFactsFromBoxRecord(record).picture;
    if (const auto status = host_.pictureLinkStatus(box)) p.link = pictureLinkFromStatus(*status);
    // An empty answer is unequal to the constant, so a picture whose source kind is unknown counts
    // as not pasted and goes on to the file check.
    p.pasted = host_.pictureSourceKind(box) == kPictureSourceNoDiskFile;
    // A pasted picture, or one without its file, tells nothing more.
    if (p.pasted) return p;
    p.fileExists = host_.pictureFileExists(box);
    if (!p.fileExists) return p;
    p.path = host_.picturePath(box);
    if (const auto type = host_.pictureFileType(box)) p.eps = isEPSFileType(*type);
    if (const auto space = host_.pictureColorSpace(box)) p.colorSpace = colorSpaceFromCode(*space);
    p.resolution = host_.pictureResolution(box);
    // Has to come after the file type query, which sets `eps`.
    if (p.eps)
        if (const std::optional<xdk::Handle> block = host_.epsFontList(box)) p.epsFontNames = epsFontNames(*block);
    return p;
}

std::vector<std::string> PreflightFactsXT::missingFonts() {
    const std::optional<xdk::Handle> list = host_.missingFonts();
    return list ? missingFontNames(*list) : std::vector<std::string>{};
}

// The host looks a font up by Mac Roman name and kind, so one UTF-8 name may take several lookups.
bool PreflightFactsXT::findFont(const std::string& name) {
    return findFontOfAnyKind(name, [this](const std::string& macRomanName, std::int32_t kind) {
        return host_.findFontByName(macRomanName, kind);
    });
}

bool PreflightFactsXT::updatePicture(engine::PreflightItemRef box) { return host_.updatePicture(box) == xdk::kNoErr; }

// Works from the record alone. What needs a host call, such as layer, page name or link status, is
// left for itemFacts and pictureFacts to fill.
engine::PreflightItemFacts itemFactsFromBoxRecord(const xdk::BoxRecord& record) {
    engine::PreflightItemFacts facts;
    switch (record.content) {
        case xdk::kContentNone: facts.content = engine::PreflightContent::none; break;
        case xdk::kContentText: facts.content = engine::PreflightContent::text; break;
        case xdk::kContentPicture: facts.content = engine::PreflightContent::picture; break;
        default: facts.content = engine::PreflightContent::other; break;
    }
    facts.lineShape = xdk::isLineShape(record.shape);
    facts.suppressedFromOutput = (record.outputFlags & xdk::kBoxSuppressOutput) != 0;
    facts.lineWidth = foundation::FixedToFloat64(record.lineWidth);
    facts.firstLineStyleFlag = (record.styleFlags & xdk::kLineStyleFirstFlag) != 0;
    engine::PreflightPictureFacts& p = facts.picture;
    // All four picture fields 0: the box holds no picture.
    for (std::uint32_t field : record.pictureFields)
        if (field != 0) p.hasPicture = true;
    p.suppressedFromOutput = (record.outputFlags & xdk::kBoxSuppressPicture) != 0;
    // The record keeps scales as fixed-point factors and the facts hold percent: a factor of 0.5
    // becomes 50.0.
    p.horizontalScale = foundation::FixedToFloat64(record.horizontalScale) * 100.0;
    p.verticalScale = foundation::FixedToFloat64(record.verticalScale) * 100.0;
    return facts;
}

// A status other than missing or modified, unknown ones included, reads as up to date.
engine::PictureLink pictureLinkFromStatus(std::int32_t status) {
    switch (status) {
        case kPictureLinkMissing: return engine::PictureLink::missing;
        case kPictureLinkModified: return engine::PictureLink::modified;
        default: return engine::PictureLink::upToDate;
    }
}

// A code outside the table gives `unknown`, so a new colour space needs an entry here to be told
// apart.
engine::PictureColorSpace colorSpaceFromCode(foundation::FourCharCode code) {
    using engine::PictureColorSpace;
    using foundation::fourCC;
    struct Entry {
        foundation::FourCharCode code;
        PictureColorSpace space;
    };
    static constexpr Entry kSpaces[] = {
        {fourCC("QLAB"), PictureColorSpace::cieLab},  {fourCC("QRGB"), PictureColorSpace::rgb},
        {fourCC("QHSB"), PictureColorSpace::hsb},     {fourCC("QCMK"), PictureColorSpace::cmyk},
        {fourCC("QDVN"), PictureColorSpace::deviceN}, {fourCC("QGRY"), PictureColorSpace::grayscale},
        {fourCC("QXYZ"), PictureColorSpace::cieXyz},  {fourCC("PnHx"), PictureColorSpace::hexachrome},
    };
    for (const Entry& e : kSpaces)
        if (e.code == code) return e.space;
    return PictureColorSpace::unknown;
}

bool isEPSFileType(foundation::FourCharCode type) {
    return type == foundation::fourCC("EPSF") || type == foundation::fourCC("EPSP");
}

std::vector<std::string> missingFontNames(const xdk::Handle& list) {
    std::vector<std::string> names;
    for (const std::u16string& name : xdk::readMissingFontList(list)) names.push_back(foundation::utf8FromUtf16(name));
    return names;
}

// The block is read as Pascal strings back to back, each a length byte and then that many bytes.
// The bytes 3 "Abc" 0 2 "XY" move `at` through 0, 4, 5 and 8 and give "Abc" and "XY"; the empty
// string is passed over.
std::vector<std::string> epsFontNames(const xdk::Handle& block) {
    std::vector<std::string> names;
    const foundation::ByteReader reader = block.reader();
    std::size_t at = 0;
    while (at < block.size()) {
        // The loop condition keeps `at` inside the block, which is what allows the dereference.
        const std::size_t length = *reader.u8(at);
        // A length that runs past the end stops the reading; the names before it are kept.
        if (!reader.has(at + 1, length)) break;
        if (length > 0)
            names.push_back(foundation::Str255::fromStorage(std::span(block.bytes()).subspan(at, length + 1)).utf8());
        // Counts the length byte too, so even an empty string moves on and the loop ends.
        at += 1 + length;
    }
    return names;
}

// Converts the name once, then tries the kinds in the order of kEPSFontLookupKinds and stops at
// the first hit.
bool findFontOfAnyKind(const std::string& name,
                       const std::function<bool(const std::string& macRomanName, std::int32_t kind)>& lookup) {
    const std::string macRomanName = foundation::macRomanFromUtf8(name);
    for (std::int32_t kind : kEPSFontLookupKinds)
        if (lookup(macRomanName, kind)) return true;
    return false;
}

}  // namespace xtshared
