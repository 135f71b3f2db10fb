#pragma once
// The two records through which the host brings an XTension up.
//
// 1. The host calls the XTension's exported `XTActivateCallback` with an
//    ActivateRecord. The XTension asks whether the host accepts it, registers
//    its setup callback and states its priority; it answers 0, or
//    kXTCantLoad to refuse.
// 2. The host calls the registered setup callback with a SetupRecord: the
//    XTension checks the interface version, binds the host's function groups
//    and those of other XTensions, and registers its callbacks. Answering
//    kXTCantLoad unloads it again.
//
// The records are only valid during the call that carries them. Each call
// answers 0 on success.

#include <cstdint>

#include "xdk/Types.h"

namespace xdk {

using GroupID = std::uint32_t;
struct FuncGroupHeader;

// Name of the one symbol the host looks up in an XTension module.
inline constexpr const char* kActivateEntryName = "XTActivateCallback";

struct ActivateRecord {
    std::uint32_t recordSize = sizeof(ActivateRecord);
    void* hostContext = nullptr;  // the host's handle on the XTension being loaded

    bool (*acceptProc)(void* ctx, OSType xtID, std::int32_t value1, std::uint32_t interfaceGeneration,
                       std::uint32_t kitConstant, std::int32_t value2) = nullptr;
    XTError (*registerSetupProc)(void* ctx, XTCallbackProc setup, CBFlags flags, CBPriority priority) = nullptr;
    void (*priorityProc)(void* ctx, CBPriority priority) = nullptr;

    // Does the host accept this XTension? (identifier, values passed unchanged)
    bool acceptXTension(OSType xtID, std::int32_t value1, std::uint32_t interfaceGeneration, std::uint32_t kitConstant,
                        std::int32_t value2) const {
        return acceptProc && acceptProc(hostContext, xtID, value1, interfaceGeneration, kitConstant, value2);
    }
    XTError registerSetupCallback(XTCallbackProc setup, CBFlags flags, CBPriority priority) const {
        return registerSetupProc ? registerSetupProc(hostContext, setup, flags, priority) : kXTErrUnavailable;
    }
    void setPriority(CBPriority priority) const {
        if (priorityProc) priorityProc(hostContext, priority);
    }
};

// The signature of the exported entry point.
using ActivateProc = XTError (*)(ActivateRecord* record);

struct SetupRecord {
    std::uint32_t recordSize = sizeof(SetupRecord);
    void* hostContext = nullptr;
    // The interface the host speaks.
    InterfaceVersion hostVersion;

    XTError (*versionCheckProc)(void* ctx, InterfaceVersion kit) = nullptr;
    XTError (*registerCallbackProc)(void* ctx, CBCode code, XTCallbackProc proc, CBFlags flags, CBPriority priority,
                                    CBRegID* outID) = nullptr;
    XTError (*getFuncGroupProc)(void* ctx, GroupID group, const FuncGroupHeader** outTable) = nullptr;
    XTError (*getXTBaseFuncGroupProc)(void* ctx, OSType xtID, GroupID* outBase) = nullptr;
    XTError (*getXTBaseCBCodeProc)(void* ctx, OSType xtID, CBCode* outBase) = nullptr;

    // 0 when the host speaks the interface the XTension was built against.
    XTError checkVersion(InterfaceVersion kit) const {
        return versionCheckProc ? versionCheckProc(hostContext, kit) : kXTErrUnavailable;
    }
    // Registers a callback; the host returns the registration's id through
    // outID when one is asked for.
    XTError registerCallback(CBCode code, XTCallbackProc proc, CBFlags flags, CBPriority priority,
                             CBRegID* outID = nullptr) const {
        return registerCallbackProc ? registerCallbackProc(hostContext, code, proc, flags, priority, outID)
                                    : kXTErrUnavailable;
    }
    XTError getFuncGroup(GroupID group, const FuncGroupHeader** outTable) const {
        return getFuncGroupProc ? getFuncGroupProc(hostContext, group, outTable) : kXTErrUnavailable;
    }
    // Another XTension's first function-group id and first callback code, by
    // its four-character identifier; kXTErrNotFound when it is not loaded.
    XTError getXTBaseFuncGroup(OSType xtID, GroupID* outBase) const {
        return getXTBaseFuncGroupProc ? getXTBaseFuncGroupProc(hostContext, xtID, outBase) : kXTErrUnavailable;
    }
    XTError getXTBaseCBCode(OSType xtID, CBCode* outBase) const {
        return getXTBaseCBCodeProc ? getXTBaseCBCodeProc(hostContext, xtID, outBase) : kXTErrUnavailable;
    }
};

}  // namespace xdk
