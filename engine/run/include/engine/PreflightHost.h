#pragma once
// What the preflight asks of the page-layout host about the layout being
// checked: its spreads and items, the items' records, layers and drop
// shadows, text that does not fit, missing fonts and the pictures' links and
// data. Kept apart from OutputHost because only the XTension's preflight
// needs it; one implementation is registered per process with
// setPreflightHost().
//
// Records whose bytes the host defines (box records, text-line lists, the
// missing-font list, an EPS picture's font block) are handed over unchanged
// as handles; the engine reads them with bounds checks (xdk/HostRecords.h).
// Every query may fail: the engine then keeps the value it started with and
// the check that needed it finds nothing.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/OutputHost.h"
#include "foundation/FourCharCode.h"
#include "xdk/Handle.h"

namespace engine {

// A spread of the current layout; kNoSpread stands for none.
using SpreadRef = std::uintptr_t;
inline constexpr SpreadRef kNoSpread = 0;
// An item (box or line) of a spread.
using BoxRef = std::uintptr_t;

// Picture link states the preflight acts on.
inline constexpr std::int32_t kPictureLinkMissing = 1;
inline constexpr std::int32_t kPictureLinkModified = 2;
// The link state the preflight gives a picture without a disk file.
inline constexpr std::int32_t kPictureLinkNoDiskFile = 20;
// The host's source kind of a picture without a disk file (pasted).
inline constexpr std::int32_t kPictureSourceNoDiskFile = 3;

// The three kinds of font look-up tried for a font named in an EPS picture.
inline constexpr std::array<std::int32_t, 3> kEPSFontLookupKinds = {3, 259, 515};

class PreflightHost {
public:
    virtual ~PreflightHost() = default;

    // ---- the current layout ----
    // Document pages of the current layout.
    virtual int pageCount() = 0;
    // The spread of a page (1 = first page of the layout); kNoSpread when
    // the host gives none.
    virtual SpreadRef spreadOfPage(int page) = 0;
    // The spread's items in the host's order.
    virtual std::vector<BoxRef> itemsOfSpread(SpreadRef spread) = 0;
    // A copy of the item's box record; nothing when the host gives none.
    virtual std::optional<xdk::Handle> boxRecord(BoxRef box) = 0;
    // The name of the page the item is on: 0 and the name (nothing when the
    // page has none), or nonzero when it cannot be read.
    virtual HostError boxPageName(BoxRef box, std::optional<std::string>& name) = 0;
    // The layers XTension: whether the item's layer is visible.
    virtual bool isBoxOnVisibleLayer(BoxRef box) = 0;
    // The drop-shadow XTension: whether the item is a shadow box.
    virtual bool isShadowBox(BoxRef box) = 0;
    // The text lines of a text item (76-byte line records).
    virtual std::optional<xdk::Handle> textLines(BoxRef box) = 0;

    // ---- the current document ----
    // The missing-font list.
    virtual std::optional<xdk::Handle> missingFonts() = 0;
    // A font by name (Mac Roman bytes) with one of kEPSFontLookupKinds.
    virtual bool findFontByName(const std::string& macRomanName, std::int32_t kind) = 0;

    // ---- the picture of a picture box ----
    virtual std::optional<std::int32_t> pictureLinkStatus(BoxRef box) = 0;
    virtual std::optional<std::int32_t> pictureSourceKind(BoxRef box) = 0;
    // The box has a usable picture reference and its file exists.
    virtual bool pictureFileExists(BoxRef box) = 0;
    // The file's path, POSIX or colon-separated; nothing when the host
    // cannot give it.
    virtual std::optional<std::string> picturePath(BoxRef box) = 0;
    virtual std::optional<foundation::FourCharCode> pictureFileType(BoxRef box) = 0;
    // The colour-space code ('QRGB', 'QCMK', ...).
    virtual std::optional<foundation::FourCharCode> pictureColorSpace(BoxRef box) = 0;
    // Dots per inch.
    virtual std::optional<double> pictureResolution(BoxRef box) = 0;
    // The font block of an EPS picture's information: length-prefixed font
    // names back to back.
    virtual std::optional<xdk::Handle> epsFontList(BoxRef box) = 0;
    // Brings a modified picture up to date from its file.
    virtual HostError updatePicture(BoxRef box) = 0;
};

// The process's preflight host; nullptr until one is registered.
void setPreflightHost(PreflightHost* host);
PreflightHost* preflightHost();

}  // namespace engine
