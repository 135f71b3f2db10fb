#pragma once
// The preflight of the application's run: checks each document the run
// outputs (when preflighting is on), keeps the preflight log of the last
// run for the output page's table and writes the saved preflight log.
//
// The verdict is left as the engine's other preflight leaves it
// (G_SKIPDOCUMENT, G_STOPPRINTING, G_CONTINUEANYWAY) and answered to the
// run: a skip or a stop, or a pass (also when the user said to continue).
// Main thread only.

#include <functional>
#include <string>

#include "foundation/Value.h"
#include "indesign9/Print.h"

namespace indesign9 {

class RunPreflight {
public:
    // The application's preflight; gone at a process reset.
    static RunPreflight& sharedInstance();

    // Becomes the preflight of the run's documents.
    void attach(Print& print);

    // Checks the batch document of print's run: status "Preflighting..." on
    // its row, the checks the settings ask for, the action for a document
    // that fails. A stop also stops the run; when a check's handler error
    // stopped it, the result carries that error's code and message.
    PreflightResult preflightDocument(Print& print);

    // A run starts: its log begins empty.
    void clear();
    // The rows as the table shows them ("isEmptyLine", "isDocumentLine",
    // "errorMessage").
    const foundation::Array& rows() const { return rows_; }
    // Called when a row was added or the log cleared (the table reloads).
    void setRowsChanged(std::function<void()> rowsChanged) { rowsChanged_ = std::move(rowsChanged); }

    // The saved preflight log; `date` as the log shows it ("" for the
    // profile's unknown date), or the date now.
    std::string savedLogText(const std::string& date) const;
    std::string savedLogText() const;
    // Writes the saved log atomically; false when it could not be written.
    bool saveLog(const std::string& path) const;

private:
    foundation::Array rows_;
    std::function<void()> rowsChanged_;
};

}  // namespace indesign9
