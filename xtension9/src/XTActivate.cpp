// The XTension's entry point: the one symbol the module exports.

#include <memory>

#include "xdk/Activation.h"
#include "xtension9/Generation.h"
#include "xtension9/MainXT.h"

extern "C" __attribute__((visibility("default"))) xdk::XTError XTActivateCallback(xdk::ActivateRecord* record) {
    using xtension9::MainXT;
    using xtension9::xtInit;
    if (record == nullptr) return xdk::kXTCantLoad;
    if (!record->acceptXTension(xtension9::kLotvaneXTID, 0, xdk::kXTInterfaceGeneration, xdk::kXTKitConstant, 0))
        return xdk::kXTCantLoad;
    xtInit = std::make_unique<MainXT>(record);
    if (xtInit->GetInitOK()) return xdk::kNoErr;
    // Refused: nothing of the XTension stays behind.
    xtInit.reset();
    return xdk::kXTCantLoad;
}
