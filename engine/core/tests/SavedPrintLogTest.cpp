// The saved print log's text over rows, in a deliverable's texts.

#include "engine/core/SavedPrintLog.h"

#include <gtest/gtest.h>

namespace {

// Each text has its own letter, so an expected string shows which lines were written and in what
// order. The carriage returns come from these texts alone.
engine::PrintRunProfile texts() {
    engine::PrintRunProfile p;
    p.savedLogHeader = "H\r";
    p.savedLogDate = "D %@\r";
    p.savedLogBatchFile = "B %@\r";
    p.savedLogLayout = "L %@\r";
    p.savedLogHasRenamedLine = true;
    p.savedLogRenamed = "R %@\r";
    p.savedLogOutputFile = "O %@\r";
    p.savedLogStatus = "S %@\r";
    return p;
}

TEST(SavedPrintLog, EmptyFieldsWriteNoLineAndTheRenamedLineNeedsRenaming) {
    // The second row has no batch file, renamed name or output file, so only its L and S lines are
    // expected.
    const std::vector<engine::PrintLogRow> rows = {
        {"/Docs/A.qxp", "Cover", "A-job", "A.pdf", "OK"},
        {"", "Back", "", "", "Failed: disk full"},
    };
    const struct {
        const char* what;
        bool renaming;
        bool profileHasLine;
        std::string text;
    } cases[] = {
        {"renaming", true, true,
         "H\rD today\rB /Docs/A.qxp\rL Cover\rR A-job\rO A.pdf\rS OK\rL Back\rS Failed: disk full\r"},
        {"not renaming", false, true,
         "H\rD today\rB /Docs/A.qxp\rL Cover\rO A.pdf\rS OK\rL Back\rS Failed: disk full\r"},
        {"a profile without the line", true, false,
         "H\rD today\rB /Docs/A.qxp\rL Cover\rO A.pdf\rS OK\rL Back\rS Failed: disk full\r"},
    };
    for (const auto& c : cases) {
        engine::PrintRunProfile p = texts();
        // Only the flag changes; the "R %@\r" text stays set, so the third case shows that the
        // flag alone drops the line even while renaming.
        p.savedLogHasRenamedLine = c.profileHasLine;
        EXPECT_EQ(engine::savedPrintLogText(rows, p, "today", c.renaming), c.text) << c.what;
    }
    // The header and date don't depend on rows: an empty list still gives both.
    EXPECT_EQ(engine::savedPrintLogText({}, texts(), "today", true), "H\rD today\r") << "no rows";
}

}  // namespace
