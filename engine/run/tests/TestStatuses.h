/*
 * Provides the status codes under one namespace and a table that ties each code to its text, icon
 * and role. The engine looks to the table for the status to set, while tests name the same codes
 * as status::..., so both sides have to agree. The engine's own codes are pulled in, and the ones
 * declared here are added beside them.
 */
#pragma once
// A status table for the run's tests: every role the run and its document
// opening set, numbered as the XTension numbers them, so the tests read the
// codes a user would meet.

#include "engine/core/PrintLogStatus.h"

namespace enginetest {

namespace status {
using namespace engine::status;
// These codes get their meaning from their rows in testStatusTable(); a new code needs a row with
// its role there as well.
inline constexpr long notHostDocument = 12;
inline constexpr long library = 13;
inline constexpr long book = 14;
inline constexpr long runStopped = 17;
}  // namespace status

inline const engine::StatusTable& testStatusTable() {
    // Built on the first call and shared from then on. It is const, so a test that needs further
    // rows has to extend a copy.
    static const engine::StatusTable table = [] {
        using engine::StatusIcon;
        using Kind = engine::StatusTextKind;
        using Role = engine::StatusRole;
        engine::StatusTable t;
        t.numberedFormat = "%@ (%li)";
        // Each row holds code, kind of text, text, icon and role, in that order. No role appears
        // twice, so a role leads to a single code.
        t.rows = {
            {status::userCanceled, Kind::cancels, "", StatusIcon::exclamation, Role::userCanceled},
            {status::ok, Kind::fixed, "OK", StatusIcon::completed, Role::ok},
            {status::opening, Kind::fixed, "Opening...", StatusIcon::none, Role::opening},
            {status::failed, Kind::withGiven, "Failed: %@", StatusIcon::exclamation, Role::failed},
            {status::fileKept, Kind::fixed, "Kept.", StatusIcon::exclamation, Role::fileKept},
            {status::skippedByPreflight, Kind::fixed, "Skipped.", StatusIcon::exclamation, Role::skippedByPreflight},
            {status::stopped, Kind::fixed, "Printing stopped.", StatusIcon::warning, Role::stopped},
            {status::openFailed, Kind::fixed, "Failed to open.", StatusIcon::exclamation, Role::openFailed},
            {status::notHostDocument, Kind::fixed, "Not a document.", StatusIcon::exclamation, Role::notHostDocument},
            {status::library, Kind::fixed, "A library.", StatusIcon::exclamation, Role::library},
            {status::book, Kind::fixed, "A book.", StatusIcon::exclamation, Role::book},
            {status::runStopped, Kind::extendsLastRow, "%@. Printing stopped.", StatusIcon::warning, Role::runStopped},
        };
        return t;
    }();
    return table;
}

}  // namespace enginetest
