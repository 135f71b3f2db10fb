/*
 * Builds an alert from its text and buttons and lets the scripted user answer it instead of
 * showing it. Both ways of running go through show, which hands over a record and turns the
 * answered button index into a response code. The modal way returns that code, while the sheet way
 * passes it to a completion through the run loop.
 */
#include "cocoa/Alert.h"

#include "automation/User.h"
#include "cocoa/RunLoop.h"
#include "cocoa/Window.h"

namespace cocoa {

const char* alertStyleName(AlertStyle style) {
    switch (style) {
        case AlertStyle::warning: return "warning";
        case AlertStyle::informational: return "informational";
        case AlertStyle::critical: return "critical";
    }
    return "?";
}

Button* Alert::addButtonWithTitle(const std::string& title) {
    auto b = std::make_shared<Button>(title);
    // Tags count up from 1000 in the order of adding, so the third button gets 1002, the same code
    // show returns for index 2.
    b->setTag(AlertFirstButtonReturn + static_cast<long>(buttons_.size()));
    // The first button answers Return, a "Cancel" button Escape, as on the platform.
    if (buttons_.empty())
        b->setKeyEquivalent(u"\r");
    else if (title == "Cancel")
        b->setKeyEquivalent(u"\x1b");
    buttons_.push_back(b);
    return b.get();
}

std::vector<Button*> Alert::buttons() const {
    std::vector<Button*> out;
    for (const auto& b : buttons_) out.push_back(b.get());
    return out;
}

std::vector<std::string> Alert::buttonTitles() const {
    std::vector<std::string> out;
    for (const auto& b : buttons_) out.push_back(b->title());
    return out;
}

ModalResponse Alert::show(const std::string& sheetWindow) {
    // Runs before the record is filled, so the user has at least one button to answer with.
    if (buttons_.empty()) addButtonWithTitle("OK");
    automation::AlertRecord record;
    record.messageText = message_;
    record.informativeText = informative_;
    record.buttons = buttonTitles();
    record.style = style_;
    record.sheetWindow = sheetWindow;
    std::size_t index = automation::User::shared().takeAlertAnswer(std::move(record));
    return AlertFirstButtonReturn + static_cast<ModalResponse>(index);
}

ModalResponse Alert::runModal() { return show({}); }

void Alert::beginSheetModalForWindow(Window& window, std::function<void(ModalResponse)> completion) {
    ModalResponse r = show(window.describe());
    // The answer is taken during this call; the completion gets it from the run loop later.
    RunLoop::current().performSoon([completion = std::move(completion), r] {
        if (completion) completion(r);
    });
}

}  // namespace cocoa
