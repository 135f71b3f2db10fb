#pragma once
// The callback codes of each interface version, in one table. The hosts call
// the same kinds of callback under different numbers: QuarkXPress 8 and every
// later host use the numbers of `cbcode` (Types.h); QuarkXPress 7 and 6 use
// older ones for the print-job callbacks and lack some altogether. An
// XTension names what it registers or switches by role and takes the number
// from the table of the interface it was accepted for.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "xdk/Types.h"

namespace xdk {

// What a callback is for, whatever its number.
enum class CallbackRole : std::uint8_t {
    deactivate,
    language,
    addMenus,
    menuCommand,
    setPlate,
    registrationText,
    printJobName,
    printJobInfo,
    pageInfo,
    glyphCollection,
    idle,
    abortPrint,
    printJobStart,
    printJobEnd,
    pageRangeCheck,
    printDialogTab,
    preferencesTab,
    outputStyleApply,
    outputDialogEnd,
};
inline constexpr std::size_t kCallbackRoleCount = static_cast<std::size_t>(CallbackRole::outputDialogEnd) + 1;

// The callback codes of one interface version; 0 where the interface has no
// such callback.
struct InterfaceCallbackCodes {
    std::string_view hosts;  // the hosts that speak it, for messages and tests
    std::array<CBCode, kCallbackRoleCount> codes{};

    constexpr CBCode code(CallbackRole role) const { return codes[static_cast<std::size_t>(role)]; }
    constexpr bool offers(CallbackRole role) const { return code(role) != 0; }
    // The role of a code; nothing for a code the interface does not define
    // (a dialog code the host handed out, or a number of another version).
    constexpr std::optional<CallbackRole> role(CBCode code) const {
        if (code == 0) return std::nullopt;
        for (std::size_t i = 0; i < codes.size(); ++i)
            if (codes[i] == code) return static_cast<CallbackRole>(i);
        return std::nullopt;
    }
};

namespace detail {
struct RoleCode {
    CallbackRole role;
    CBCode code;
};
template <std::size_t N>
constexpr InterfaceCallbackCodes makeCallbackCodes(std::string_view hosts, const RoleCode (&rows)[N]) {
    InterfaceCallbackCodes table{hosts, {}};
    for (const RoleCode& row : rows) table.codes[static_cast<std::size_t>(row.role)] = row.code;
    return table;
}
}  // namespace detail

// QuarkXPress 8, 9, 10, 2015 and 2016.
inline constexpr InterfaceCallbackCodes kCallbackCodesSince8 =
    detail::makeCallbackCodes("QuarkXPress 8 to 2016", {
                                                           {CallbackRole::deactivate, cbcode::kDeactivate},
                                                           {CallbackRole::language, cbcode::kLanguage},
                                                           {CallbackRole::addMenus, cbcode::kAddMenus},
                                                           {CallbackRole::menuCommand, cbcode::kMenuCommand},
                                                           {CallbackRole::setPlate, cbcode::kSetPlate},
                                                           {CallbackRole::registrationText, cbcode::kRegistrationText},
                                                           {CallbackRole::printJobName, cbcode::kPrintJobName},
                                                           {CallbackRole::printJobInfo, cbcode::kPrintJobInfo},
                                                           {CallbackRole::pageInfo, cbcode::kPageInfo},
                                                           {CallbackRole::glyphCollection, cbcode::kGlyphCollection},
                                                       });

// QuarkXPress 7: the print-job road of the host's Print dialog.
inline constexpr InterfaceCallbackCodes kCallbackCodesQuarkXPress7 =
    detail::makeCallbackCodes("QuarkXPress 7", {
                                                   {CallbackRole::deactivate, 4},
                                                   {CallbackRole::language, 5},
                                                   {CallbackRole::idle, 10},
                                                   {CallbackRole::registrationText, 92},
                                                   {CallbackRole::abortPrint, 93},
                                                   {CallbackRole::printDialogTab, 164},
                                                   {CallbackRole::printJobEnd, 283},
                                                   {CallbackRole::pageRangeCheck, 284},
                                                   {CallbackRole::menuCommand, 618},
                                                   {CallbackRole::printJobName, 653},
                                                   {CallbackRole::printJobInfo, 681},
                                                   {CallbackRole::outputStyleApply, 765},
                                                   {CallbackRole::outputDialogEnd, 771},
                                                   {CallbackRole::glyphCollection, 810},
                                               });

// QuarkXPress 6.0 and 6.5.
inline constexpr InterfaceCallbackCodes kCallbackCodesQuarkXPress6 =
    detail::makeCallbackCodes("QuarkXPress 6", {
                                                   {CallbackRole::deactivate, 4},
                                                   {CallbackRole::language, 6},
                                                   {CallbackRole::idle, 10},
                                                   {CallbackRole::registrationText, 130},
                                                   {CallbackRole::abortPrint, 133},
                                                   {CallbackRole::printDialogTab, 234},
                                                   {CallbackRole::preferencesTab, 386},
                                                   {CallbackRole::printJobStart, 389},
                                                   {CallbackRole::printJobEnd, 390},
                                                   {CallbackRole::pageRangeCheck, 391},
                                                   {CallbackRole::menuCommand, 618},
                                               });

// The interface versions an XTension asks acceptance for.
inline constexpr std::uint32_t kXTInterface7 = 0x40A50014;
inline constexpr std::uint32_t kXTInterface6 = 0x40530014;

// The table of the interface version an XTension asked acceptance for
// (kXTKitConstant, kXTInterface9, ...); nothing for a version no host speaks.
constexpr const InterfaceCallbackCodes* callbackCodesOfInterface(std::uint32_t interfaceVersion) {
    switch (interfaceVersion) {
        case kXTKitConstant:
        case kXTInterface9:
        case kXTInterface8: return &kCallbackCodesSince8;
        case kXTInterface7: return &kCallbackCodesQuarkXPress7;
        case kXTInterface6: return &kCallbackCodesQuarkXPress6;
        default: return nullptr;
    }
}

}  // namespace xdk
