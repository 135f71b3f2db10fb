#pragma once
// Buttons: push buttons, check boxes (on, off, mixed) and radio buttons.

#include <memory>
#include <string>

#include "cocoa/Control.h"
#include "cocoa/Image.h"

namespace cocoa {

enum class ButtonType { momentaryPush, toggle, checkBox, radio };

class Button : public Control {
public:
    Button() = default;
    explicit Button(std::string title, ButtonType type = ButtonType::momentaryPush);

    ButtonType buttonType() const { return type_; }
    void setButtonType(ButtonType type) { type_ = type; }

    ControlStateValue state() const { return state_; }
    // A mixed state is kept only when the button allows it (else it reads on).
    void setState(ControlStateValue state);
    bool allowsMixedState() const { return allowsMixed_; }
    void setAllowsMixedState(bool allows) { allowsMixed_ = allows; }

    // The state as text ("1", "0", "-1"), like the platform's value.
    std::string stringValue() const override;
    void setStringValue(const std::string& value) override;

    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image) { image_ = std::move(image); }
    const std::string& alternateTitle() const { return alternateTitle_; }
    void setAlternateTitle(std::string title) { alternateTitle_ = std::move(title); }

    // Key equivalent (one UTF-16 character, or empty) and modifier mask.
    const std::u16string& keyEquivalent() const { return keyEquivalent_; }
    void setKeyEquivalent(std::u16string key) { keyEquivalent_ = std::move(key); }
    ModifierFlags keyEquivalentModifierMask() const { return keyMask_; }
    void setKeyEquivalentModifierMask(ModifierFlags mask) { keyMask_ = mask; }

    // What a click does: a check box advances its state (off -> on -> off,
    // or off -> on -> mixed -> off with mixed allowed), a radio button turns
    // on, a toggle flips; then the action is sent. Enabled state is the
    // caller's business (the scripted user checks it).
    void performClick(Object* sender = nullptr);

private:
    ButtonType type_ = ButtonType::momentaryPush;
    ControlStateValue state_ = StateOff;
    bool allowsMixed_ = false;
    std::shared_ptr<Image> image_;
    std::string alternateTitle_;
    std::u16string keyEquivalent_;
    ModifierFlags keyMask_ = 0;
};

}  // namespace cocoa
