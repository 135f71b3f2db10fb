/*
 * Changes the selection and order of the documents in a list, and sets the script window's buttons
 * to match. The selection lives in a flag of each entry, so removing and moving first look for
 * flagged entries. Indices inside the code start at 0 and -1 means none, while the row text given
 * to selectListedRows counts from 1.
 */
#include "indesign8/ScriptWindowList.h"

#include <charconv>

#include "MyLibrariesQ8/WindowScripts.h"
#include "indesign8/UserPrefsLayout65.h"

namespace indesign8 {
namespace {

// The entry is changed as a copy and must be written back. Nothing is written if it is missing or
// already in the wanted state.
void setSelected(mylib::DocumentList& list, std::size_t index, bool selected) {
    auto e = list.entry(index);
    if (!e || e->selected == selected) return;
    e->selected = selected;
    list.setEntry(index, *e);
}

bool isSelected(const mylib::DocumentList& list, std::size_t index) {
    const auto e = list.entry(index);
    return e && e->selected;
}

void enable(const char* control, bool on) {
    const auto name = foundation::Str255::fromMacRoman(control);
    const auto window = foundation::Str255::fromMacRoman("Main");
    if (on)
        mylib::windowscript::Enable1Control(name, window);
    else
        mylib::windowscript::Disable1Control(name, window);
}

}  // namespace

mylib::DocumentListShape recordListShape(const mylib::SettingsTable& table, std::size_t limit) {
    const mylib::SettingField& list = table.field("documentList");
    mylib::DocumentListShape shape;
    shape.listOffset = list.offset;
    shape.countOffset = table.field("documentCount").offset;
    shape.entrySize = kListEntryBytes;
    // Whole entries only: a field of 1000 bytes with entries of 300 would hold 3 and leave 100
    // bytes over.
    shape.capacity = list.width / kListEntryBytes;
    shape.limit = limit;
    shape.entryHasFlags = true;
    shape.endian = table.endian();
    return shape;
}

// The rows replace the old selection. With four entries, "1, 3,x,9" selects indices 0 and 2; parts
// that are not numbers or lie outside the list are skipped.
void selectListedRows(mylib::DocumentList& list, std::string_view rows) {
    const std::size_t count = list.count();
    for (std::size_t i = 0; i < count; ++i) setSelected(list, i, false);
    while (!rows.empty()) {
        const std::size_t comma = rows.find(',');
        std::string_view part = rows.substr(0, comma);
        rows = comma == std::string_view::npos ? std::string_view{} : rows.substr(comma + 1);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        long row = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), row);
        // The number must fill the whole part, so "3a" and an empty part are both passed over.
        if (error != std::errc{} || end != part.data() + part.size()) continue;
        if (row < 1 || static_cast<std::size_t>(row) > count) continue;
        setSelected(list, static_cast<std::size_t>(row - 1), true);
    }
}

std::int32_t firstSelectedEntry(const mylib::DocumentList& list) { return nextSelectedEntry(list, -1); }

std::int32_t nextSelectedEntry(const mylib::DocumentList& list, std::int32_t start) {
    const std::size_t count = list.count();
    // The search begins after start, so passing each result back in walks through the selection; a
    // negative start begins at 0.
    for (std::size_t i = start < 0 ? 0 : static_cast<std::size_t>(start) + 1; i < count; ++i)
        if (isSelected(list, i)) return static_cast<std::int32_t>(i);
    return -1;
}

void removeSelectedEntries(mylib::DocumentList& list) {
    // Runs from the end because a removal shifts the later entries down, and a forward loop would
    // skip the next one.
    for (std::size_t i = list.count(); i-- > 0;)
        if (isSelected(list, i)) list.remove(i);
}

MoveResult moveSelectedEntries(mylib::DocumentList& list, bool down) {
    const std::int32_t first = firstSelectedEntry(list);
    if (first < 0) return MoveResult::nothingSelected;
    const auto count = static_cast<std::int32_t>(list.count());
    std::int32_t last = first;
    for (std::int32_t i = first; i >= 0; i = nextSelectedEntry(list, i)) last = i;
    // If the outermost selected entry has no room, nothing moves, so the selection keeps its
    // spacing.
    if (down ? last == count - 1 : first == 0) return MoveResult::pastTheEnd;
    if (down) {
        // Starts at the bottom so each entry swaps with an unselected one. For A, B, C, D with B
        // and C selected, C swaps with D, then B with D, giving A, D, B, C.
        for (std::int32_t i = last; i >= first; --i)
            if (isSelected(list, static_cast<std::size_t>(i)))
                list.exchange(static_cast<std::size_t>(i), static_cast<std::size_t>(i) + 1);
    } else {
        for (std::int32_t i = first; i <= last; ++i)
            if (isSelected(list, static_cast<std::size_t>(i)))
                list.exchange(static_cast<std::size_t>(i), static_cast<std::size_t>(i) - 1);
    }
    return MoveResult::moved;
}

ListButtonStates listButtonStates(const mylib::DocumentList& list, std::int32_t sortOrder) {
    return {firstSelectedEntry(list) >= 0, list.count() > 0, sortOrder != 0};
}

void SetButtonStatus(const ListButtonStates& states, bool hasRemoveAll) {
    enable("SOURCEDOCSREMOVEBUTTON", states.anySelected);
    enable("SOURCEDOCUPBUTTON", states.anySelected);
    enable("SOURCEDOCDOWNBUTTON", states.anySelected);
    // Without a remove-all button, that control is never addressed.
    if (hasRemoveAll) enable("SOURCEDOCSREMOVEALLBUTTON", states.notEmpty);
    enable("SOURCEDOCSUNSORTBUTTON", states.sorted);
}

}  // namespace indesign8
