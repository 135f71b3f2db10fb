// The preflight log's rows (a heading before a unit's first problem, units
// set apart by an empty row) and the saved log's text with the host's name.

#include <gtest/gtest.h>

#include "engine/core/PreflightLog.h"

namespace {

// Turns each row into one string so that a whole log can be compared in one expectation. An empty
// row becomes "", and a heading gets "# " in front of its message. A problem's message is copied
// unchanged, so the two leading spaces in the expectations belong to the row itself.
std::vector<std::string> shown(const foundation::Array& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) {
        // Handled first, so the heading and message keys of an empty row are not read here. The
        // results of find() are used without a check, so a row passed to this helper must carry
        // the keys it reads.
        if (row.find("isEmptyLine")->boolValue()) {
            out.emplace_back();
            continue;
        }
        out.push_back((row.find("isDocumentLine")->boolValue() ? "# " : "") + row.find("errorMessage")->stringValue());
    }
    return out;
}

TEST(PreflightLog, AUnitGetsItsHeadingWithItsFirstProblemOnly) {
    foundation::Array rows;
    engine::PreflightLog log(rows);
    log.beginUnit("Project: A; Layout: 1");
    // Beginning a unit writes nothing. The heading waits for the unit's first add(), which is why
    // the clean layout below leaves no trace in the rows.
    EXPECT_TRUE(rows.empty());
    log.add({"Text Overflow: ", "Text Box (pg. 1)"});
    log.add({"Missing Font: ", "Garamond"});
    EXPECT_EQ(log.problems(), 2);
    log.beginUnit("Project: A; Layout: clean");
    // The count belongs to the current unit, so it falls from 2 back to 0 here although the rows
    // still hold the earlier problems.
    EXPECT_EQ(log.problems(), 0);
    log.beginUnit("Project: B; Layout: 1");
    log.add({"Missing Font: ", "Unknown"});
    EXPECT_EQ(shown(rows), (std::vector<std::string>{"# Project: A; Layout: 1", "  Text Overflow: Text Box (pg. 1)",
                                                     "  Missing Font: Garamond", "", "# Project: B; Layout: 1",
                                                     "  Missing Font: Unknown"}));
}

TEST(PreflightLog, ALogWrittenIntoRowsOfAnEarlierRunStartsWithAnEmptyRow) {
    foundation::Array rows;
    // A unit without problems leaves the array empty, so the next log must not put an empty row at
    // its top.
    engine::PreflightLog(rows).beginUnit("x");
    engine::PreflightLog first(rows);
    first.beginUnit("Project: A; Layout: 1");
    first.add({"a", ""});
    // A new log over the same array has written nothing itself, so the empty row before its
    // heading has to come from looking at the rows already there.
    engine::PreflightLog second(rows);
    second.beginUnit("Project: B; Layout: 1");
    second.add({"b", ""});
    EXPECT_EQ(shown(rows),
              (std::vector<std::string>{"# Project: A; Layout: 1", "  a", "", "# Project: B; Layout: 1", "  b"}));
}

TEST(PreflightLog, TheSavedTextNamesTheHostInTheDeliverablesTextsAndLeavesOutEmptyRows) {
    const engine::PreflightLogTexts texts{"Log for %@\r", "Date: %@\r==\r"};
    foundation::Array rows;
    engine::PreflightLog log(rows);
    log.beginUnit("Document: A.indd");
    log.add({"Missing Font: ", "A B C"});
    // A percent sign in a heading and "%@" in a detail must come out literally, so row texts may
    // not be used as formats.
    log.beginUnit("Document: 100% B.indd");
    log.add({"Text Overflow: ", "%@"});
    // A row without its keys still saves, as an empty problem.
    rows.push_back(foundation::Value(foundation::Dictionary{}));
    // A heading is written as two returns, "**", the message and two more returns, while a problem
    // ends with one return. The empty row between the units adds nothing, and the row without keys
    // leaves the single return at the end.
    EXPECT_EQ(engine::savedPreflightLogText(rows, texts, "InDesign", "today"),
              "Log for InDesign\r"
              "Date: today\r==\r"
              "\r\r**Document: A.indd\r\r"
              "  Missing Font: A B C\r"
              "\r\r**Document: 100% B.indd\r\r"
              "  Text Overflow: %@\r"
              "\r");
    // A host's name or date holding "%@" is shown as it is.
    EXPECT_EQ(engine::savedPreflightLogText({}, texts, "Q%@", "d"), "Log for Q%@\rDate: d\r==\r");
}

}  // namespace
