#pragma once
// What every panel does with its check boxes and pop-up menus: show a
// setting in the control and store the control's value back. A control
// the interface file did not connect (nullptr) is left alone.

#include <string>

#include "cocoa/Button.h"
#include "cocoa/PopUpButton.h"
#include "engine/core/LotvaneGlobals.h"
#include "foundation/Value.h"

namespace engine {

inline bool isOn(const cocoa::Button* box) { return box != nullptr && box->state() == cocoa::StateOn; }

inline void setBox(cocoa::Button* box, bool on) {
    if (box != nullptr) box->setState(on ? cocoa::StateOn : cocoa::StateOff);
}

inline void showBoxSetting(cocoa::Button* box, const std::string& key) { setBox(box, GlobalsAccess::boolGlobal(key)); }

inline void showPopUpSetting(cocoa::PopUpButton* popUp, const std::string& key) {
    if (popUp != nullptr) popUp->selectItemAtIndex(static_cast<long>(GlobalsAccess::intGlobal(key)));
}

inline void storeBoxSetting(const cocoa::Button* box, const std::string& key) {
    if (box != nullptr) GlobalsAccess().setGlobal(foundation::Value(isOn(box)), key);
}

inline void storePopUpSetting(const cocoa::PopUpButton* popUp, const std::string& key) {
    if (popUp != nullptr) GlobalsAccess().setGlobal(foundation::Value(popUp->indexOfSelectedItem()), key);
}

}  // namespace engine
