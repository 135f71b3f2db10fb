/*
 * Keeps the rows of a print run, where each later call fills in the row added last. A document
 * starts a row, its first layout shares that row and further layouts get rows of their own.
 * Without a row the setters change nothing.
 */
#include "engine/core/RunLog.h"

#include <utility>

#include "foundation/FileIO.h"
#include "foundation/Path.h"

namespace engine {

void RunLog::clear() {
    rows_.clear();
    loggedLayouts_ = 0;
}

void RunLog::addDocument(const std::string& path) {
    loggedLayouts_ = 0;
    rows_.emplace_back().documentPath = foundation::lastPathComponent(path);
}

void RunLog::addLayout(const std::string& layoutName) {
    if (loggedLayouts_ > 0) {
        // Saved first, because addDocument sets the count back to 0. The new row has an empty
        // document path.
        const int logged = loggedLayouts_;
        addDocument("");
        loggedLayouts_ = logged + 1;
    } else {
        loggedLayouts_ = 1;
    }
    if (RunLogRow* row = last()) row->layoutName = layoutName;
}

void RunLog::setDocumentPath(const std::string& text) {
    if (RunLogRow* row = last()) row->documentPath = text;
}

void RunLog::setExportFileName(const std::string& text) {
    if (RunLogRow* row = last()) row->exportFileName = text;
}

void RunLog::setRenamedName(const std::string& text) {
    if (RunLogRow* row = last()) row->renamedName = text;
}

bool RunLog::setLastStatus(long code, const std::string& given, bool simulation, const StatusTable& table) {
    RunLogRow* row = last();
    // The last row's message is read in place, not copied for the call.
    static const std::string kNoMessage;
    // Needs the row's old code and message, since some texts extend the previous one, so the row
    // is overwritten only afterwards.
    StatusText status =
        statusTextForCode(code, given, simulation, row ? row->message : kNoMessage, row ? row->code : kStatusOk, table);
    if (row) {
        row->code = code;
        row->message = std::move(status.text);
    }
    return status.setsCancel;
}

long RunLog::lastCode() const { return rows_.empty() ? kStatusOk : rows_.back().code; }

std::size_t RunLog::failedCount() const {
    std::size_t failed = 0;
    for (const RunLogRow& row : rows_)
        if (row.code != kStatusOk) ++failed;
    return failed;
}

}  // namespace engine
