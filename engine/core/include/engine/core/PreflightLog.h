#pragma once
// The preflight log: rows the output page's table shows and the saved log
// is written from. A unit (a layout, a document) gets a heading row before
// its first problem, and units are set apart by an empty row.
//
// A row is a dictionary: "isEmptyLine", "isDocumentLine" (a heading) and
// "errorMessage" (the text shown).

#include <cstdint>
#include <string>

#include "engine/core/PreflightRules.h"
#include "foundation/Value.h"

namespace engine {

class PreflightLog {
public:
    // Writes into rows, which outlive the log and may already hold earlier
    // units.
    explicit PreflightLog(foundation::Array& rows) : rows_(rows) {}

    // Starts a unit; its heading row is written with its first problem, so
    // a unit without problems leaves no row.
    void beginUnit(std::string heading);
    // Records one problem of the current unit ("  " + label + detail).
    void add(const PreflightEntry& entry);
    // Problems recorded since the unit began.
    std::int32_t problems() const { return problems_; }

private:
    foundation::Array& rows_;
    std::string heading_;
    bool headingWritten_ = true;
    std::int32_t problems_ = 0;
};

// The saved log's own texts, as each deliverable spells them. "%@" stands
// for the part named beside each.
struct PreflightLogTexts {
    std::string savedLogHeader;  // the host's name
    std::string dateLine;        // the date
};

// The saved preflight log: the header naming the host the product runs in,
// the date line, then the rows (empty-line rows left out; a heading row set
// apart as "\r\r**heading\r\r"). Lines end in CR.
std::string savedPreflightLogText(const foundation::Array& rows, const PreflightLogTexts& texts,
                                  const std::string& hostName, const std::string& date);

}  // namespace engine
