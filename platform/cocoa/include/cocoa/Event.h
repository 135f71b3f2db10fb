#pragma once
// Events waiting in the application's queue. The scripted user posts key
// presses the menus and windows do not take (Command-period among them);
// the product polls the queue between steps of long work.

#include <string>

#include "cocoa/Types.h"

namespace cocoa {

enum class EventType { keyDown, keyUp, flagsChanged, mouseDown, applicationDefined };

struct Event {
    EventType type = EventType::keyDown;
    // The characters of a key event.
    std::u16string characters;
    ModifierFlags modifierFlags = 0;
    long data = 0;

    static Event keyDown(char16_t character, ModifierFlags modifiers) {
        return Event{EventType::keyDown, std::u16string(1, character), modifiers, 0};
    }
    // Command-period or Escape: the user's cancel key combination.
    bool isUserCancel() const;
};

}  // namespace cocoa
