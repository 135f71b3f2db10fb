#pragma once
// Function groups for looking at a layout's items: the spreads and their
// items with their box records, the text lines of text boxes, pictures and
// their links, the document's fonts, and the groups of the layers and
// drop-shadow XTensions. Records handed over in handles (box records, text
// lines, missing-font lists) are defined in HostRecords.h; an EPS picture's
// font block is length-prefixed Mac Roman names back to back.
//
// Spreads and items are numbers the host gives out (0 is none). Calls that
// fill a Handle replace its contents; the caller owns the Handle.

#include <cstdint>

#include "xdk/FuncGroups.h"
#include "xdk/Handle.h"
#include "xdk/HostString.h"
#include "xdk/Types.h"

namespace xdk {

using SpreadRef = std::uint32_t;
using BoxRef = std::uint32_t;
using LayerRef = std::uint32_t;
inline constexpr SpreadRef kNoSpread = 0;
inline constexpr BoxRef kNoBox = 0;

// ---- spreads and items of the current layout ------------------------------
struct XTBoxGroup {
    static constexpr GroupID kGroupID = group::kXTBox;
    FuncGroupHeader header;
    // The spread of a document page of the current layout (1 = its first page).
    XTError (*spreadOfPage)(std::int32_t page, SpreadRef* out);
    std::int32_t (*itemCount)(SpreadRef spread);
    // Items in the host's order, index from 0.
    XTError (*itemByIndex)(SpreadRef spread, std::int32_t index, BoxRef* out);
    // A copy of the item's box record (HostRecords.h).
    XTError (*copyBoxRecord)(BoxRef box, Handle* out);
    // The name of the page the item is on; a page without a name answers 0
    // and leaves *out nullptr. The caller releases the string.
    XTError (*boxPageName)(BoxRef box, HostStringRef* out);
    // Whether the item has the attribute set (an item without it: false).
    XTError (*boxAttribute)(BoxRef box, OSType attribute, bool* out);
};

// ---- text boxes ---------------------------------------------------------
struct XTTextBoxGroup {
    static constexpr GroupID kGroupID = group::kXTXTBox;
    FuncGroupHeader header;
    // The text lines of a text item (76-byte line records).
    XTError (*getTextLines)(BoxRef box, Handle* out);
};

// ---- the picture of a picture box -----------------------------------------
// Link states: 0 up to date, 1 missing, 2 modified. Source kinds: 1 a file
// on disk, 3 no disk file (pasted).
struct XTPictureGroup {
    static constexpr GroupID kGroupID = group::kXTPicture;
    FuncGroupHeader header;
    XTError (*linkStatus)(BoxRef box, std::int32_t* out);
    XTError (*sourceKind)(BoxRef box, std::int32_t* out);
    // Whether the box has a picture reference whose file exists.
    bool (*fileExists)(BoxRef box);
    // The file's path (POSIX); the caller releases it.
    XTError (*filePath)(BoxRef box, HostStringRef* out);
    XTError (*fileType)(BoxRef box, OSType* out);
    // 'QRGB', 'QCMK', 'QGRY', 'QLAB', ...
    XTError (*colorSpace)(BoxRef box, OSType* out);
    // Dots per inch.
    XTError (*resolution)(BoxRef box, Fixed* out);
    // The font block of an EPS picture's information.
    XTError (*getEPSFonts)(BoxRef box, Handle* out);
    // Reads a modified picture again from its file.
    XTError (*updatePicture)(BoxRef box);
    // The picture's usage record (HostRecords.h). Kinds 1 (the fonts an
    // EPS picture uses) and 263 (everything the host read of the file)
    // answer the same record; kXTErrNotFound for a picture that is not EPS.
    XTError (*getPictureUsage)(BoxRef box, std::int32_t kind, Handle* out);
};

// ---- the current document's fonts -----------------------------------------
struct XTInfoGroup {
    static constexpr GroupID kGroupID = group::kXTInfo;
    FuncGroupHeader header;
    // The fonts the current document uses that the host does not have
    // (missing-font list, HostRecords.h).
    XTError (*getMissingFonts)(Handle* out);
    // A font of the host by a length-prefixed Mac Roman name; `kind` 3 looks
    // at full names, 259 at PostScript names, 515 at family names.
    // kXTErrNotFound when no font has it.
    XTError (*findFontByName)(const std::uint8_t* pascalName, std::int32_t kind, std::int32_t* fontID);
};

// ---- groups of other XTensions --------------------------------------------
// Both start like every other XTension's group (OtherXTGroup).
struct XTLayersGroup {
    FuncGroupHeader header;
    OSType owner;
    XTError (*boxLayer)(BoxRef box, LayerRef* out);
    XTError (*isLayerVisible)(LayerRef layer, bool* out);
};

struct XTDropShadowGroup {
    FuncGroupHeader header;
    OSType owner;
    // Whether the item is the shadow of another item.
    XTError (*isShadowBox)(BoxRef box, bool* out);
};

// An other XTension's group bound as OtherXTGroup, seen as a longer table
// when the host's table is long enough; nullptr otherwise.
template <class G>
const G* extendedGroup(const OtherXTGroup* group) {
    if (group == nullptr || group->header.size < sizeof(G)) return nullptr;
    return reinterpret_cast<const G*>(group);
}

}  // namespace xdk
