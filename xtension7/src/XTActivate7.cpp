// The XTension's entry point: the one symbol the module exports.

#include "xdk/Activation.h"
#include "xtension7/XTSetup.h"

extern "C" __attribute__((visibility("default"))) xdk::XTError XTActivateCallback(xdk::ActivateRecord* record) {
    return xtension7::XTActivate(record);
}
