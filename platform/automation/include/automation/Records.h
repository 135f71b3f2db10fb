#pragma once
// What the scripted user saw and the answers it gives: the records and
// queued answers shared by every toolkit that shows alerts and panels.

#include <cstddef>
#include <initializer_list>
#include <memory>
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

// The paths of a panel's answer. The queued answer, the panel that takes it
// and the record of what the user saw all hold the one list: a choice of
// thousands of files is kept once. Read like a vector; `set` gives this
// holder a changed copy and leaves the others theirs.
class PathList {
public:
    PathList() = default;
    PathList(std::vector<std::string> paths) {
        // Kept for as long as the records are: no room beyond the paths.
        paths.shrink_to_fit();
        paths_ = std::make_shared<const std::vector<std::string>>(std::move(paths));
    }
    PathList(std::initializer_list<std::string> paths) : PathList(std::vector<std::string>(paths)) {}

    const std::vector<std::string>& get() const {
        static const std::vector<std::string> none;
        return paths_ ? *paths_ : none;
    }
    operator const std::vector<std::string>&() const { return get(); }
    // The list itself, for a holder that keeps it beyond this one (null
    // when empty from the start).
    const std::shared_ptr<const std::vector<std::string>>& shared() const { return paths_; }

    std::size_t size() const { return get().size(); }
    bool empty() const { return get().empty(); }
    auto begin() const { return get().begin(); }
    auto end() const { return get().end(); }
    const std::string& operator[](std::size_t i) const { return get()[i]; }
    const std::string& front() const { return get().front(); }
    void set(std::size_t i, std::string path) {
        std::vector<std::string> changed = get();
        changed.at(i) = std::move(path);
        paths_ = std::make_shared<const std::vector<std::string>>(std::move(changed));
    }

    friend bool operator==(const PathList& a, const std::vector<std::string>& b) { return a.get() == b; }
    friend bool operator==(const PathList& a, const PathList& b) { return a.get() == b.get(); }

private:
    std::shared_ptr<const std::vector<std::string>> paths_;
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
