#pragma once
// A small XTension linked into the host tests. It does through the records
// and groups what a real XTension does, and keeps what it saw so tests can
// check the host's side.

#include <memory>
#include <string>
#include <vector>

#include "xdk/Activation.h"
#include "xdk/FuncGroups.h"
#include "xdk/QXPXTCallback.h"

namespace probe {

inline constexpr xdk::OSType kProbeID = xdk::fourCC("PRBE");

struct State {
    // How the probe behaves.
    bool refuseAtActivation = false;
    xdk::XTError setupAnswer = xdk::kNoErr;
    xdk::InterfaceVersion kit = xdk::kKitVersion2015;
    bool addMenuItem = true;

    // What it saw.
    xdk::XTError versionCheck = -1;
    bool groupsBound = false;
    std::string tableText;  // "Greeting" from its Master.strings
    xdk::LanguageID language = 0xFFFF;
    std::vector<xdk::CBCode> calls;
    std::vector<xdk::CBRegID> ids;  // of 681, 653, 92, 810, in that order
    std::uint16_t lastPageSequence = 0;
    bool deactivated = false;
    std::shared_ptr<xdk::QXPXTCallbackRegistration> addMenus;
    const xdk::XTXTensionGroup* xtension = nullptr;
};

State& state();
void resetState();

xdk::XTError XTActivateCallback(xdk::ActivateRecord* record);

}  // namespace probe
