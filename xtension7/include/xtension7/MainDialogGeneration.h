#pragma once
// What the main dialog of each generation differs in, as data and a few
// override points: its items (generation 6 derives its table from
// generation 7's: what it lacks, what it has instead), its pop-up menus,
// where its page and copies fields are, and how its document list is kept
// (generation 7 keeps the list in the dialog copy and shows it; generation 6
// lets the host's column list keep and sort the rows and copies them into
// the dialog copy before each use).

#include <cstdint>
#include <span>
#include <utility>

#include "xdk/DataExchange.h"
#include "xdk/DialogGroups.h"
#include "xtension7/MainDialogItems7.h"

namespace xtension7 {

struct MainDialogGeneration {
    std::span<const MainItem> items;
    std::span<const std::pair<xdk::DialogItem, std::int32_t>> menus;
    std::span<const std::pair<xdk::DialogItem, const char*>> toolTips;
    xdk::DialogItem firstPageItem = 0;
    xdk::DialogItem lastPageItem = 0;
    xdk::DialogItem copiesItem = 0;
    xdk::DialogItem pageRangeRadio = 0;  // 0: no page-range text
    xdk::DialogItem pageRangeItem = 0;
    bool actionsMenu = true;  // the list's actions pop-up (item 112)
    bool dropHint = true;     // item 101 while the list is empty (idle)
    // Fills the list when the dialog opens.
    void (*loadList)() = nullptr;
    // An item hit the list handles itself (its buttons, its header); false
    // for any other item. nullptr: the dialog's own handling.
    bool (*listItemHit)(const xdk::DialogMessageRec& message) = nullptr;
    // After every item hit.
    void (*afterItemHit)() = nullptr;
    // Before the dialog copy is validated or stored.
    void (*beforeStore)() = nullptr;
    // Files or a folder dropped on the list or on item 423; true when the
    // destination folder changed.
    bool (*drop)(xdk::DragRef drag, xdk::DialogItem item) = nullptr;
    // The labels' fonts (SetLotvaneInterfaceControlsStyle).
    std::span<const LabelStyle> labelStyles{};
};

const MainDialogGeneration& mainDialogGeneration7();
const MainDialogGeneration& mainDialogGeneration6();

}  // namespace xtension7
