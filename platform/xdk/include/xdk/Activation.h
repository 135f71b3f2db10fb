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
// XTensions of the older interface (hosts 9 and 8) also register a hooks
// callback at activation. The host calls it with a HooksRecord between
// activation and setup, and hands out there the callback codes of the
// XTension's dialogs. Their setup initialises the record through the kit
// (initKit) instead of the version check.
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
    // The XTension's index among the loaded ones and its resource number.
    std::int16_t xtIndex = 0;
    std::int16_t resNumber = 0;

    bool (*acceptProc)(void* ctx, OSType xtID, std::int32_t value1, std::uint32_t interfaceGeneration,
                       std::uint32_t kitConstant, std::int32_t value2) = nullptr;
    XTError (*registerSetupProc)(void* ctx, XTCallbackProc setup, CBFlags flags, CBPriority priority) = nullptr;
    void (*priorityProc)(void* ctx, CBPriority priority) = nullptr;
    XTError (*registerHooksProc)(void* ctx, XTCallbackProc hooks, CBFlags flags, CBPriority priority) = nullptr;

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
    // The older interface's hooks callback, called with a HooksRecord.
    XTError registerHooksCallback(XTCallbackProc hooks, CBFlags flags, CBPriority priority) const {
        return registerHooksProc ? registerHooksProc(hostContext, hooks, flags, priority) : kXTErrUnavailable;
    }
};

// Handed to the hooks callback: the host gives out callback codes for the
// XTension's dialogs (each a code its dialog procedure is registered under).
// A host that has no more codes answers an error and no code.
struct HooksRecord {
    std::uint32_t recordSize = sizeof(HooksRecord);
    void* hostContext = nullptr;
    XTError (*newDialogCodeProc)(void* ctx, CBCode* outCode) = nullptr;

    XTError newDialogCode(CBCode* outCode) const {
        return newDialogCodeProc ? newDialogCodeProc(hostContext, outCode) : kXTErrUnavailable;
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
    // The older interface's kit initialisation (hosts 9 and 8).
    XTError (*initKitProc)(void* ctx, std::uint32_t kitVersion, std::uint32_t sizeCheck, std::uint16_t level) = nullptr;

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
    // Initialises the record for the older interface: 0 when the host speaks
    // the kit version, its setup record has the size the kit checks and the
    // host offers at least the kit's level.
    XTError initKit(std::uint32_t kitVersion, std::uint32_t sizeCheck, std::uint16_t level) const {
        return initKitProc ? initKitProc(hostContext, kitVersion, sizeCheck, level) : kXTErrUnavailable;
    }
};

}  // namespace xdk
