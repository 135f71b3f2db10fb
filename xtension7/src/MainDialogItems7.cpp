/*
 * Describes the main dialog as data: each control's row gives its kind, area, settings field and
 * the way that field is stored, with side tables for menus, label styles and tool tips.
 * mainDialogGeneration7 bundles these tables with the hooks for loading the list and for drops
 * into one static object. The lookups at the end go through currentXTGeneration instead of reading
 * the tables directly, so they answer for whichever generation is current. Field names in the rows
 * are keys into the settings record, and the naming code builds the same keys from parts, so the
 * spellings have to agree.
 */
#include "xtension7/MainDialogItems7.h"

#include <algorithm>

#include "xtension7/DocumentList7.h"
#include "xtension7/MainDialogGeneration.h"
#include "xtension7/XTGeneration.h"

namespace xtension7 {

namespace {

using K = xdk::DialogControlKind;
using V = MainItem::Value;

// item, kind, area, field, value, minimum, maximum, length, pictures off and
// on, radio group and value
constexpr MainItem kItems[] = {
    {1, K::defaultButton, Area::none, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {2, K::cancelButton, Area::none, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {3, K::dismissButton, Area::none, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {4, K::dismissButton, Area::none, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {5, K::button, Area::none, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {100, K::list, Area::none, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {101, K::staticText, Area::none, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {103, K::pictureButton, Area::none, nullptr, V::none, 1, 0, 255, 9001, 9002, 0, 0},
    {104, K::pictureButton, Area::none, nullptr, V::none, 1, 0, 255, 9003, 9004, 0, 0},
    {105, K::pictureButton, Area::none, nullptr, V::none, 1, 0, 255, 9005, 9006, 0, 0},
    {106, K::checkBox, Area::documents, "frontDocumentFirst", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {107, K::checkBox, Area::documents, "everyLayout", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {110, K::staticText, Area::documents, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {111, K::pictureButton, Area::none, nullptr, V::none, 1, 0, 255, 9007, 9008, 0, 0},
    {112, K::pictureButton, Area::none, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {200, K::pictureCheckBox, Area::preflight, "preflightOn", V::flag, 1, 0, 255, 22530, 22531, 0, 0},
    {201, K::checkBox, Area::preflight, "preflightCheck3", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {202, K::checkBox, Area::preflight, "preflightCheck1", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {203, K::checkBox, Area::preflight, "preflightCheck2", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {204, K::checkBox, Area::preflight, "preflightCheck5", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {205, K::checkBox, Area::preflight, "preflightCheck6", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {206, K::checkBox, Area::preflight, "preflightCheck10", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {207, K::checkBox, Area::preflight, "preflightCheck4", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {208, K::checkBox, Area::preflight, "preflightCheck7", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {209, K::checkBox, Area::preflight, "preflightCheck8", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {210, K::checkBox, Area::preflight, "preflightCheck9", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {211, K::editText, Area::preflight, "preflightMinimumResolution", V::fixed, 10, 5000, 255, 0, 0, 0, 0},
    {212, K::staticText, Area::preflight, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {213, K::staticText, Area::preflight, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {214, K::popUp, Area::preflight, "preflightAction", V::integer, 1, 0, 255, 0, 0, 0, 0},
    {215, K::checkBox, Area::preflight, "preflightOption", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {300, K::pictureCheckBox, Area::rename, "renameOn", V::flag, 1, 0, 255, 22534, 22535, 0, 0},
    {301, K::editText, Area::rename, "renameCustomText1", V::text, 1, 0, 255, 0, 0, 0, 0},
    {302, K::popUp, Area::rename, "renameComponent1Type", V::integer, 1, 0, 255, 0, 0, 0, 0},
    {303, K::editText, Area::rename, "renameCustomText2", V::text, 1, 0, 255, 0, 0, 0, 0},
    {304, K::popUp, Area::rename, "renameComponent2Type", V::integer, 1, 0, 255, 0, 0, 0, 0},
    {305, K::editText, Area::rename, "renameCustomText3", V::text, 1, 0, 255, 0, 0, 0, 0},
    {306, K::popUp, Area::rename, "renameComponent3Type", V::integer, 1, 0, 255, 0, 0, 0, 0},
    {307, K::staticText, Area::rename, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {308, K::editText, Area::rename, "renameSerialDigits", V::fixed, 0, 99, 255, 0, 0, 0, 0},
    {315, K::staticText, Area::rename, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {316, K::staticText, Area::rename, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {317, K::staticText, Area::rename, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {322, K::editText, Area::rename, "renameSerialStart", V::fixed, 0, 9999, 255, 0, 0, 0, 0},
    {324, K::editText, Area::rename, "renameSerialStep", V::fixed, 1, 99, 255, 0, 0, 0, 0},
    {326, K::popUp, Area::rename, "renameComponent4Type", V::integer, 1, 0, 255, 0, 0, 0, 0},
    {327, K::editText, Area::rename, "renameCustomText4", V::text, 1, 0, 255, 0, 0, 0, 0},
    {328, K::staticText, Area::rename, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {400, K::pictureCheckBox, Area::save, "saveOn", V::flag, 1, 0, 255, 22536, 22537, 0, 0},
    {401, K::editText, Area::save, "saveCustomText1", V::text, 1, 0, 255, 0, 0, 0, 0},
    {402, K::popUp, Area::save, "saveComponent1Type", V::integer, 1, 0, 255, 0, 0, 0, 0},
    {403, K::editText, Area::save, "saveCustomText2", V::text, 1, 0, 255, 0, 0, 0, 0},
    {404, K::popUp, Area::save, "saveComponent2Type", V::integer, 1, 0, 255, 0, 0, 0, 0},
    {405, K::editText, Area::save, "saveCustomText3", V::text, 1, 0, 255, 0, 0, 0, 0},
    {406, K::popUp, Area::save, "saveComponent3Type", V::integer, 1, 0, 255, 0, 0, 0, 0},
    {407, K::staticText, Area::save, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {408, K::editText, Area::save, "saveSerialDigits", V::fixed, 0, 99, 255, 0, 0, 0, 0},
    {415, K::staticText, Area::save, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {416, K::staticText, Area::save, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {417, K::staticText, Area::save, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {422, K::button, Area::save, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {423, K::staticText, Area::save, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {426, K::editText, Area::save, "saveSerialStart", V::fixed, 0, 9999, 255, 0, 0, 0, 0},
    {428, K::editText, Area::save, "saveSerialStep", V::fixed, 1, 99, 255, 0, 0, 0, 0},
    {429, K::pictureButton, Area::save, nullptr, V::none, 1, 0, 255, 22541, 22541, 0, 0},
    {432, K::popUp, Area::save, "saveComponent4Type", V::integer, 1, 0, 255, 0, 0, 0, 0},
    {433, K::editText, Area::save, "saveCustomText4", V::text, 1, 0, 255, 0, 0, 0, 0},
    {434, K::staticText, Area::save, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {500, K::pictureCheckBox, Area::slug, "slugOn", V::flag, 1, 0, 255, 22532, 22533, 0, 0},
    {501, K::staticText, Area::slug, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {502, K::radioButton, Area::slug, "slugReplacesRegistrationText", V::radio, 1, 0, 255, 0, 0, 1, 0},
    {503, K::radioButton, Area::slug, "slugReplacesRegistrationText", V::radio, 1, 0, 255, 0, 0, 1, 1},
    {504, K::checkBox, Area::slug, "slugLayoutName", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {505, K::checkBox, Area::slug, "slugProjectName", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {506, K::checkBox, Area::slug, "slugProjectAndLayoutName", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {507, K::checkBox, Area::slug, "slugDate", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {508, K::popUp, Area::slug, "slugDateFormat", V::integer, 1, 0, 255, 0, 0, 0, 0},
    {509, K::checkBox, Area::slug, "slugTime", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {510, K::popUp, Area::slug, "slugTimeFormat", V::integer, 1, 0, 255, 0, 0, 0, 0},
    {511, K::checkBox, Area::slug, "slugPage", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {512, K::checkBox, Area::slug, "slugPlate", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {513, K::checkBox, Area::slug, "slugUserName", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {514, K::checkBox, Area::slug, "slugMachineName", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {515, K::checkBox, Area::slug, "slugOutputSettings", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {516, K::checkBox, Area::slug, "slugRenameName", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {517, K::checkBox, Area::slug, "slugSaveName", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {518, K::checkBox, Area::slug, "slugDestinationFolder", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {519, K::checkBox, Area::slug, "slugCustomTextOn", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {520, K::editText, Area::slug, "slugCustomText", V::text, 1, 0, 254, 0, 0, 0, 0},
    {522, K::popUp, Area::slug, "slugSeparator", V::integer, 1, 0, 255, 0, 0, 0, 0},
    {600, K::staticText, Area::output, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {601, K::popUp, Area::output, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {602, K::staticText, Area::output, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {700, K::radioButton, Area::output, "pageSelection", V::radio, 1, 0, 255, 0, 0, 2, 0},
    {701, K::radioButton, Area::output, "pageSelection", V::radio, 1, 0, 255, 0, 0, 2, 1},
    {702, K::radioButton, Area::output, "pageSelection", V::radio, 1, 0, 255, 0, 0, 2, 2},
    {703, K::editText, Area::output, "firstPage", V::fixed, 1, 2000, 255, 0, 0, 0, 0},
    {704, K::staticText, Area::output, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {705, K::editText, Area::output, "lastPage", V::fixed, 1, 2000, 255, 0, 0, 0, 0},
    {706, K::editText, Area::output, "copies", V::fixed, 1, 999, 255, 0, 0, 0, 0},
    {707, K::editText, Area::output, "pageRangeText", V::text, 1, 0, 4999, 0, 0, 0, 0},
};

// Pairs a control with the number of its menu. The eight name component pop-ups, four for renaming
// and four for saving, share menu 22501, so a change to that menu touches both blocks. Items 112
// and 429 are picture buttons in kItems and have a menu too, while pop-up 601 has no row here, so
// its entries cannot come from this table. The rows are not sorted by item number (112 follows
// 432), so a search has to scan them.
constexpr std::pair<xdk::DialogItem, std::int32_t> kMenus[] = {
    {214, 22509}, {302, 22501}, {304, 22501}, {306, 22501}, {326, 22501}, {402, 22501}, {404, 22501},
    {406, 22501}, {432, 22501}, {112, 22510}, {429, 22560}, {508, 22562}, {510, 22561}, {522, 22563},
};

// The project's name and the area's labels stand out; the examples and the
// folder path are small.
constexpr LabelStyle kLabelStyles[] = {
    {101, 12, false}, {110, 13, true}, {212, 10, false}, {213, 10, false}, {307, 9, false},
    {407, 9, false},  {423, 9, false}, {600, 11, true},  {602, 10, false}, {704, 10, false},
};

// Items 112 and 429 are picture buttons without a tip, so a search here has to allow for no match.
// The texts are string literals, so the pointers stay valid for the whole run.
constexpr std::pair<xdk::DialogItem, const char*> kToolTips[] = {
    {103, "Remove"}, {104, "Move up"}, {105, "Move down"}, {111, "Add files"}};

}  // namespace

// The object is built on the first call and lives until the program ends. Its spans view the
// constexpr tables above, which have static storage, so a caller may keep the reference or a span
// taken from it. A new member has to be added at its declared place, because C++ demands that
// designated initializers follow the order of declaration.
const MainDialogGeneration& mainDialogGeneration7() {
    // Three hooks are left empty here: listItemHit, afterItemHit and beforeStore. A hook therefore
    // has to be tested before it is called.
    static const MainDialogGeneration generation{
        .items = kItems,
        .menus = kMenus,
        .toolTips = kToolTips,
        .firstPageItem = kFirstPageItem,
        .lastPageItem = kLastPageItem,
        .copiesItem = kCopiesItem,
        .pageRangeRadio = kPageRangeRadio,
        .pageRangeItem = kPageRangeItem,
        .actionsMenu = true,
        .dropHint = true,
        .loadList =
            [] {
                LoadSourceDocumentsList();
                // Comes after the load, so that the menu of the actions button is updated against
                // the new list and not the former one.
                fileListActionsMenuNeedsUpdate(kActionsButton);
            },
        .listItemHit = nullptr,
        .afterItemHit = nullptr,
        .beforeStore = nullptr,
        .drop = HandleDragEvent,
        .labelStyles = kLabelStyles,
    };
    return generation;
}

// Rows of the current generation's dialog, which need not be kItems: the generation is asked anew
// on each call. The span views the generation's own table, so the caller neither owns nor may
// change the rows.
std::span<const MainItem> mainDialogItems() { return currentXTGeneration().mainDialog().items; }

// Walks the current table from the start and stops at the first match, so the table needs no
// sorting, but a repeated item number would hide the later row. The result points into the table
// itself and is nullptr for a number that is not listed, which callers have to test. With kItems,
// 103 gives the row with pictures 9001 and 9002, while 102 gives nullptr, as the table goes from
// 101 to 103.
const MainItem* findMainItem(xdk::DialogItem item) {
    const std::span<const MainItem> items = mainDialogItems();
    const auto it = std::find_if(items.begin(), items.end(), [&](const MainItem& i) { return i.item == item; });
    return it == items.end() ? nullptr : &*it;
}

// Gives the check box that turns a whole area on or off. The numbers match the pictureCheckBox
// rows in kItems, whose fields are preflightOn, renameOn, saveOn and slugOn. They are written out
// here and not looked up in the current table, so renumbering such a row means changing it here
// too.
xdk::DialogItem areaSwitch(Area area) {
    switch (area) {
        case Area::preflight: return 200;
        case Area::rename: return 300;
        case Area::save: return 400;
        case Area::slug: return 500;
        // The documents and output areas, and Area::none, have no switch. Zero can mark this
        // because no row in kItems has item 0.
        default: return 0;
    }
}

// The item is the key to search by, not the menu number: in kMenus several controls share one
// menu.
std::span<const std::pair<xdk::DialogItem, std::int32_t>> mainDialogMenus() {
    return currentXTGeneration().mainDialog().menus;
}
// In kToolTips a control without a tip is absent, not listed with a null text.
std::span<const std::pair<xdk::DialogItem, const char*>> mainDialogToolTips() {
    return currentXTGeneration().mainDialog().toolTips;
}

}  // namespace xtension7
