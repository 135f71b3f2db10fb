#pragma once
// A tiny dialog procedure for the host-dialog tests, written the way an
// older XTension writes one: it names resource 22650 of its resource file,
// creates its controls by item number, fills them from the resource file
// and the nib, and records every message it gets.
//
//   1 Print (default)   2 Cancel (cancel)   3 Save Settings (closes like Cancel)
//   10 check box "Preflight"  11, 12 radio buttons of one group
//   20 pop-up (nib menu 22501)  21 number field 1..999  22 text field (at most 8)
//   30 list drawn by the procedure  31 column list (columns 32, 33)
//   40 picture button popping nib menu 22510   50 progress bar   60 hidden text

#include <functional>
#include <string>
#include <vector>

#include "xdk/DialogGroups.h"

namespace testdialog {

inline constexpr xdk::CBCode kCode = 0x7F000001;

struct State {
    const xdk::XTStringGroup* strings = nullptr;
    const xdk::XTDialogGroup* dialogs = nullptr;
    const xdk::XTDialogControlGroup* controls = nullptr;
    const xdk::XTListControlGroup* lists = nullptr;
    const xdk::XTResourceFileGroup* resources = nullptr;
    const xdk::XTAlertGroup* alerts = nullptr;
    xdk::ResFileRef res = nullptr;
    // What the procedure saw: "<message> <item> <sub>" in hex/decimal.
    std::vector<std::string> log;
    // Row texts the draw procedure draws for list 30.
    std::vector<std::string> documents;
    std::int32_t chosenAction = -2;  // from the picture button's menu
    std::vector<std::string> dropped;
    std::int32_t idleValues[2] = {0, 0};
    // Called with every message before the procedure handles it.
    std::function<void(xdk::DialogMessageRec&)> onMessage;
};

State& state();

// The resource file and nib the procedure uses are "Test.rsrc" and
// "Test.nib" in tests/data/dialogs.

// Binds the groups through `lookup` (the host's table of a group id) and
// opens "Test.rsrc" of the bundle; false when a group is missing.
using GroupLookup = std::function<const xdk::FuncGroupHeader*(xdk::GroupID)>;
bool bind(const GroupLookup& lookup, const std::string& bundleIdentifier);
// Closes the resource file.
void uninstall();

// The dialog procedure, to register for kCode.
xdk::XTError procedure(void* param);

// The procedure's log entry for a message.
std::string entry(std::int32_t message, xdk::DialogItem item = 0, std::int32_t sub = 0);

}  // namespace testdialog
