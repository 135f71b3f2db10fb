/*
 * Turns clicks and text into a button's on, off or mixed state: setState holds a given value to
 * what the button allows, and performClick steps the state before it sends the action.
 */
#include "cocoa/Button.h"

#include "foundation/NumberFormat.h"

namespace cocoa {

Button::Button(std::string title, ButtonType type) : type_(type) { setTitle(std::move(title)); }

void Button::setState(ControlStateValue state) {
    if (state == StateMixed && !allowsMixed_) state = StateOn;
    // Any value other than off and mixed counts as on, so 7 is stored as on.
    if (state != StateOff && state != StateMixed) state = StateOn;
    state_ = state;
}

std::string Button::stringValue() const { return foundation::formatInteger(state_); }

void Button::setStringValue(const std::string& value) {
    setState(static_cast<ControlStateValue>(foundation::integerValueOfString(value)));
}

void Button::performClick(Object*) {
    switch (type_) {
        case ButtonType::checkBox:
            if (allowsMixed_)
                state_ = state_ == StateOff ? StateOn : state_ == StateOn ? StateMixed : StateOff;
            else
                state_ = state_ == StateOff ? StateOn : StateOff;
            break;
        case ButtonType::toggle:
            state_ = state_ == StateOff ? StateOn : StateOff;
            break;
        case ButtonType::radio:
            state_ = StateOn;
            break;
        case ButtonType::momentaryPush:
            break;
    }
    // Sent last, so the action reads the new state; a momentary push button sends it with its
    // state unchanged.
    sendAction();
}

}  // namespace cocoa
