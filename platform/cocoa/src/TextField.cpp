/*
 * Edits text the way typing would, with an optional formatter that can refuse or replace each
 * change. Typing and deleting start an editing session if needed, build the proposed text and pass
 * it to applyEdit, which consults the formatter, stores the result and announces a change. Text is
 * held as UTF-8 while selections count UTF-16 units, so edits convert to UTF-16 and back. Setting
 * a value from code skips both the partial-string check and the change notification made by
 * applyEdit.
 */
#include "cocoa/TextField.h"

#include <algorithm>

#include "cocoa/Application.h"
#include "cocoa/Window.h"
#include "foundation/Strings.h"

namespace cocoa {

TextFieldDelegate::~TextFieldDelegate() = default;
void TextFieldDelegate::controlTextDidChange(const Notification&) {}
void TextFieldDelegate::controlTextDidBeginEditing(const Notification&) {}
void TextFieldDelegate::controlTextDidEndEditing(const Notification&) {}

TextField::TextField(const std::string& text, bool editable) : editable_(editable), selectable_(editable) {
    Control::setStringValue(text);
}

void TextField::setStringValue(const std::string& value) {
    Control::setStringValue(value);
    // During editing the caret moves to the end of the new text, since the old range may lie
    // beyond it.
    if (editing_) selection_ = Range{foundation::utf16Length(value), 0};
}

void TextField::setIntegerValue(long value) {
    if (formatter_)
        setStringValue(formatter_->stringForObjectValue(foundation::Value(static_cast<long long>(value))));
    else
        Control::setIntegerValue(value);
}

void TextField::setDoubleValue(double value) {
    if (formatter_)
        setStringValue(formatter_->stringForObjectValue(foundation::Value(value)));
    else
        Control::setDoubleValue(value);
}

void TextField::notify(const char* name) {
    Notification n{name, this, {}};
    if (delegate_ != nullptr) {
        // Wrapping the name in a string compares characters; two plain pointers would compare
        // addresses.
        std::string s = name;
        if (s == ControlTextDidChangeNotification)
            delegate_->controlTextDidChange(n);
        else if (s == ControlTextDidBeginEditingNotification)
            delegate_->controlTextDidBeginEditing(n);
        else if (s == ControlTextDidEndEditingNotification)
            delegate_->controlTextDidEndEditing(n);
    }
    NotificationCenter::defaultCenter().post(n);
}

void TextField::beginEditing() {
    // A session already open keeps its selection, which is why insertText and deleteBackward can
    // call this every time.
    if (editing_) return;
    // Set before makeFirstResponder and the notification, so a nested call returns at once.
    editing_ = true;
    selection_ = Range{foundation::utf16Length(stringValue()), 0};
    if (Window* w = window()) w->makeFirstResponder(this);
    notify(ControlTextDidBeginEditingNotification);
}

void TextField::selectAll() {
    // Must come first, because starting a session puts the caret at the end and would undo the
    // full selection.
    beginEditing();
    selection_ = Range{0, foundation::utf16Length(stringValue())};
}

void TextField::setSelectedRange(Range range) {
    std::size_t len = foundation::utf16Length(stringValue());
    range.location = std::min(range.location, len);
    // The location is clamped first, so this subtraction cannot wrap. In "hello", a range at 3 of
    // length 10 becomes length 2, and one at 9 becomes an empty range at 5.
    range.length = std::min(range.length, len - range.location);
    selection_ = range;
}

bool TextField::insertText(const std::string& text) {
    beginEditing();
    std::u16string original = foundation::utf16FromUtf8(stringValue());
    std::u16string inserted = foundation::utf16FromUtf8(text);
    Range sel = selection_;
    // Replaces the selection: in "hello" with location 1 and length 3, inserting "a" gives "hao"
    // and puts the caret at 2.
    std::u16string proposed = original.substr(0, sel.location) + inserted + original.substr(sel.end());
    return applyEdit(foundation::utf8FromUtf16(proposed), Range{sel.location + inserted.size(), 0});
}

bool TextField::deleteBackward() {
    beginEditing();
    std::u16string original = foundation::utf16FromUtf8(stringValue());
    Range sel = selection_;
    Range removed = sel;
    // A non-empty selection is removed as a whole; otherwise the character before the caret goes.
    // At the start of the text there is nothing to remove and the formatter is not asked.
    if (sel.length == 0) {
        if (sel.location == 0) return false;
        std::size_t n = 1;
        // Never split a surrogate pair.
        if (sel.location >= 2 && original[sel.location - 1] >= 0xDC00 && original[sel.location - 1] <= 0xDFFF &&
            original[sel.location - 2] >= 0xD800 && original[sel.location - 2] <= 0xDBFF)
            n = 2;
        // An emoji such as U+1F600 takes two UTF-16 units, so with the caret right after it n is 2
        // and both go together.
        removed = Range{sel.location - n, n};
    }
    std::u16string proposed = original.substr(0, removed.location) + original.substr(removed.end());
    return applyEdit(foundation::utf8FromUtf16(proposed), Range{removed.location, 0});
}

bool TextField::applyEdit(std::string proposed, Range proposedSelection) {
    std::string original = stringValue();
    if (formatter_) {
        Application& app = Application::shared();
        long beepsBefore = app.beepCount();
        // The formatter works on copies, so comparing them with the proposal afterwards tells a
        // plain refusal from a replacement.
        std::string candidate = proposed;
        Range candidateSelection = proposedSelection;
        std::string error;
        bool ok = formatter_->isPartialStringValid(candidate, candidateSelection, original, selection_, &error);
        if (!ok) {
            if (candidate == proposed) {
                // Refused: the text stays; one beep, whoever gives it.
                if (app.beepCount() == beepsBefore) app.beep();
                return false;
            }
            // Refused with a replacement: the field takes the formatter's text.
            proposed = candidate;
            proposedSelection = candidateSelection;
        }
    }
    // The base setter is used because this class's own would move the caret to the end. The text
    // goes in before the selection, which is clamped against it.
    Control::setStringValue(proposed);
    setSelectedRange(proposedSelection);
    // A replacement equal to the old text sends no notification and counts as no edit.
    if (proposed != original) notify(ControlTextDidChangeNotification);
    return proposed != original;
}

void TextField::endEditing() {
    if (!editing_) return;
    // Cleared before the notification, so a handler can start a new session.
    editing_ = false;
    notify(ControlTextDidEndEditingNotification);
}

void TextField::declareConnections(Connections& c) {
    Control::declareConnections(c);
    c.outlet<TextFieldDelegate>("delegate", [this](TextFieldDelegate* d) { delegate_ = d; });
}

}  // namespace cocoa
