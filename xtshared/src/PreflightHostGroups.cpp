// The preflight's host queries as group calls.

#include "xtshared/PreflightHostGroups.h"

#include <algorithm>

#include "xtshared/HostStrings.h"

namespace xtshared {

namespace {

// Item and spread numbers of the host fit 32 bits; a reference that does not
// is none of the host's.
std::optional<xdk::BoxRef> hostRef(std::uintptr_t ref) {
    // Without the range test the cast would cut a wide reference down to some other item's number:
    // 0x100000005 would become 5.
    if (ref == 0 || ref > UINT32_MAX) return std::nullopt;
    return static_cast<xdk::BoxRef>(ref);
}

// A call filling a handle.
template <class Call>
std::optional<xdk::Handle> handleFrom(Call&& call) {
    // The handle is passed on only when the call succeeds, so callers can take a filled optional
    // as the host's answer.
    xdk::Handle h;
    if (call(&h) != xdk::kNoErr) return std::nullopt;
    return h;
}

}  // namespace

// Both a missing group and a host error become kNoHostSpread, which the walk over the pages skips.
HostSpreadRef PreflightHostGroups::spreadOfPage(int page) {
    const auto* g = groups().box;
    xdk::SpreadRef spread = xdk::kNoSpread;
    if (g == nullptr || g->spreadOfPage(page, &spread) != xdk::kNoErr) return kNoHostSpread;
    return spread;
}

// Item indexes begin at 0, unlike page numbers. An item the host can't give is left out, so the
// list may be shorter than the count.
std::vector<HostItemRef> PreflightHostGroups::itemsOfSpread(HostSpreadRef spread) {
    std::vector<HostItemRef> items;
    const auto* g = groups().box;
    const auto ref = hostRef(spread);
    if (g == nullptr || !ref) return items;
    const std::int32_t count = g->itemCount(*ref);
    for (std::int32_t i = 0; i < count; ++i) {
        xdk::BoxRef box = xdk::kNoBox;
        if (g->itemByIndex(*ref, i, &box) == xdk::kNoErr && box != xdk::kNoBox) items.push_back(box);
    }
    return items;
}

std::optional<xdk::Handle> PreflightHostGroups::boxRecord(HostItemRef box) {
    const auto* g = groups().box;
    const auto ref = hostRef(box);
    if (g == nullptr || !ref) return std::nullopt;
    return handleFrom([&](xdk::Handle* h) { return g->copyBoxRecord(*ref, h); });
}

// The name is cleared first, so an error never leaves an earlier name in it. Success with no name
// is possible too: the result is then kNoErr and an empty optional.
xdk::XTError PreflightHostGroups::boxPageName(HostItemRef box, std::optional<std::string>& name) {
    name.reset();
    const auto* g = groups().box;
    const auto ref = hostRef(box);
    if (g == nullptr || !ref) return xdk::kXTErrUnavailable;
    xdk::HostStringRef s = nullptr;
    const xdk::XTError err = g->boxPageName(*ref, &s);
    if (err != xdk::kNoErr) {
        // Called for its release of the string, should the host have made one despite the error;
        // the text is dropped and null is accepted.
        takeString(s);
        return err;
    }
    if (s != nullptr) name = takeString(s);
    return xdk::kNoErr;
}

bool PreflightHostGroups::isBoxOnVisibleLayer(HostItemRef box) {
    // Without an answer from the layers XTension the item is checked.
    const auto* g = groups().layers;
    const auto ref = hostRef(box);
    xdk::LayerRef layer = 0;
    bool visible = true;
    if (g == nullptr || !ref || g->boxLayer(*ref, &layer) != xdk::kNoErr) return true;
    // Only a successful call that answers false hides the item; an error here counts as visible,
    // like a missing layer above.
    return g->isLayerVisible(layer, &visible) != xdk::kNoErr || visible;
}

// Here a missing answer means false, so the box goes on to be examined as an ordinary picture.
bool PreflightHostGroups::isShadowBox(HostItemRef box) {
    const auto* g = groups().dropShadow;
    const auto ref = hostRef(box);
    bool shadow = false;
    return g != nullptr && ref && g->isShadowBox(*ref, &shadow) == xdk::kNoErr && shadow;
}

std::optional<xdk::Handle> PreflightHostGroups::textLines(HostItemRef box) {
    const auto* g = groups().textBox;
    const auto ref = hostRef(box);
    if (g == nullptr || !ref) return std::nullopt;
    return handleFrom([&](xdk::Handle* h) { return g->getTextLines(*ref, h); });
}

// Asks without a box reference, so only the group has to be there.
std::optional<xdk::Handle> PreflightHostGroups::missingFonts() {
    const auto* g = groups().info;
    if (g == nullptr) return std::nullopt;
    return handleFrom([&](xdk::Handle* h) { return g->getMissingFonts(h); });
}

// The host takes the name as a Pascal string, a length byte and up to 255 bytes, which fill the
// 256-byte buffer exactly. "Arial" becomes 5 and its five letters; a name of 300 bytes is cut, and
// the lookup is made for its first 255.
bool PreflightHostGroups::findFontByName(const std::string& macRomanName, std::int32_t kind) {
    const auto* g = groups().info;
    if (g == nullptr) return false;
    std::uint8_t pascal[256] = {};
    const std::size_t length = std::min<std::size_t>(macRomanName.size(), 255);
    pascal[0] = static_cast<std::uint8_t>(length);
    std::copy_n(macRomanName.begin(), length, pascal + 1);
    // The call needs somewhere to put the font number, but only its error code decides the answer.
    std::int32_t font = 0;
    return g->findFontByName(pascal, kind, &font) == xdk::kNoErr;
}

// An empty optional means the host gave no status, which keeps it apart from a status of 0.
std::optional<std::int32_t> PreflightHostGroups::pictureLinkStatus(HostItemRef box) {
    const auto* g = groups().picture;
    const auto ref = hostRef(box);
    std::int32_t status = 0;
    if (g == nullptr || !ref || g->linkStatus(*ref, &status) != xdk::kNoErr) return std::nullopt;
    return status;
}

std::optional<std::int32_t> PreflightHostGroups::pictureSourceKind(HostItemRef box) {
    const auto* g = groups().picture;
    const auto ref = hostRef(box);
    std::int32_t kind = 0;
    if (g == nullptr || !ref || g->sourceKind(*ref, &kind) != xdk::kNoErr) return std::nullopt;
    return kind;
}

// No group or an unusable reference reads as no file, and pictureFacts then stops before the path,
// type and resolution queries.
bool PreflightHostGroups::pictureFileExists(HostItemRef box) {
    const auto* g = groups().picture;
    const auto ref = hostRef(box);
    return g != nullptr && ref && g->fileExists(*ref);
}

std::optional<std::string> PreflightHostGroups::picturePath(HostItemRef box) {
    const auto* g = groups().picture;
    const auto ref = hostRef(box);
    if (g == nullptr || !ref) return std::nullopt;
    xdk::HostStringRef s = nullptr;
    if (g->filePath(*ref, &s) != xdk::kNoErr || s == nullptr) {
        // Releases a string that came with an error; with null it does nothing.
        takeString(s);
        return std::nullopt;
    }
    return takeString(s);
}

// An empty result leaves the picture not marked as EPS, and its font list is then not asked for.
std::optional<foundation::FourCharCode> PreflightHostGroups::pictureFileType(HostItemRef box) {
    const auto* g = groups().picture;
    const auto ref = hostRef(box);
    xdk::OSType type = 0;
    if (g == nullptr || !ref || g->fileType(*ref, &type) != xdk::kNoErr) return std::nullopt;
    return type;
}

std::optional<foundation::FourCharCode> PreflightHostGroups::pictureColorSpace(HostItemRef box) {
    const auto* g = groups().picture;
    const auto ref = hostRef(box);
    xdk::OSType space = 0;
    if (g == nullptr || !ref || g->colorSpace(*ref, &space) != xdk::kNoErr) return std::nullopt;
    return space;
}

// The host answers in fixed point; the conversion keeps the fraction, so 72.5 dpi stays 72.5.
std::optional<double> PreflightHostGroups::pictureResolution(HostItemRef box) {
    const auto* g = groups().picture;
    const auto ref = hostRef(box);
    xdk::Fixed dpi = 0;
    if (g == nullptr || !ref || g->resolution(*ref, &dpi) != xdk::kNoErr) return std::nullopt;
    return xdk::FixedToFloat64(dpi);
}

std::optional<xdk::Handle> PreflightHostGroups::epsFontList(HostItemRef box) {
    const auto* g = groups().picture;
    const auto ref = hostRef(box);
    if (g == nullptr || !ref) return std::nullopt;
    return handleFrom([&](xdk::Handle* h) { return g->getEPSFonts(*ref, h); });
}

// Returns an error when the call can't be made, so PreflightFactsXT::updatePicture reports false
// and not an update that never took place.
xdk::XTError PreflightHostGroups::updatePicture(HostItemRef box) {
    const auto* g = groups().picture;
    const auto ref = hostRef(box);
    if (g == nullptr || !ref) return xdk::kXTErrUnavailable;
    return g->updatePicture(*ref);
}

std::optional<xdk::Handle> PreflightHostGroups::pictureUsage(HostItemRef box, std::int32_t kind) {
    const auto* g = groups().picture;
    const auto ref = hostRef(box);
    // The entry itself may be null in a group that is bound, so it is tested before the call as
    // well as the group.
    if (g == nullptr || !ref || g->getPictureUsage == nullptr) return std::nullopt;
    return handleFrom([&](xdk::Handle* h) { return g->getPictureUsage(*ref, kind, h); });
}

}  // namespace xtshared
