// The print log's rows: documents, further layouts, statuses by a table.

#include "engine/core/RunLog.h"

#include <gtest/gtest.h>

namespace {

using engine::RunLog;
// The numbering of these tests' table.
namespace status {
// The values of -128 and 2 have rows in the table below. A code without one, such as the -43 used
// further down, takes the numbered format instead.
constexpr long userCanceled = -128;
constexpr long ok = 0;
constexpr long failed = 2;
}  // namespace status

engine::StatusTable table() {
    engine::StatusTable t;
    // Used for a code the table does not list: the given text fills the first slot and the code
    // the second, so "Error" with -43 becomes "Error (-43)".
    t.numberedFormat = "%@ (%li)";
    t.rows = {
        {status::ok, engine::StatusTextKind::fixed, "OK", engine::StatusIcon::completed},
        {status::failed, engine::StatusTextKind::withGiven, "Failed: %@", engine::StatusIcon::exclamation},
        {status::userCanceled, engine::StatusTextKind::cancels, "", engine::StatusIcon::exclamation},
    };
    return t;
}

TEST(RunLog, FurtherLayoutsOfADocumentGetRowsOfTheirOwn) {
    RunLog log;
    // Of the path, only the file name is kept. The new row then waits for its first layout, which
    // fills it instead of adding another.
    log.addDocument("/Docs/Guide.qxp");
    log.addLayout("Intro");
    // The name goes to the last row, so it has to be set before the next layout opens a row of its
    // own.
    log.setExportFileName("Intro.pdf");
    log.addLayout("Body");
    log.addDocument("/Docs/Other.qxp");
    log.addLayout("Layout 1");
    // Stops the test on a wrong count, since the lines below index the rows directly.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log.rows()[0].documentPath, "Guide.qxp");
    EXPECT_EQ(log.rows()[0].layoutName, "Intro");
    EXPECT_EQ(log.rows()[0].exportFileName, "Intro.pdf");
    EXPECT_EQ(log.rows()[1].documentPath, "") << "a further layout's row names no document";
    EXPECT_EQ(log.rows()[1].layoutName, "Body");
    // The row holds this placeholder because no status has been set for it.
    EXPECT_EQ(log.rows()[1].message, "...");
    EXPECT_EQ(log.rows()[2].documentPath, "Other.qxp");
    EXPECT_EQ(log.rows()[2].layoutName, "Layout 1") << "a new document's first layout shares its row";
}

TEST(RunLog, StatusesComeFromTheTableAndCountFailures) {
    // The return value tells the caller whether to stop: true for a status whose kind is
    // "cancels", false for one that is ok.
    RunLog log;
    // An empty log takes no status but still passes on a request to stop.
    EXPECT_TRUE(log.setLastStatus(status::userCanceled, "", false, table()));
    EXPECT_FALSE(log.setLastStatus(status::ok, "", false, table()));
    EXPECT_TRUE(log.empty());
    // The last code is kept even though there was no row to write it to, and the later ok has
    // replaced the cancel.
    EXPECT_EQ(log.lastCode(), status::ok);

    log.addDocument("A.qxp");
    log.setLastStatus(status::failed, "disk full", false, table());
    log.addDocument("B.qxp");
    log.setLastStatus(status::ok, "", false, table());
    log.addDocument("C.qxp");
    // This code is not in the table, yet it still counts as a failure.
    log.setLastStatus(-43, "Error", false, table());
    EXPECT_EQ(log.rows()[0].message, "Failed: disk full");
    EXPECT_EQ(log.rows()[1].message, "OK");
    EXPECT_EQ(log.rows()[2].message, "Error (-43)");
    EXPECT_EQ(log.lastCode(), -43);
    // The listed failure and the unlisted code count, the ok between them does not.
    EXPECT_EQ(log.failedCount(), 2u);

    // Clearing resets the failure count along with the rows, so failures of an earlier run are not
    // carried over.
    log.clear();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(log.failedCount(), 0u);
}

}  // namespace
