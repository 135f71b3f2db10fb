#pragma once
// Basic types of the XTension interface: four-character identifiers, error
// answers, callback codes, registration flags and priorities, interface
// versions and 16.16 fixed-point numbers. Everything an XTension and the host
// exchange is built from these.

#include <cstdint>

#include "foundation/Fixed.h"
#include "foundation/FourCharCode.h"

namespace xdk {

// Four-character identifier, first character in the most significant byte
// (foundation::fourCC("KVQT") == 0x4B565154).
using OSType = foundation::FourCharCode;
using foundation::fourCC;

// Answer of every interface call and callback: 0 is success.
using XTError = std::int32_t;
inline constexpr XTError kNoErr = 0;
// The answer by which an XTension refuses to be loaded (activation or setup).
inline constexpr XTError kXTCantLoad = 0x51000401;
// Host answers to calls it cannot serve.
inline constexpr XTError kXTErrBadParameter = -50;
inline constexpr XTError kXTErrNotFound = -43;
inline constexpr XTError kXTErrVersion = -1302;
inline constexpr XTError kXTErrUnavailable = -1303;
inline constexpr XTError kXTErrNotSupported = -4;
// The user cancelled a panel the host showed.
inline constexpr XTError kXTErrUserCanceled = -128;

// Callback codes. The host calls each registered, active callback of a code
// with the parameter record of that code (see CallbackRecords.h).
using CBCode = std::int32_t;
namespace cbcode {
inline constexpr CBCode kDeactivate = 4;
inline constexpr CBCode kLanguage = 5;
inline constexpr CBCode kAddMenus = 6;
inline constexpr CBCode kUpdateMenus = 7;
inline constexpr CBCode kSetPlate = 48;
inline constexpr CBCode kMenuCommand = 618;  // an XTension's menu item was chosen
inline constexpr CBCode kRegistrationText = 92;
inline constexpr CBCode kPrintJobName = 653;
inline constexpr CBCode kPrintJobInfo = 681;
inline constexpr CBCode kPageInfo = 683;
inline constexpr CBCode kGlyphCollection = 810;
}  // namespace cbcode

// Registration flags. 0 keeps a registration but the host does not call it.
using CBFlags = std::uint32_t;
inline constexpr CBFlags kCBInactive = 0;
inline constexpr CBFlags kCBSetupFlags = 1;  // setup, deactivate, language, add menus
inline constexpr CBFlags kCBActive = 7;

// Callbacks of one code are called in ascending priority, then in the order
// they were registered.
using CBPriority = std::int32_t;
inline constexpr CBPriority kPriorityNormal = 200;
inline constexpr CBPriority kPriorityLate = 500;

// Id the host gives a callback registration; used to switch it later.
using CBRegID = std::uint16_t;

// A callback: the parameter is the code's record; answers 0.
using XTCallbackProc = XTError (*)(void* cbParam);

// 16.16 fixed point, as every measurement and scale of the host.
using foundation::Fixed;
using foundation::FixedToFloat64;
using foundation::Float64ToFixed;
using foundation::kFixedOne;

// The interface version a host offers and an XTension is built against.
struct InterfaceVersion {
    std::uint16_t major = 0;
    std::uint16_t revision = 0;
    Fixed kitVersion = 0;

    constexpr bool operator==(const InterfaceVersion&) const = default;
};

// Interface version numbers of the kits. The 2015/2016 hosts speak the first,
// QuarkXPress 10 the second.
inline constexpr InterfaceVersion kKitVersion2015{5, 193, 19 * kFixedOne + kFixedOne / 4};           // 19.25
inline constexpr InterfaceVersion kKitVersion10{5, 623, 7 * kFixedOne + 13 * (kFixedOne / 32)};  // 7.40625

// Interface generation asked for at activation, and the kit constant that
// goes with it; the host only checks the generation.
inline constexpr std::uint32_t kXTInterfaceGeneration = 5;
inline constexpr std::uint32_t kXTKitConstant = 0x419A0014;

// The older interface (QuarkXPress 9 and 8): the interface versions an
// XTension asks acceptance for, and the kit versions its setup record is
// initialised for, with the record size the kit checks and its level.
inline constexpr std::uint32_t kXTInterface9 = 0x40E70014;
inline constexpr std::uint32_t kXTInterface8 = 0x40C70014;
inline constexpr std::uint32_t kXTSetupKit9 = 0x40E70000;
inline constexpr std::uint32_t kXTSetupKit8 = 0x40C70000;
inline constexpr std::uint32_t kXTSetupKitRecordSize = 352;
inline constexpr std::uint16_t kXTSetupKitLevel = 5;
// Their hosts' interface versions, as the newer version check sees them.
inline constexpr InterfaceVersion kKitVersion9{4, 0xE7, 9 * kFixedOne};
inline constexpr InterfaceVersion kKitVersion8{4, 0xC7, 8 * kFixedOne};

// Host interface languages (values of the language callback and of the
// application group's language call).
using LanguageID = std::uint16_t;
inline constexpr LanguageID kLanguageEnglish = 0;

}  // namespace xdk
