/*
 * Models a toolbar as an ordered list of shared items plus a visibility flag and the identifier of
 * the selected item. Each item carries its own label, image, state and stored action, which
 * sendAction is there to trigger. Lookups go by identifier or label and hand out plain pointers,
 * so ownership stays with the shared list and whoever else holds the item.
 */
#pragma once
// Window toolbars and their items.

#include <memory>
#include <string>
#include <vector>

#include "cocoa/Image.h"
#include "cocoa/Object.h"

namespace cocoa {

// A forward declaration is enough because the header only stores and passes View pointers.
class View;

class ToolbarItem : public Object {
public:
    explicit ToolbarItem(std::string identifier = {}, std::string label = {});

    const std::string& itemIdentifier() const { return identifier_; }
    void setItemIdentifier(std::string id) { identifier_ = std::move(id); }
    const std::string& label() const { return label_; }
    void setLabel(std::string label) { label_ = std::move(label); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }
    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(std::string tip) { toolTip_ = std::move(tip); }
    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image) { image_ = std::move(image); }
    // A custom view shown in the toolbar (not owned).
    View* view() const { return view_; }
    void setView(View* view) { view_ = view; }

    void setAction(Action action) { action_ = std::move(action); }
    template <class C>
    void setAction(C* target, void (C::*method)(Object*)) {
        // Captures the raw target pointer and does not extend the target's life, so the target
        // must outlive the item or the action must be replaced first.
        action_ = [target, method](Object* sender) { (target->*method)(sender); };
    }
    bool hasAction() const { return static_cast<bool>(action_); }
    bool sendAction();

private:
    std::string identifier_;
    std::string label_;
    bool enabled_ = true;
    long tag_ = 0;
    std::string toolTip_;
    std::shared_ptr<Image> image_;
    View* view_ = nullptr;
    Action action_;
};

class Toolbar : public Object {
public:
    explicit Toolbar(std::string identifier = {});
    const std::string& identifier() const { return identifier_; }
    const std::vector<std::shared_ptr<ToolbarItem>>& items() const { return items_; }
    // The returned pointer owns nothing; it is good only while items_ or another shared_ptr holds
    // the item.
    ToolbarItem* addItem(std::shared_ptr<ToolbarItem> item);
    ToolbarItem* itemWithIdentifier(const std::string& identifier) const;
    ToolbarItem* itemWithLabel(const std::string& label) const;
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    const std::string& selectedItemIdentifier() const { return selected_; }
    // Stores the text without looking it up in items_, so it can be set before the item is added,
    // and renaming an item does not update it.
    void setSelectedItemIdentifier(std::string id) { selected_ = std::move(id); }

private:
    std::string identifier_;
    std::vector<std::shared_ptr<ToolbarItem>> items_;
    bool visible_ = true;
    std::string selected_;
};

}  // namespace cocoa
