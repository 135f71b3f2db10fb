// The print-log cells every deliverable shows: what the row and the
// profile's data put into the document and status cells.

#include "engine/panels/PrintLogPresenter.h"

#include <gtest/gtest.h>

namespace {

// Builds a log row from just the fields that the cells use, with "OK" as the message unless a case
// needs another.
engine::RunLogRow row(std::string document, std::string renamed, std::string exported, std::string message = "OK") {
    engine::RunLogRow r;
    r.documentPath = std::move(document);
    r.renamedName = std::move(renamed);
    r.exportFileName = std::move(exported);
    r.message = std::move(message);
    return r;
}

TEST(PrintLogPresenter, DocumentCellLines) {
    // A row without a document name gets three spaces in its place, so the first line is never
    // empty. With a new name these are followed by " (\"B_000\")", which makes four spaces before
    // the bracket. Indenting puts four more before "Saved as:".
    const struct {
        const char* what;
        engine::RunLogRow row;
        bool renaming;
        bool indented;
        std::string text;
    } cases[] = {
        {"a document row", row("Brochure.qxp", "", ""), false, false, "Brochure.qxp"},
        {"renamed, not renaming", row("Brochure.qxp", "B_000", ""), false, false, "Brochure.qxp"},
        {"renamed", row("Brochure.qxp", "B_000", ""), true, false, "Brochure.qxp (\"B_000\")"},
        {"a layout row", row("", "", "Print.pdf"), false, false, "   \rSaved as: Print.pdf"},
        {"a renamed layout row", row("", "B_000", "Print.pdf"), true, true, "    (\"B_000\")\r    Saved as: Print.pdf"},
        {"a document with its file", row("Card.indd", "", "Card.pdf"), false, false, "Card.indd\rSaved as: Card.pdf"},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message, since all cases share one expectation.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::printLogDocumentCell(c.row, c.renaming, "Saved as:", c.indented).string(), c.text);
    }
}

TEST(PrintLogPresenter, StatusCellKeepsTheSpacesOnlyWhereTheProfileSays) {
    engine::PrintRunProfile profile;
    // With an empty icon path the default profile gives the bare text, without the two spaces that
    // otherwise separate icon and text.
    EXPECT_EQ(engine::printLogStatusCell("", "Opening...", profile).string(), "Opening...");
    // A missing image is no icon either.
    EXPECT_EQ(engine::printLogStatusCell("/no/such/icon.tif", "OK", profile).string(), "OK");
    // Now the two spaces stay although there is no icon, so texts with and without one begin
    // alike.
    profile.statusSpacesWithoutIcon = true;
    EXPECT_EQ(engine::printLogStatusCell("", "Opening...", profile).string(), "  Opening...");
}

}  // namespace
