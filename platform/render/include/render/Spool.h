#pragma once
// The spool of a simulated printer: a folder in which each print job is a
// pair of files named by its creation order n (1, 2, 3, ...):
//   "<n>.ps"    the job's sheets as PostScript (see Output.h);
//   "<n>.json"  the job record, written after the PostScript is complete:
//     { "sequence": n, "jobName": "...", "pages": ["1", "2"], "plates": ["", ""],
//       "copies": 1, "outputStyle": "...", "printerName": "...", "file": "<n>.ps",
//       "negative": false, "flipHorizontal": false, "flipVertical": false, "scale": 1.0 }
// File names never come from the job name, which is user text.

#include "render/Page.h"

#include <cstdint>
#include <string>
#include <vector>

namespace render {

struct SpoolRecord {
    // Given by the caller.
    std::string jobName;
    int copies = 1;           // clamped to 1..32767
    std::string outputStyle;  // empty: the JobInfo's output style
    std::string printerName;

    // Filled in by spoolPrintJob and by readSpool.
    std::int64_t sequence = 0;            // creation order n
    std::vector<std::string> pageNames;   // one per sheet, in output order
    std::vector<std::string> plateNames;  // beside pageNames; "" for composite
    std::string file;                     // "<n>.ps"
    bool negative = false;
    bool flipHorizontal = false;
    bool flipVertical = false;
    double scale = 1.0;
};

// The spool folder of a printer of either simulated host:
// "$HOME/Library/Printers/<name>/Spool", with "/", ":" and NUL in the name
// written as "_" (and a name "." or ".." as "_"), so it stays one folder.
std::string printerSpoolFolder(const std::string& printerName);

// Adds a job to the spool folder (which must exist) under the next free
// sequence number. The PostScript title is job.title, or the record's job
// name when that is empty. On success *writtenPath (when given) is the
// path of "<n>.ps". On failure nothing is left in the folder.
bool spoolPrintJob(const std::string& spoolFolder, const SpoolRecord& record, const JobInfo& job,
                   const std::vector<Page>& pages, std::string* error, std::string* writtenPath);

// The folder's job records in creation order. A missing folder reads as
// empty; a record that cannot be parsed is skipped, and a field of the
// wrong kind reads as its default.
std::vector<SpoolRecord> readSpool(const std::string& spoolFolder);

}  // namespace render
