// The callback tables: every interface version an XTension asks for has one,
// and within a table a code names one role only.

#include <gtest/gtest.h>

#include <set>

#include "xdk/CallbackCodes.h"

namespace {

// Looks up each interface version and walks the roles of its table, checking that code and role
// lead back to each other. The last case is an unknown version, which has to answer nullptr.
TEST(CallbackCodes, EachInterfaceHasItsTableAndNoCodeMeansTwoRoles) {
    const struct {
        std::uint32_t interfaceVersion;
        const xdk::InterfaceCallbackCodes* table;
        xdk::CBCode registrationText;
    } cases[] = {
        {xdk::kXTKitConstant, &xdk::kCallbackCodesSince8, 92},
        {xdk::kXTInterface9, &xdk::kCallbackCodesSince8, 92},
        {xdk::kXTInterface8, &xdk::kCallbackCodesSince8, 92},
        {xdk::kXTInterface7, &xdk::kCallbackCodesQuarkXPress7, 92},
        {xdk::kXTInterface6, &xdk::kCallbackCodesQuarkXPress6, 130},
        {0x12345678, nullptr, 0},
    };
    for (const auto& c : cases) {
        const xdk::InterfaceCallbackCodes* table = xdk::callbackCodesOfInterface(c.interfaceVersion);
        // Compares addresses, so versions sharing a table must get the very same object. A
        // mismatch ends the test before the table is used.
        ASSERT_EQ(table, c.table) << std::hex << c.interfaceVersion;
        if (table == nullptr) continue;
        EXPECT_EQ(table->code(xdk::CallbackRole::registrationText), c.registrationText);
        std::set<xdk::CBCode> seen;
        for (std::size_t i = 0; i < xdk::kCallbackRoleCount; ++i) {
            const auto role = static_cast<xdk::CallbackRole>(i);
            const xdk::CBCode code = table->code(role);
            // Code 0 marks a role the host does not offer. Several roles may have it, so it is
            // kept out of the duplicate check.
            if (code == 0) {
                EXPECT_FALSE(table->offers(role));
                continue;
            }
            // The insertion fails when an earlier role already had this code.
            EXPECT_TRUE(seen.insert(code).second) << table->hosts << " gives " << code << " twice";
            EXPECT_EQ(table->role(code), role) << table->hosts << " " << code;
        }
        EXPECT_EQ(table->role(0), std::nullopt);
    }
}

TEST(CallbackCodes, TheOlderHostsLackTheNewerCallbacks) {
    EXPECT_FALSE(xdk::kCallbackCodesQuarkXPress6.offers(xdk::CallbackRole::glyphCollection));
    EXPECT_FALSE(xdk::kCallbackCodesQuarkXPress7.offers(xdk::CallbackRole::pageInfo));
    EXPECT_EQ(xdk::kCallbackCodesSince8.role(xdk::cbcode::kPageInfo), xdk::CallbackRole::pageInfo);
    // Here registration text has code 130, so 92, its code in the later tables, must not resolve
    // to a role.
    EXPECT_EQ(xdk::kCallbackCodesQuarkXPress6.role(92), std::nullopt);
}

}  // namespace
