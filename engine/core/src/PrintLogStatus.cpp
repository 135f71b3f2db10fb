#include "engine/core/PrintLogStatus.h"

#include <cstdint>
#include <stdexcept>

#include "foundation/TextFormat.h"

namespace engine {

const StatusRow* StatusTable::find(long code) const {
    for (const StatusRow& row : rows)
        if (row.code == code) return &row;
    return nullptr;
}

const StatusRow* StatusTable::find(StatusRole role) const {
    for (const StatusRow& row : rows)
        if (row.role == role) return &row;
    return nullptr;
}

long StatusTable::code(StatusRole role) const {
    const StatusRow* row = role == StatusRole::none ? nullptr : find(role);
    if (row == nullptr)
        throw std::logic_error("the status table has no row for status role " + std::to_string(static_cast<int>(role)));
    return row->code;
}

namespace {

// The row's text with its one placeholder filled; a text without a
// placeholder reads as it is (most rows have none).
std::string withArgument(const std::string& text, const std::string& argument) {
    if (text.find('%') == std::string::npos) return text;
    return foundation::formatText(text, {argument});
}

}  // namespace

StatusText statusTextForCode(long code, const std::string& given, bool simulation, const std::string& lastText,
                             long lastCode, const StatusTable& table) {
    const StatusRow* row = table.find(code);
    if (row == nullptr) {
        const long shown = table.counters32Bit ? static_cast<long>(static_cast<std::int32_t>(code)) : code;
        return {foundation::formatText(table.numberedFormat, {given, std::to_string(shown)})};
    }
    switch (row->kind) {
        case StatusTextKind::fixed: return {withArgument(row->text, table.hostName)};
        case StatusTextKind::given: return {given};
        case StatusTextKind::withGiven: return {withArgument(row->text, given)};
        case StatusTextKind::hiddenInSimulation: return {simulation ? std::string() : row->text};
        case StatusTextKind::extendsLastRow: {
            // A row that already says the run stopped is not told twice.
            const StatusRow* stopped = table.find(StatusRole::stopped);
            if (stopped != nullptr && lastCode == stopped->code) return {lastText};
            // A row with no text yet (work in progress hidden in a simulation,
            // a cancel) would read ". Printing stopped.": it gets the stopped
            // text alone.
            if (lastText.empty() && stopped != nullptr) return {withArgument(stopped->text, table.hostName)};
            return {withArgument(row->text, lastText)};
        }
        case StatusTextKind::cancels: return {"", true};
        case StatusTextKind::fixedCancels: return {withArgument(row->text, table.hostName), true};
    }
    return {};
}

StatusIcon statusIcon(long code, const StatusTable& table) {
    const StatusRow* row = table.find(code);
    return row ? row->icon : StatusIcon::exclamation;
}

}  // namespace engine
