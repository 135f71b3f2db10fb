#pragma once
// The items of the main dialog as data: each item's control kind, its range
// or length, pictures, radio group, the area it belongs to and the field of
// the dialog copy it shows. Creating, filling, storing and dimming walk this
// table; the dialog procedure (MainDialog7.cpp) adds what an item does
// beyond its field.

#include <cstdint>
#include <span>
#include <utility>

#include "xdk/DialogGroups.h"

namespace xtension7 {

enum class Area { none, documents, preflight, rename, save, slug, output };

struct MainItem {
    enum class Value { none, flag, integer, fixed, text, radio };

    xdk::DialogItem item = 0;
    xdk::DialogControlKind kind = xdk::DialogControlKind::staticText;
    Area area = Area::none;
    const char* field = nullptr;  // the dialog copy's field
    Value value = Value::none;
    std::int32_t minimum = 1;  // number fields: the range
    std::int32_t maximum = 0;
    std::int32_t maxLength = 255;
    std::int32_t pictureOff = 0;  // picture buttons: the normal picture
    std::int32_t pictureOn = 0;   // picture buttons: the pressed picture
    std::int32_t radioGroup = 0;
    std::int32_t radioValue = 0;
    // Column lists: their column items.
    std::span<const xdk::DialogItem> columns{};
};

// The items of this build's generation (MainDialogGeneration.h).
std::span<const MainItem> mainDialogItems();
const MainItem* findMainItem(xdk::DialogItem item);
// The picture switch of an area (0 for an area without one).
xdk::DialogItem areaSwitch(Area area);
// Pop-ups and the nib menus they show.
std::span<const std::pair<xdk::DialogItem, std::int32_t>> mainDialogMenus();
std::span<const std::pair<xdk::DialogItem, const char*>> mainDialogToolTips();

inline constexpr xdk::DialogItem kPrintButton = 1;
inline constexpr xdk::DialogItem kCancelButton = 2;
inline constexpr xdk::DialogItem kSaveSettingsButton = 3;
inline constexpr xdk::DialogItem kSimulateButton = 4;
inline constexpr xdk::DialogItem kPreferencesButton = 5;
inline constexpr xdk::DialogItem kRemoveButton = 103;
inline constexpr xdk::DialogItem kMoveUpButton = 104;
inline constexpr xdk::DialogItem kMoveDownButton = 105;
inline constexpr xdk::DialogItem kFrontDocumentItem = 106;
inline constexpr xdk::DialogItem kProjectNameItem = 110;
inline constexpr xdk::DialogItem kAddButton = 111;
inline constexpr xdk::DialogItem kActionsButton = 112;
inline constexpr xdk::DialogItem kChooseFolderButton = 422;
inline constexpr xdk::DialogItem kFileFormatButton = 429;
inline constexpr xdk::DialogItem kSlugRenameItem = 516;
inline constexpr xdk::DialogItem kSlugSaveItem = 517;
inline constexpr xdk::DialogItem kSlugFolderItem = 518;
inline constexpr xdk::DialogItem kPageRangeRadio = 702;
inline constexpr xdk::DialogItem kFirstPageItem = 703;
inline constexpr xdk::DialogItem kLastPageItem = 705;
inline constexpr xdk::DialogItem kCopiesItem = 706;
inline constexpr xdk::DialogItem kPageRangeItem = 707;

// The preflight's update option stands apart from the preflight switch:
// it is not dimmed with the checks.
inline constexpr xdk::DialogItem kPreflightOptionItem = 215;

// The look of a label: its size in points and whether it is bold.
struct LabelStyle {
    xdk::DialogItem item = 0;
    std::int32_t size = 0;
    bool bold = false;
};

// The minimum resolution and its labels follow preflight check 9.
inline constexpr xdk::DialogItem kResolutionItems[] = {211, 212, 213};
// Slug controls that follow a slug item: date format, time format, text.
inline constexpr std::pair<xdk::DialogItem, xdk::DialogItem> kSlugFollowers[] = {{508, 507}, {510, 509}, {520, 519}};

// The file format button's pictures.
inline constexpr std::int32_t kFormatPicturePostScript = 22541;
inline constexpr std::int32_t kFormatPictureDimmed = 22542;
inline constexpr std::int32_t kFormatPicturePDF = 22543;

}  // namespace xtension7
