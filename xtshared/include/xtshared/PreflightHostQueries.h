#pragma once
// The host's answers the preflight's facts are gathered from: the current
// layout's spreads and items, the items' records, layers and drop shadows,
// text that does not fit, missing fonts and the pictures' links and data.
//
// Records whose bytes the host defines (box records, text-line lists, the
// missing-font list, an EPS picture's font block) come back unchanged as
// handles; PreflightFactsXT reads them with bounds checks
// (xdk/HostRecords.h). Every query may fail and then answers "nothing".

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/FourCharCode.h"
#include "xdk/Handle.h"
#include "xdk/Types.h"

namespace xtshared {

// A spread of the current layout; kNoHostSpread stands for none.
using HostSpreadRef = std::uintptr_t;
inline constexpr HostSpreadRef kNoHostSpread = 0;
// An item (box or line) of a spread.
using HostItemRef = std::uintptr_t;

// The host's picture link states the preflight acts on.
inline constexpr std::int32_t kPictureLinkMissing = 1;
inline constexpr std::int32_t kPictureLinkModified = 2;
// The host's source kind of a picture without a disk file (pasted).
inline constexpr std::int32_t kPictureSourceNoDiskFile = 3;

// The three kinds of font look-up tried for a font named in an EPS picture.
inline constexpr std::array<std::int32_t, 3> kEPSFontLookupKinds = {3, 259, 515};

class PreflightHostQueries {
public:
    virtual ~PreflightHostQueries() = default;

    // ---- the current layout ----
    // Document pages of the current layout.
    virtual int pageCount() = 0;
    // The spread of a page (1 = first page of the layout); kNoHostSpread
    // when the host gives none.
    virtual HostSpreadRef spreadOfPage(int page) = 0;
    // The spread's items in the host's order.
    virtual std::vector<HostItemRef> itemsOfSpread(HostSpreadRef spread) = 0;
    // A copy of the item's box record; nothing when the host gives none.
    virtual std::optional<xdk::Handle> boxRecord(HostItemRef box) = 0;
    // The name of the page the item is on: 0 and the name (nothing when the
    // page has none), or nonzero when it cannot be read.
    virtual xdk::XTError boxPageName(HostItemRef box, std::optional<std::string>& name) = 0;
    // The layers XTension: whether the item's layer is visible.
    virtual bool isBoxOnVisibleLayer(HostItemRef box) = 0;
    // The drop-shadow XTension: whether the item is a shadow box.
    virtual bool isShadowBox(HostItemRef box) = 0;
    // The text lines of a text item (76-byte line records).
    virtual std::optional<xdk::Handle> textLines(HostItemRef box) = 0;

    // ---- the current document ----
    // The missing-font list.
    virtual std::optional<xdk::Handle> missingFonts() = 0;
    // A font by name (Mac Roman bytes) with one of kEPSFontLookupKinds.
    virtual bool findFontByName(const std::string& macRomanName, std::int32_t kind) = 0;

    // ---- the picture of a picture box ----
    virtual std::optional<std::int32_t> pictureLinkStatus(HostItemRef box) = 0;
    virtual std::optional<std::int32_t> pictureSourceKind(HostItemRef box) = 0;
    // The box has a usable picture reference and its file exists.
    virtual bool pictureFileExists(HostItemRef box) = 0;
    // The file's path, POSIX or colon-separated; nothing when the host
    // cannot give it.
    virtual std::optional<std::string> picturePath(HostItemRef box) = 0;
    virtual std::optional<foundation::FourCharCode> pictureFileType(HostItemRef box) = 0;
    // The colour-space code ('QRGB', 'QCMK', ...).
    virtual std::optional<foundation::FourCharCode> pictureColorSpace(HostItemRef box) = 0;
    // Dots per inch.
    virtual std::optional<double> pictureResolution(HostItemRef box) = 0;
    // The font block of an EPS picture's information: length-prefixed font
    // names back to back.
    virtual std::optional<xdk::Handle> epsFontList(HostItemRef box) = 0;
    // The picture's usage record (xdk/HostRecords.h) of a kind; nothing for
    // a picture that is not EPS or a host without the call.
    virtual std::optional<xdk::Handle> pictureUsage(HostItemRef /*box*/, std::int32_t /*kind*/) { return std::nullopt; }
    // Brings a modified picture up to date from its file.
    virtual xdk::XTError updatePicture(HostItemRef box) = 0;
};

}  // namespace xtshared
