/*
 * Collects preflight problems as display rows and turns such rows into the text of a saved log. A
 * unit starts with beginUnit, which only stores the heading; the first add after it writes that
 * heading, so a unit without problems leaves no rows. The saved text is built from the same three
 * keys that preflightRow sets.
 */
#include "engine/core/PreflightLog.h"

#include "foundation/TextFormat.h"

namespace engine {

namespace {

const char* const kProblemRow = "  %@%@";

foundation::Value preflightRow(bool emptyLine, bool documentLine, const std::string& message) {
    foundation::Dictionary row;
    row["isEmptyLine"] = emptyLine;
    row["isDocumentLine"] = documentLine;
    row["errorMessage"] = message;
    return foundation::Value(std::move(row));
}

// A row that lacks the key counts as false.
bool flag(const foundation::Value& row, const char* key) {
    const foundation::Value* value = row.find(key);
    return value && value->boolValue();
}

}  // namespace

void PreflightLog::beginUnit(std::string heading) {
    heading_ = std::move(heading);
    headingWritten_ = false;
    problems_ = 0;
}

void PreflightLog::add(const PreflightEntry& entry) {
    ++problems_;
    if (!headingWritten_) {
        // The blank row parts this unit from the one before, so the very first heading gets none.
        if (!rows_.empty()) rows_.push_back(preflightRow(true, false, ""));
        rows_.push_back(preflightRow(false, true, heading_));
        headingWritten_ = true;
    }
    rows_.push_back(preflightRow(false, false, foundation::formatText(kProblemRow, {entry.label, entry.detail})));
}

std::string savedPreflightLogText(const foundation::Array& rows, const PreflightLogTexts& texts,
                                  const std::string& hostName, const std::string& date) {
    std::string text =
        foundation::formatText(texts.savedLogHeader, {hostName}) + foundation::formatText(texts.dateLine, {date});
    for (const foundation::Value& row : rows) {
        if (flag(row, "isEmptyLine")) continue;
        const foundation::Value* message = row.find("errorMessage");
        const std::string shown = message ? message->stringValue() : std::string();
        // Headings stand between blank lines; lines end in a carriage return alone.
        text += foundation::formatText(flag(row, "isDocumentLine") ? "\r\r**%@\r\r" : "%@\r", {shown});
    }
    return text;
}

}  // namespace engine
