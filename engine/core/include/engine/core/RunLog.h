#pragma once
// The print log of a run: one row per document, and one more per further
// layout of a document, each with its output name and status. The status
// texts come from the deliverable's status table. The window shows the rows;
// the saved log is written from them.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/PrintLogStatus.h"

namespace engine {

struct RunLogRow {
    // The document's file name, on its first row only.
    std::string documentPath;
    std::string layoutName;
    std::string exportFileName;
    std::string renamedName;
    long code = kStatusOk;
    std::string message = "...";
};

class RunLog {
public:
    const std::deque<RunLogRow>& rows() const { return rows_; }
    bool empty() const { return rows_.empty(); }
    std::size_t size() const { return rows_.size(); }
    void clear();

    // A new document's row, named by the path's last component.
    void addDocument(const std::string& path);
    // The layout being output: the document's first layout shares its row,
    // each further layout gets a row of its own.
    void addLayout(const std::string& layoutName);

    // Fields of the last row; nothing happens while the log is empty.
    void setDocumentPath(const std::string& text);
    void setExportFileName(const std::string& text);
    void setRenamedName(const std::string& text);

    // The last row's status by the table (`given` is the caller's text).
    // Answers whether the code asks the run to stop; an empty log takes no
    // status but still answers.
    bool setLastStatus(long code, const std::string& given, bool simulation, const StatusTable& table);
    // The last row's code; ok for an empty log.
    long lastCode() const;
    // Rows whose status is not ok.
    std::size_t failedCount() const;

private:
    RunLogRow* last() { return rows_.empty() ? nullptr : &rows_.back(); }

    // A deque grows without moving its rows, so a run of thousands of
    // documents never holds its log twice while it grows.
    std::deque<RunLogRow> rows_;
    // Layouts of the current document already logged.
    int loggedLayouts_ = 0;
};

}  // namespace engine
