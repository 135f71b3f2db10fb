#pragma once
// What the scripted user saw and the answers it gives: the records and
// queued answers shared by every toolkit that shows alerts and panels.

#include <string>
#include <vector>

namespace automation {

enum class AlertStyle { warning, informational, critical };

struct AlertRecord {
    std::string messageText;
    std::string informativeText;
    std::vector<std::string> buttons;
    AlertStyle style = AlertStyle::warning;
    // The button pressed and the code it returned (the first button's code,
    // plus its position).
    std::string answer;
    long response = 0;
    // The window the alert was a sheet on ("" for a modal alert).
    std::string sheetWindow;
};

enum class PanelKind { open, save };

struct PanelRecord {
    PanelKind kind = PanelKind::open;
    std::string message;
    std::string prompt;
    std::string title;
    std::string directory;
    std::string nameField;
    bool canChooseFiles = true;
    bool canChooseDirectories = false;
    bool allowsMultipleSelection = false;
    std::vector<std::string> allowedFileTypes;
    bool cancelled = false;
    std::vector<std::string> result;
};

struct PanelAnswer {
    bool cancelled = false;
    std::vector<std::string> paths;
    // Given as a folder choice: the panel must let the user choose folders.
    bool folder = false;
};

struct SoundRecord {
    std::string name;
    std::string path;
};

// Modifier keys, with the values the toolkits use for them.
using Modifiers = unsigned long;
inline constexpr Modifiers kShiftKey = 0x20000;
inline constexpr Modifiers kControlKey = 0x40000;
inline constexpr Modifiers kOptionKey = 0x80000;
inline constexpr Modifiers kCommandKey = 0x100000;

}  // namespace automation
