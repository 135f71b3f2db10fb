#pragma once
// Save and open panels. Their results come only from the scripted user's
// queued answers (automation::User::answerNextSavePanel / answerNextOpenPanel);
// a panel with no queued answer throws automation::Error naming its message.
// Every panel shown is recorded (automation::User::panelsShown).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/Records.h"
#include "cocoa/Object.h"
#include "cocoa/Types.h"

namespace cocoa {

// A panel's chosen paths: one shared list, read in place or as a vector.
using PathList = automation::PathList;

class Window;

class SavePanel : public Object {
public:
    SavePanel() = default;

    const std::string& message() const { return message_; }
    void setMessage(std::string text) { message_ = std::move(text); }
    const std::string& prompt() const { return prompt_; }
    void setPrompt(std::string text) { prompt_ = std::move(text); }
    const std::string& title() const { return title_; }
    void setTitle(std::string text) { title_ = std::move(text); }
    // The folder the panel starts in (a path or a file URL).
    const std::string& directory() const { return directory_; }
    void setDirectory(const std::string& pathOrFileURL);
    void setDirectoryURL(const std::string& pathOrFileURL) { setDirectory(pathOrFileURL); }
    const std::string& nameFieldStringValue() const { return nameField_; }
    void setNameFieldStringValue(std::string name) { nameField_ = std::move(name); }
    bool canCreateDirectories() const { return canCreateDirectories_; }
    void setCanCreateDirectories(bool on) { canCreateDirectories_ = on; }
    // Extensions without the dot; empty allows every type.
    const std::vector<std::string>& allowedFileTypes() const { return allowedTypes_; }
    void setAllowedFileTypes(std::vector<std::string> types) { allowedTypes_ = std::move(types); }

    // ModalResponseOK with a chosen path, or ModalResponseCancel.
    virtual ModalResponse runModal();
    void beginSheetModalForWindow(Window& window, std::function<void(ModalResponse)> completion);

    // The chosen path ("" before a choice or after a cancel). A name
    // without one of the allowed extensions gets the first one added.
    const std::string& path() const { return path_; }
    const std::string& URL() const { return path_; }

protected:
    std::string message_;
    std::string prompt_;
    std::string title_;
    std::string directory_;
    std::string nameField_;
    bool canCreateDirectories_ = true;
    std::vector<std::string> allowedTypes_;
    std::string path_;
};

class OpenPanel : public SavePanel {
public:
    OpenPanel() = default;

    bool canChooseFiles() const { return canChooseFiles_; }
    void setCanChooseFiles(bool on) { canChooseFiles_ = on; }
    bool canChooseDirectories() const { return canChooseDirectories_; }
    void setCanChooseDirectories(bool on) { canChooseDirectories_ = on; }
    bool allowsMultipleSelection() const { return allowsMultiple_; }
    void setAllowsMultipleSelection(bool on) { allowsMultiple_ = on; }
    bool resolvesAliases() const { return resolvesAliases_; }
    void setResolvesAliases(bool on) { resolvesAliases_ = on; }

    // The queued answer must be what this panel lets a user choose: existing
    // items, files only when files may be chosen (a package folder counts
    // as a file), folders only when folders may be, one item unless several
    // may be, of an allowed type. Otherwise automation::Error.
    ModalResponse runModal() override;

    // The chosen paths in the order chosen.
    const std::vector<std::string>& paths() const { return paths_; }
    const std::vector<std::string>& URLs() const { return paths_; }
    // The same list, shared like any array the panel hands out: a caller
    // that keeps the choice holds it without a copy, and reads a long
    // choice in place (PathList::view).
    const PathList& pathList() const { return paths_; }

private:
    bool canChooseFiles_ = true;
    bool canChooseDirectories_ = false;
    bool allowsMultiple_ = false;
    bool resolvesAliases_ = true;
    PathList paths_;
};

}  // namespace cocoa
