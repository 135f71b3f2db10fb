#pragma once
// Alerts. Every alert shown is recorded (automation::User::alertsShown) and
// answered from the scripted user's queue of alert answers; an alert with no
// queued answer throws automation::Error whose message holds the alert's text.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/Records.h"
#include "cocoa/Button.h"
#include "cocoa/Image.h"
#include "cocoa/Object.h"

namespace cocoa {

class Window;

// The scripted user records the style with the alert.
using AlertStyle = automation::AlertStyle;
const char* alertStyleName(AlertStyle style);

class Alert : public Object {
public:
    Alert() = default;

    const std::string& messageText() const { return message_; }
    void setMessageText(std::string text) { message_ = std::move(text); }
    const std::string& informativeText() const { return informative_; }
    void setInformativeText(std::string text) { informative_ = std::move(text); }
    AlertStyle alertStyle() const { return style_; }
    void setAlertStyle(AlertStyle style) { style_ = style; }
    const std::shared_ptr<Image>& icon() const { return icon_; }
    void setIcon(std::shared_ptr<Image> icon) { icon_ = std::move(icon); }

    // Buttons from right to left: the first is the default and returns
    // AlertFirstButtonReturn (1000), the next 1001, and so on.
    Button* addButtonWithTitle(const std::string& title);
    std::vector<Button*> buttons() const;
    std::vector<std::string> buttonTitles() const;

    // Shows the alert application-modally and returns the button pressed.
    // An alert without buttons gets "OK".
    ModalResponse runModal();
    // Shows the alert as a sheet; the answer is taken at once, the handler
    // runs on the next pass of the run loop.
    void beginSheetModalForWindow(Window& window, std::function<void(ModalResponse)> completion);

private:
    ModalResponse show(const std::string& sheetWindow);
    std::string message_;
    std::string informative_;
    AlertStyle style_ = AlertStyle::warning;
    std::shared_ptr<Image> icon_;
    std::vector<std::shared_ptr<Button>> buttons_;
};

}  // namespace cocoa
