#pragma once
// Text fields and labels. The field is its own field editor: while the user
// types, stringValue() is the editor's current text.

#include <memory>
#include <string>

#include "cocoa/Control.h"
#include "cocoa/Formatter.h"
#include "cocoa/Notification.h"

namespace cocoa {

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate();
    // Each accepted edit; the notification's object is the field.
    virtual void controlTextDidChange(const Notification& notification);
    virtual void controlTextDidBeginEditing(const Notification& notification);
    virtual void controlTextDidEndEditing(const Notification& notification);
};

class TextField : public Control {
public:
    TextField() = default;
    explicit TextField(const std::string& text, bool editable = true);

    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }
    bool isSelectable() const { return selectable_ || editable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    const std::string& placeholderString() const { return placeholder_; }
    void setPlaceholderString(std::string text) { placeholder_ = std::move(text); }

    const std::shared_ptr<Formatter>& formatter() const { return formatter_; }
    void setFormatter(std::shared_ptr<Formatter> formatter) { formatter_ = std::move(formatter); }
    TextFieldDelegate* delegate() const { return delegate_; }
    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }

    // Setting the value from code sends no notification; while editing, the
    // insertion point moves to the end.
    void setStringValue(const std::string& value) override;
    // Through the formatter when there is one.
    void setIntegerValue(long value) override;
    void setDoubleValue(double value) override;

    // Editing, as the user's keystrokes reach the field.
    bool isEditing() const { return editing_; }
    // Starts editing with the insertion point at the end (no-op when already
    // editing); posts ControlTextDidBeginEditing.
    void beginEditing();
    void selectAll();
    Range selectedRange() const { return selection_; }
    // Clamped to the text.
    void setSelectedRange(Range range);
    // Replaces the selection with `text` as one edit, checked by the
    // formatter. Accepted: the text changes, the insertion point follows the
    // insertion, and ControlTextDidChange goes to the delegate and the
    // default centre. Refused: the text stays and the system beeps (once:
    // not again when the formatter already beeped). Returns whether the
    // field's text changed.
    bool insertText(const std::string& text);
    // Deletes the selection, or the character before the insertion point.
    bool deleteBackward();
    // Ends editing; posts ControlTextDidEndEditing.
    void endEditing();

    void declareConnections(Connections& connections) override;

private:
    bool applyEdit(std::string proposed, Range proposedSelection);
    void notify(const char* name);

    bool editable_ = true;
    bool selectable_ = true;
    std::string placeholder_;
    std::shared_ptr<Formatter> formatter_;
    TextFieldDelegate* delegate_ = nullptr;
    bool editing_ = false;
    Range selection_;
};

}  // namespace cocoa
