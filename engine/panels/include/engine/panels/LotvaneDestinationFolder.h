#pragma once
// The destination folder panel: where save to file writes its files. The
// folder is chosen in an open panel or dropped from the Finder on a drop
// area; the settings hold it only while it is an existing folder outside
// the Trash.

#include <memory>
#include <optional>
#include <string>

#include "cocoa/Object.h"
#include "cocoa/View.h"
#include "engine/core/LotvaneGlobals.h"

namespace cocoa {
class Button;
class Control;
}  // namespace cocoa

namespace engine {

template <class T>
class SharedPanel;

class LotvaneDropView;

class LotvaneDestinationFolder : public cocoa::Object, public GlobalsAccess {
public:
    static LotvaneDestinationFolder& destinationFolderInstance();
    static std::shared_ptr<LotvaneDestinationFolder> sharedPointer();
    // Lets interface files make "LotvaneDestinationFolder" (always this
    // one) and the drop area "LotvaneDropView".
    static void registerInterfaceClass();

    void declareConnections(cocoa::Connections& connections) override;

    void loadDestinationFolderControls();
    void destFolderButtonAction(cocoa::Object* sender);
    // Keeps the invariant: the folder is stored only while it is specified,
    // an absolute path, exists and is outside the Trash; otherwise nothing
    // is specified.
    void setAndVerifyDestinationFolder(const std::string& path);
    bool checkFolderExistance(const std::string& path) const;
    bool isTrashedFileAtPath(const std::string& path) const;
    void setDestFolderPathTextField();
    void openDestinationFolderButtonAction(cocoa::Object* sender);
    // The choose button, enabled or disabled by the application (while it
    // waits for its host, say).
    void setDestFolderButtonEnabled(bool enabled);
    // The chosen folder, or nothing when the user cancelled.
    std::optional<std::string> chooseFolder();
    cocoa::View* getDestinationDroppingAreaView() const { return destinationFolderDroppingArea; }

    // Outlets.
    cocoa::Button* destFolderButton = nullptr;
    cocoa::Control* destFolderPathTextField = nullptr;
    cocoa::Button* openDestinationFolderButton = nullptr;
    cocoa::View* destinationFolderDroppingArea = nullptr;

private:
    LotvaneDestinationFolder() = default;
    friend class SharedPanel<LotvaneDestinationFolder>;
};

// The drop area: accepts one folder dragged from the Finder.
class LotvaneDropView : public cocoa::View {
public:
    LotvaneDropView() { registerForDraggedTypes({cocoa::FilenamesPboardType}); }
    explicit LotvaneDropView(const cocoa::Rect& frame) : LotvaneDropView() { setFrame(frame); }

    void declareConnections(cocoa::Connections& connections) override;

    cocoa::DragOperation draggingEntered(cocoa::DraggingInfo& info) override;
    void draggingExited(cocoa::DraggingInfo* info) override;
    bool performDragOperation(cocoa::DraggingInfo& info) override;

    // What drawing the rectangle strokes on top of the view: the orange
    // 3-point border while a folder is dragged over the whole area.
    struct Border {
        cocoa::Color color = cocoa::Color::orange;
        double width = 3;
        cocoa::Rect rect;
    };
    void drawRect(const cocoa::Rect& rect);
    const std::optional<Border>& lastDrawnBorder() const { return lastBorder_; }

    LotvaneDestinationFolder* destinationFolderOutlet = nullptr;

private:
    std::optional<Border> lastBorder_;
};

// The process-wide drop highlight flags.
extern bool highlightRect;
extern bool isDestinationAreaHighlight;

}  // namespace engine
