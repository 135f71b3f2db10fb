#pragma once
// The host's side of dialogs, their controls, bundle resource files, nib
// menus and drags: plain data that the dialog core (DialogCore.cpp), the
// function groups and the scripted user's toolkit work on.

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "qxphost/HostDrag.h"
#include "xdk/DialogGroups.h"

namespace qxphost {

struct MenuEntry {
    std::string title;  // UTF-8
    bool separator = false;
};

// One item of a control's item list (xdk/MetalistGroup.h).
struct MetalistItem {
    std::uint32_t tag = 0;
    xdk::OSType owner = 0;
    std::vector<std::uint8_t> data;
};

// A cell's text per column item, the row's data, and what its draw request
// drew.
struct ListRow {
    std::map<xdk::DialogItem, std::string> cells;
    std::vector<std::uint8_t> data;
    bool selected = false;
    std::vector<std::string> drawn;                     // texts (and "icon <path>") of the last draw
    std::optional<std::vector<MetalistItem>> metalist;  // none until given one
};

struct HostControl {
    xdk::DialogItem item = 0;
    xdk::DialogControlKind kind = xdk::DialogControlKind::staticText;
    bool created = false;  // by the procedure; otherwise from the resource
    std::string title;     // button titles, static texts (UTF-8)
    std::string text;      // edit fields
    std::int32_t state = xdk::kControlEnabled;
    std::int32_t value = 0;
    std::int32_t minimum = 1;
    std::int32_t maximum = 0;
    std::int32_t maxLength = 255;
    std::int32_t pictureOff = 0;
    std::int32_t pictureOn = 0;
    std::int32_t picture = 0;
    std::int32_t radioGroup = 0;
    std::string helpTag;
    std::int32_t fontSize = 0;
    bool bold = false;
    bool colored = false;
    std::uint32_t background = 0xFFFFFF;
    std::uint32_t textColor = 0x000000;
    std::int32_t selectionStart = 0;
    std::int32_t selectionEnd = 0;
    std::vector<MenuEntry> menu;  // pop-ups, picture buttons
    std::int32_t pendingMenuChoice = -1;
    std::optional<std::vector<MetalistItem>> metalist;  // none until given one
    // Lists.
    std::vector<xdk::DialogItem> columns;
    std::vector<ListRow> rows;
    bool drawing = true;
    std::int32_t rowHeight = 0;
    xdk::Fixed cellInset = 0;
    xdk::ListDrawProc drawProc = nullptr;
    xdk::ListCompareProc compareProc = nullptr;
    xdk::DialogItem sortColumn = 0;
    std::int32_t sortOrder = 0;
    // A drag drew the host's drop highlight over the list; its own
    // highlight (the selection) shows again once the XTension restores it.
    bool dropHighlight = false;

    bool hasRange() const { return minimum <= maximum; }
    // An edit field's number: its whole text as a decimal integer (spaces
    // around it allowed); valid when it is one and within the range.
    bool fieldNumber(std::int32_t& number) const {
        std::size_t begin = text.find_first_not_of(' ');
        std::size_t end = text.find_last_not_of(' ');
        number = 0;
        if (begin == std::string::npos) return false;
        const std::string digits = text.substr(begin, end - begin + 1);
        std::size_t i = (digits[0] == '-' || digits[0] == '+') ? 1 : 0;
        if (i == digits.size()) return false;
        // Leading zeros add nothing ("0000000000007" is 7); only the value
        // can be too large.
        long long v = 0;
        for (; i < digits.size(); ++i) {
            if (digits[i] < '0' || digits[i] > '9') return false;
            v = v * 10 + (digits[i] - '0');
            if (v > INT32_MAX + 1LL) return false;
        }
        if (digits[0] == '-') v = -v;
        if (v < INT32_MIN || v > INT32_MAX) return false;
        number = static_cast<std::int32_t>(v);
        return !hasRange() || (number >= minimum && number <= maximum);
    }
    bool isList() const { return kind == xdk::DialogControlKind::list || kind == xdk::DialogControlKind::columnList; }
    // The column a plain list keeps its text in.
    xdk::DialogItem firstColumn() const { return columns.empty() ? item : columns.front(); }
};

}  // namespace qxphost

struct xdk::XTDialog {
    std::int32_t id = 0;
    xdk::CBCode code = 0;
    std::int32_t resourceID = 0;
    std::string title;
    bool modal = false;
    bool open = false;
    bool closing = false;
    std::int32_t result = xdk::kDialogCancelled;
    std::vector<qxphost::HostControl> controls;  // in item order

    qxphost::HostControl* control(xdk::DialogItem item) {
        for (auto& c : controls)
            if (c.item == item) return &c;
        return nullptr;
    }
};

struct xdk::XTResFile {
    std::string bundleIdentifier;
    std::string folder;  // the bundle's Resources folder
    std::string name;
    nlohmann::json resources;
};

struct xdk::XTNib {
    std::map<std::int32_t, std::vector<qxphost::MenuEntry>> menus;
};

struct xdk::XTMenu {
    std::vector<qxphost::MenuEntry> entries;
    std::int32_t value = -1;
};

// The drag (xdk::XTDrag) is the data-exchange group's: qxphost/HostDrag.h.
