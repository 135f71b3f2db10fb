// The generation-6 main dialog as differences from generation 7's: the
// items it lacks, the items it has instead, and its list's procedures.

#include <algorithm>
#include <vector>

#include "xtension7/DocumentList6.h"
#include "xtension7/DocumentList7.h"
#include "xtension7/MainDialogGeneration.h"

namespace xtension7 {

namespace {

using K = xdk::DialogControlKind;
using V = MainItem::Value;

// These three numbers are named because both the item table and the generation record below use
// them, and the two must agree.
constexpr xdk::DialogItem kFirstPage6 = 702;
constexpr xdk::DialogItem kLastPage6 = 704;
constexpr xdk::DialogItem kCopies6 = 705;

// Generation 7's items this dialog does not have in that form: the drop
// hint, the picture buttons and actions menu of the list, the fourth naming
// components, and the page area (generation 6 has no page-range text).
constexpr xdk::DialogItem kLeftOut[] = {100, 101, 103, 104, 105, 111, 112, 326, 327, 328, 432,
                                        433, 434, 700, 701, 702, 703, 704, 705, 706, 707};

// With two entries here, createControls gives the list a column count of 2.
constexpr xdk::DialogItem kColumns[] = {gen6::kNameColumn, gen6::kSecondColumn};

// item, kind, area, field, value, minimum, maximum, length, pictures off and
// on, radio group and value
const MainItem kInstead[] = {
    {100, K::columnList, Area::none, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0, kColumns},
    {103, K::button, Area::none, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {104, K::button, Area::none, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {105, K::button, Area::none, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {109, K::button, Area::none, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {111, K::button, Area::none, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {112, K::button, Area::none, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {309, K::checkBox, Area::rename, "renameOption", V::flag, 1, 0, 255, 0, 0, 0, 0},
    {700, K::radioButton, Area::output, "pageSelection", V::radio, 1, 0, 255, 0, 0, 2, 0},
    {701, K::radioButton, Area::output, "pageSelection", V::radio, 1, 0, 255, 0, 0, 2, 1},
    {kFirstPage6, K::editText, Area::output, "firstPage", V::fixed, 1, 2000, 255, 0, 0, 0, 0},
    {703, K::staticText, Area::output, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {kLastPage6, K::editText, Area::output, "lastPage", V::fixed, 1, 2000, 255, 0, 0, 0, 0},
    {kCopies6, K::editText, Area::output, "copies", V::fixed, 1, 999, 255, 0, 0, 0, 0},
    {1002, K::staticText, Area::none, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {1003, K::staticText, Area::none, nullptr, V::none, 1, 0, 255, 0, 0, 0, 0},
    {1005, K::pictureButton, Area::none, nullptr, V::none, 1, 0, 255, 320, 320, 0, 0},
    {1006, K::pictureButton, Area::none, nullptr, V::none, 1, 0, 255, 320, 320, 0, 0},
    {1007, K::pictureButton, Area::none, nullptr, V::none, 1, 0, 255, 320, 320, 0, 0},
    {55, K::picture, Area::none, nullptr, V::none, 1, 0, 255, 68, 68, 0, 0},
    {56, K::picture, Area::none, nullptr, V::none, 1, 0, 255, 68, 68, 0, 0},
};

// Menus: generation 7's but the fourth components' and the actions menu.
constexpr xdk::DialogItem kMenusLeftOut[] = {326, 432, 112};

// A plain search from front to back, so the lists need not be sorted.
bool leftOut(xdk::DialogItem item, std::span<const xdk::DialogItem> items) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// Builds the table by dropping, adding and sorting. Item 100 shows why both lists are needed:
// kLeftOut removes generation 7's entry and kInstead adds the new one, so the number appears once.
// A number that is only added would stand in the table twice if generation 7 had it too.
std::vector<MainItem> makeItems() {
    std::vector<MainItem> items;
    for (const MainItem& i : mainDialogGeneration7().items)
        if (!leftOut(i.item, kLeftOut)) items.push_back(i);
    items.insert(items.end(), std::begin(kInstead), std::end(kInstead));
    // The replacements were appended at the end, so sorting brings them into place: 55 and 56 move
    // ahead of 100. The dialog creates and fills its controls in this order.
    std::sort(items.begin(), items.end(), [](const MainItem& a, const MainItem& b) { return a.item < b.item; });
    return items;
}

// Keeps generation 7's order. Item 112 is a plain button in kInstead, so it must not be given a
// menu here.
std::vector<std::pair<xdk::DialogItem, std::int32_t>> makeMenus() {
    std::vector<std::pair<xdk::DialogItem, std::int32_t>> menus;
    for (const auto& menu : mainDialogGeneration7().menus)
        if (!leftOut(menu.first, kMenusLeftOut)) menus.push_back(menu);
    return menus;
}

// Replaces generation 7's tips altogether; an item not named here has none in this dialog.
constexpr std::pair<xdk::DialogItem, const char*> kToolTips6[] = {{1005, "About"}};

// Each entry gives the item, the font size and whether it is bold. Items 703, 1002 and 1003 are
// static texts from kInstead.
constexpr LabelStyle kLabelStyles6[] = {
    {110, 13, true}, {212, 10, false}, {213, 10, false}, {307, 9, false},  {407, 9, false},  {423, 9, false},
    {600, 11, true}, {602, 10, false}, {703, 10, false}, {1002, 11, true}, {1003, 11, true},
};

}  // namespace

// Everything is built on the first call and kept until the program ends, so callers may hold on to
// the reference. The two tables are declared before the record because it is made from them, and
// they are static so that whatever refers to them stays valid.
const MainDialogGeneration& mainDialogGeneration6() {
    static const std::vector<MainItem> items = makeItems();
    static const std::vector<std::pair<xdk::DialogItem, std::int32_t>> menus = makeMenus();
    // A 0 for the page-range button and field tells the main dialog that there is none, and its
    // tests against 0 rely on that. With actionsMenu and dropHint false it inserts no dividers and
    // does nothing when idle. The hooks hand list hits, drops and the update before storing to
    // this generation's own list code.
    static const MainDialogGeneration generation{
        .items = items,
        .menus = menus,
        .toolTips = kToolTips6,
        .firstPageItem = kFirstPage6,
        .lastPageItem = kLastPage6,
        .copiesItem = kCopies6,
        .pageRangeRadio = 0,
        .pageRangeItem = 0,
        .actionsMenu = false,
        .dropHint = false,
        .loadList = gen6::loadList,
        .listItemHit = gen6::listItemHit,
        .afterItemHit = gen6::SetRemoveButtonStatus,
        .beforeStore = gen6::UpdateFileListInMemory,
        .drop = gen6::HandleDragEvent,
        .labelStyles = kLabelStyles6,
    };
    return generation;
}

}  // namespace xtension7
