#pragma once
// What the scripted user saw and the answers it gives: the records and
// queued answers shared by every toolkit that shows alerts and panels.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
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

// The paths of a panel's answer. The queued answer, the panel that takes it
// and the record of what the user saw all hold the one list: a choice of
// thousands of files is kept once, its texts one after another in a single
// block. `view` reads a path in place; the vector form is made the first
// time it is asked for (and kept with the list), which the few paths of a
// save panel or a folder choice never mind. `set` gives this holder a
// changed copy and leaves the others theirs.
class PathList {
public:
    PathList() = default;
    PathList(const std::vector<std::string>& paths);
    PathList(std::initializer_list<std::string> paths) : PathList(std::vector<std::string>(paths)) {}

    std::size_t size() const { return held_ ? held_->ends.size() : 0; }
    bool empty() const { return size() == 0; }
    std::string_view view(std::size_t i) const;

    const std::vector<std::string>& get() const;
    operator const std::vector<std::string>&() const { return get(); }
    auto begin() const { return get().begin(); }
    auto end() const { return get().end(); }
    const std::string& operator[](std::size_t i) const { return get()[i]; }
    const std::string& front() const { return get().front(); }
    void set(std::size_t i, std::string path);

    friend bool operator==(const PathList& a, const std::vector<std::string>& b) { return a.get() == b; }
    friend bool operator==(const PathList& a, const PathList& b) { return a.get() == b.get(); }

private:
    struct Held {
        std::string text;
        std::vector<std::size_t> ends;
        mutable std::unique_ptr<const std::vector<std::string>> expanded;
    };
    std::shared_ptr<const Held> held_;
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
    PathList result;
};

struct PanelAnswer {
    bool cancelled = false;
    PathList paths;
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
