// The host's documents: what a file is by its type, how pages are named by
// their sections, the records the page group hands out, what the host
// refuses to read, and opening and closing documents.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "HostTestSupport.h"
#include "ProjectText.h"
#include "qxphost/DocumentModel.h"
#include "qxphost/Documents.h"
#include "testsupport/ProcessTest.h"

namespace {

using namespace qxphost;
namespace fs = std::filesystem;

class DocumentModelTest : public testsupport::ProcessTest {
protected:
    std::string write(const std::string& name, const std::string& text) {
        std::string path = home() + "/" + name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test opens the path. Writing to an existing name replaces its
        // content.
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(DocumentModelTest, TheTypeFieldDecidesWhatAFileIs) {
    struct Case {
        const char* content;
        HostFileKind kind;
    };
    // Classification looks no further than the type: a document whose layouts are the wrong kind
    // still counts as a project, although reading it is another matter. Text that is not a JSON
    // object, such as the array or the unclosed brace, is no host file even when it contains the
    // words "type" and "project".
    const Case cases[] = {
        {R"({"type": "project"})", HostFileKind::project},
        {R"({"type": "document", "layouts": "wrong"})", HostFileKind::project},
        {R"({"type": "library"})", HostFileKind::library},
        {R"({"type": "book"})", HostFileKind::book},
        {R"({"type": "picture"})", HostFileKind::notHostFile},
        {R"({"type": 7})", HostFileKind::notHostFile},
        {R"({"layouts": []})", HostFileKind::notHostFile},
        {R"(["type", "project"])", HostFileKind::notHostFile},
        {R"({"type": "project")", HostFileKind::notHostFile},
        {"", HostFileKind::notHostFile},
        {"%PDF-1.4", HostFileKind::notHostFile},
    };
    // The name stays file.txt throughout, so the answer can come from the content alone and not
    // from an extension.
    for (const Case& c : cases) EXPECT_EQ(classifyHostFile(write("file.txt", c.content)), c.kind) << c.content;
    EXPECT_EQ(classifyHostFile(home() + "/missing.qxp"), HostFileKind::notHostFile);
    // A folder can be named but not read as a file, and must be answered like any foreign file
    // instead of failing.
    EXPECT_EQ(classifyHostFile(home()), HostFileKind::notHostFile);
    EXPECT_EQ(fileTypeOf(HostFileKind::library), xdk::kFileTypeLibrary);
    EXPECT_EQ(fileTypeOf(HostFileKind::project), xdk::kFileTypeProject);
}

TEST_F(DocumentModelTest, SectionsNameThePagesAndTheRecordsFollowThem) {
    // Two master pages and seven document pages, with one section from page 3 and another from
    // page 5. The second section overrides the first from there on.
    const auto project = parseProject(R"({"type": "project", "layouts": [{
        "masterPages": [{"name": "A-Front"}, {"name": "B-Body"}],
        "sections": [{"page": 3, "start": 4, "format": "i"}, {"page": 5, "start": 1, "prefix": "A-"}],
        "pages": [{}, {}, {}, {"name": "Insert"}, {"master": "B-Body"}, {"outsideSection": true}, {}]}]})");
    ASSERT_TRUE(project);
    const Layout& layout = project->layouts[0];
    std::vector<std::string> names;
    for (int i = 1; i <= layout.pageListSize(); ++i) names.push_back(*layout.pageListName(i));
    // After the masters, pages 1 and 2 lie before any section and count plainly. Page 3 starts at
    // 4 in small roman, giving "iv", and page 4 shows its own name instead of "v". Page 5 restarts
    // at 1 with the prefix, giving "A-1". Page 6 is marked as outside its section, yet is still
    // counted and named "A-2", so page 7 is "A-3".
    EXPECT_EQ(names, (std::vector<std::string>{"A-Front", "B-Body", "1", "2", "iv", "Insert", "A-1", "A-2", "A-3"}));
    // List positions run from 1 to 9 here, so 0 and 10 are the nearest positions on either side
    // that have no name.
    EXPECT_FALSE(layout.pageListName(0));
    EXPECT_FALSE(layout.pageListName(10));
    EXPECT_EQ(layout.pages[4].master, "B-Body");
    // A page that names no master gets the first one in the list.
    EXPECT_EQ(layout.pages[0].master, "A-Front");

    // Page k sits at page-list index masters + k; master pages have no record.
    EXPECT_FALSE(layout.pageNumberRecord(2));
    // Position 5 in the full list is document page 3, the first page of the section that starts at
    // 4. The record carries that start value and the page's own number, not the list position.
    const auto third = layout.pageNumberRecord(2 + 3);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->sectionStart, 4u);
    EXPECT_EQ(third->firstIndex, 3);
    EXPECT_EQ(third->secondIndex, 3);
    const auto outside = layout.pageNumberRecord(2 + 6);
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->firstIndex, 6);
    // For a page outside its section the first index stays the plain page number, 6, while the
    // second is raised above the marker constant, which is how a caller recognises such a page.
    EXPECT_GT(outside->secondIndex, xdk::kPageOutsideSection);
    // Position 10 would be document page 8, one more than the layout has.
    EXPECT_FALSE(layout.pageNumberRecord(2 + 8));

    // A list of the document pages alone holds page k at k, with the same
    // records.
    constexpr PageList pagesOnly = PageList::documentPagesOnly;
    names.clear();
    for (int i = 1; i <= layout.pageListSize(pagesOnly); ++i) names.push_back(*layout.pageListName(i, pagesOnly));
    EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "iv", "Insert", "A-1", "A-2", "A-3"}));
    EXPECT_FALSE(layout.pageListName(0, pagesOnly));
    EXPECT_FALSE(layout.pageListName(8, pagesOnly));
    // Positions 3 and 6 in the list of document pages are the same pages as 5 and 8 in the full
    // list, so the records fetched earlier serve as the expected values.
    for (const auto& [index, record] : {std::pair{3, third}, std::pair{6, outside}}) {
        const auto same = layout.pageNumberRecord(index, pagesOnly);
        ASSERT_TRUE(same) << index;
        EXPECT_EQ(same->sectionStart, record->sectionStart);
        EXPECT_EQ(same->firstIndex, record->firstIndex);
        EXPECT_EQ(same->secondIndex, record->secondIndex);
    }
    EXPECT_FALSE(layout.pageNumberRecord(0, pagesOnly));
    EXPECT_FALSE(layout.pageNumberRecord(8, pagesOnly));

    // 1994 is built from M, CM, XC and IV. Letters continue with two places after z: 26 is "z", 27
    // is "aa" and 28 is "ab".
    EXPECT_EQ(formatPageNumber(1994, "I"), "MCMXCIV");
    EXPECT_EQ(formatPageNumber(28, "a"), "ab");
}

TEST_F(DocumentModelTest, PrintSettingsKeepTheScaleAsItsReciprocal) {
    const auto project = parseProject(R"({"type": "project", "colors": ["Spot"], "layouts": [{
        "print": {"scale": 50, "negative": true, "separations": true, "plates": ["Black", "Spot"]},
        "bleed": {"type": 1, "edges": [1, 2, 3, 4.5]}}]})");
    ASSERT_TRUE(project);
    const Layout& layout = project->layouts[0];
    // The file gives percent and the layout keeps 100 divided by it: 50 becomes 2, held as a
    // fixed-point number.
    EXPECT_EQ(layout.print.scale, 2 * xdk::kFixedOne);
    EXPECT_TRUE(layout.print.negative);
    EXPECT_EQ(layout.print.plates, (std::vector<std::string>{"Black", "Spot"}));
    // Colours are numbered from 1 and a project's own follow the nine defaults, so "Spot" is 10.
    // Number 0 names no colour, and 11 is one past the end.
    EXPECT_EQ(project->colorNumber("Spot"), 10);
    EXPECT_EQ(project->colorName(2), "Cyan");
    EXPECT_FALSE(project->colorName(0));
    EXPECT_FALSE(project->colorName(11));
    EXPECT_EQ(layout.bleed.type, 1);
    // The fractional edge shows that edges are converted to fixed point without being rounded to
    // whole units first.
    EXPECT_EQ(layout.bleed.edges[3], xdk::Float64ToFixed(4.5));
    // The file has one layout and no singleLayout field, and the flag then reads true.
    EXPECT_TRUE(project->singleLayout);
}

// Projects and layouts share the default colour table and plates until one
// changes its own: the change stays its own.
TEST_F(DocumentModelTest, DefaultColoursAndPlatesStayTheDefaultsWhenAProjectChangesItsOwn) {
    // The expected defaults are written out here instead of being taken from defaultColors and
    // defaultPlates; a change leaking into the shared tables would otherwise alter both sides of
    // the comparison.
    const std::vector<std::string> colors{"Black",        "Cyan", "Magenta", "Yellow", "White",
                                          "Registration", "Red",  "Green",   "Blue"};
    const std::vector<std::string> plates{"Cyan", "Magenta", "Yellow", "Black"};
    auto changed = parseProject(R"({"type": "project", "colors": ["Spot"], "layouts": [{}, {}]})");
    ASSERT_TRUE(changed);
    // Refers to an element of the layouts vector, so no layout may be added or removed while it is
    // in use.
    Layout& first = changed->layouts[0];
    first.print.plates.push_back("Spot");
    changed->colors.push_back("Gold");
    EXPECT_EQ(first.print.plates.size(), plates.size() + 1);
    EXPECT_EQ(changed->layouts[1].print.plates, plates);
    // Nine defaults, then "Spot" as 10 and "Gold" as 11, which is the size of the default list
    // plus two.
    EXPECT_EQ(changed->colorNumber("Gold"), colors.size() + 2);
    // Clearing a list that was still the shared default must leave this layout with no plates, not
    // bring the defaults back.
    changed->layouts[1].print.plates.clear();
    EXPECT_TRUE(changed->layouts[1].print.plates.empty());

    // Taken before "Silver" is added, so the copy must not know that colour: colorNumber answers 0
    // for a name it does not have. The plates changed earlier do belong to the copy.
    const Project copy = *changed;
    changed->colors.push_back("Silver");
    EXPECT_EQ(copy.colorNumber("Silver"), 0);
    EXPECT_EQ(copy.layouts[0].print.plates, first.print.plates);

    // Read after all the changes above, so a project that had altered the shared defaults would
    // show it here.
    const auto plain = parseProject(R"({"type": "project"})");
    ASSERT_TRUE(plain);
    EXPECT_EQ(defaultColors(), colors);
    EXPECT_EQ(defaultPlates(), plates);
    EXPECT_EQ(plain->colors, colors);
    EXPECT_EQ(plain->layouts[0].print.plates, plates);
    EXPECT_EQ(plain->colorName(6), "Registration");
}

TEST_F(DocumentModelTest, AProjectWhoseContentIsWrongIsRefused) {
    // Each text is well-formed JSON that breaks a rule of the format, for example a page count of
    // 0 or 10000, a page size with one number, a master or plate that the project does not define,
    // or bleed edges that are not four. The last is valid but of another type.
    const char* cases[] = {
        R"({"type": "project", "layouts": []})",
        R"({"type": "project", "layouts": [{"pages": 0}]})",
        R"({"type": "project", "layouts": [{"pages": 10000}]})",
        R"({"type": "project", "layouts": [{"pageSize": [0, 792]}]})",
        R"({"type": "project", "layouts": [{"pageSize": [612]}]})",
        R"({"type": "project", "layouts": [{"pages": [{"master": "Z-None"}]}]})",
        R"({"type": "project", "layouts": [{"name": 3}]})",
        R"({"type": "project", "layouts": [{"sections": [{"format": "roman"}]}]})",
        R"({"type": "project", "layouts": [{"print": {"plates": ["Gold"]}}]})",
        R"({"type": "project", "layouts": [{"print": {"scale": 0}}]})",
        R"({"type": "project", "layouts": [{"bleed": {"edges": [1, 2]}}]})",
        R"({"type": "project", "singleLayout": "yes"})",
        R"({"type": "library"})",
    };
    for (const char* c : cases) {
        // Declared inside the loop so that it starts empty for each text; a reason left from the
        // case before would hide a refusal that gives none.
        std::string why;
        EXPECT_FALSE(parseProject(c, &why)) << c;
        EXPECT_FALSE(why.empty()) << c;
    }
}

// A plain text with only the core fields is read straight into the project;
// every text reads as it does through the general parser's tree (the same
// text with a field no reader knows), to the same project or the same
// reason for refusing it.
TEST_F(DocumentModelTest, EveryTextReadsAsThroughTheGeneralParser) {
    // Eighty pages lettered from page 2 on make 79 consecutive letter numbers, which is more than
    // one alphabet, so two-letter names are compared as well.
    std::string manyPages = R"({"type": "project", "layouts": [{"sections": [{"page": 2, "format": "A"}], "pages": [)";
    // The comma goes before each page except the first, since JSON allows none after the last.
    for (int i = 0; i < 80; ++i) manyPages += i ? ", {}" : "{}";
    manyPages += "]}]}";
    // Besides ordinary projects these cover null fields, escapes in strings, numbers with
    // exponents and repeated keys. A repeated key matters because the general parser keeps the
    // last value, so the text that says "book" and then "project" must be a project with the
    // layout "Last" in both readings.
    const std::string cases[] = {
        // Plain, with the core fields only.
        R"({"type": "project", "layouts": [{"pages": [{"texts": [{"text": "Page 1", "x": 72, "y": 700, "size": 24}]}]}]})",
        R"({"type": "document"})",
        R"({"type": "project", "singleLayout": false, "colors": ["PANTONE 185 C"], "layouts": [{"name": "Layout 1",
            "pageSize": [612, 792], "showingMasterPages": true,
            "masterPages": [{"name": "A-Master A", "texts": [{"text": "Company", "x": 36, "y": 770, "size": 8}]},
                            {"name": "B-Other"}],
            "sections": [{"page": 3, "start": 1, "format": "1", "prefix": "A-"}, {"page": 1, "start": 4, "format": "i"}],
            "pages": [{"master": "B-Other", "texts": [{"text": "Welcome"}]}, {}, {"name": "Cover", "size": [300, 400.5]},
                      {"outsideSection": true}, {"master": ""}],
            "print": {"negative": true, "flipHorizontal": true, "flipVertical": false, "scale": 50,
                      "separations": true, "plates": ["Cyan", "PANTONE 185 C"]},
            "bleed": {"type": 1, "amount": 6.25, "edges": [1, 2.5, 0, 1000]}},
            {"pages": 3, "pageSize": [100, 200], "bleed": {"type": 2, "amount": 6}}]})",
        R"({"type": "project", "layouts": [{"name": null, "pages": null, "print": null, "masterPages": []}]})",
        R"({"type": "project", "layouts": [{"pages": [{"texts": [{"text": "a \"b\"\\\n\t/", "x": -5.5e1, "y": 1E2}]}]}]})",
        R"({"type": "book", "type": "project", "layouts": [{"name": "First"}], "layouts": [{"name": "Last"}]})",
        manyPages,
        // Left to the general parser: other fields, other characters.
        R"({"type": "project", "fonts": ["Helvetica"], "layouts": [{"pages": 2, "layers": [{"name": "Notes"}]}]})",
        R"({"type": "project", "layouts": [{"pages": [{"texts": [{"text": "caf\u00e9", "colour": 1}]}]}]})",
        "{\"type\": \"project\", \"layouts\": [{\"name\": \"Caf\xC3\xA9\"}]}",
        // Refused, by either reading with the same reason.
        R"({"type": "project", "layouts": [{"pages": 0}]})",
        R"({"type": "project", "layouts": [{"pages": [{"master": "Z-None"}]}]})",
        R"({"type": "project", "layouts": [{"print": {"plates": ["Gold"]}}]})",
        R"({"type": "project", "layouts": [{"bleed": {"edges": [1, 2, 3, -1]}}]})",
        R"({"type": "project", "colors": [""]})",
        R"({"type": "project", "layouts": [{"pages": [{"texts": [{"size": 0}]}]}]})",
        R"({"type": "library"})",
        R"({"type": "project")",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // The same text with a field that the core reader does not know, which forces it through
        // the general parser. It must exist even for texts that are to be refused, or there would
        // be nothing to compare with.
        const auto general = projecttext::withUnknownField(text);
        ASSERT_TRUE(general);
        std::string why, generalWhy;
        const auto project = parseProject(text, &why);
        const auto throughTree = parseProject(*general, &generalWhy);
        // This assertion ends the test when the two readings disagree, so the dereferences below
        // are reached only with both projects present or both missing.
        ASSERT_EQ(project.has_value(), throughTree.has_value()) << why << " / " << generalWhy;
        if (project) {
            // The projects are compared through a text form, so a failure prints the difference
            // between them.
            EXPECT_EQ(projecttext::projectText(*project), projecttext::projectText(*throughTree));
        } else {
            EXPECT_EQ(why, generalWhy);
            EXPECT_FALSE(why.empty());
        }
    }
}

// A section parser that reads only fields of its own is handed an empty
// object for a file with nothing but the core fields, and the whole file
// otherwise; one that may read any field is always handed the whole file.
TEST_F(DocumentModelTest, SectionParsersSeeTheFileAsTheirFieldsAsk) {
    // The parsers below hold references to these local lists, so both must be removed before the
    // test returns; one left registered would write into dead objects on a later read.
    std::vector<std::string> ownSaw, anySaw;
    const int own = addDocumentSectionParser(
        [&](const nlohmann::json& file, Project&, std::string&) {
            ownSaw.push_back(file.dump());
            return true;
        },
        SectionFields::ownOnly);
    const std::string core = R"({"type": "project", "layouts": [{"pages": 2}]})";
    const std::string other = R"({"type": "project", "extra": 1})";
    EXPECT_TRUE(parseProject(core));
    EXPECT_TRUE(parseProject(other));
    // The first file has core fields only and arrives as an empty object. "extra" is not a core
    // field, so the second arrives whole. The expected value is parsed and dumped again because
    // dump has its own spacing and key order.
    EXPECT_EQ(ownSaw, (std::vector<std::string>{"{}", nlohmann::json::parse(other).dump()}));

    // Registered without saying which fields it reads, so it counts as one that may read any.
    const int any = addDocumentSectionParser([&](const nlohmann::json& file, Project&, std::string& why) {
        anySaw.push_back(file.dump());
        why = "refused by a section";
        // The return value alone decides: the reason is set on each call, yet the file with
        // layouts is accepted and only the one without them is refused.
        return file.contains("layouts");
    });
    std::string why;
    EXPECT_TRUE(parseProject(core));
    EXPECT_FALSE(parseProject(R"({"type": "project"})", &why));
    EXPECT_EQ(why, "refused by a section");
    removeDocumentSectionParser(any);
    removeDocumentSectionParser(own);
    EXPECT_EQ(anySaw, (std::vector<std::string>{nlohmann::json::parse(core).dump(), R"({"type":"project"})"}));
    // The first parser ran in all four reads, including the refused one, as it was registered
    // before the parser that refuses.
    EXPECT_EQ(ownSaw.size(), 4u);
    // The same core text that gave "{}" in the first read now arrives whole: with a parser
    // registered that may read any field, the tree is built and the other parser sees it too.
    EXPECT_EQ(ownSaw[2], nlohmann::json::parse(core).dump());
}

// A parser may register and remove parsers while it runs: the read it runs
// in keeps the parsers it started with, the next read has the new ones.
TEST_F(DocumentModelTest, ParsersChangedDuringAReadApplyFromTheNextRead) {
    std::vector<std::string> calls;
    // Captured by reference, because self gets its value only when the registration returns. The
    // parser reads it later, during a parse, when the id is known.
    int self = 0, added = 0;
    self = addDocumentSectionParser(
        [&](const nlohmann::json&, Project&, std::string&) {
            calls.emplace_back("self");
            // The parser removes itself in the middle of its own call, so its function object must
            // outlive the removal until the call has returned.
            removeDocumentSectionParser(self);
            added = addDocumentSectionParser(
                [&](const nlohmann::json&, Project&, std::string&) {
                    calls.emplace_back("added");
                    return true;
                },
                SectionFields::ownOnly);
            return true;
        },
        SectionFields::ownOnly);
    const auto later = addDocumentSectionParser(
        [&](const nlohmann::json&, Project&, std::string&) {
            calls.emplace_back("later");
            return true;
        },
        SectionFields::ownOnly);
    EXPECT_TRUE(parseProject(R"({"type": "project"})"));
    // Removing "self" must not make the running read skip "later", and "added" must not join it.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "later"}));
    calls.clear();
    EXPECT_TRUE(parseProject(R"({"type": "project"})"));
    // "self" is gone and the remaining two run in order of registration, so "added" comes last.
    EXPECT_EQ(calls, (std::vector<std::string>{"later", "added"}));
    // The parser behind self has already removed itself, which leaves two to take away before
    // their captured locals end.
    removeDocumentSectionParser(later);
    removeDocumentSectionParser(added);
}

TEST_F(DocumentModelTest, OpeningAndClosingDocuments) {
    HostDocuments docs;
    const std::string a = write("A.qxp", R"({"type": "project", "layouts": [{"name": "One"}, {"name": "Two"}]})");
    const std::string b = write("B.qxp", R"({"type": "project"})");
    xdk::DocID first = xdk::kNoDocument;
    ASSERT_EQ(docs.openFile(a, xdk::kOpenFlagsNormal, &first), xdk::kNoErr);
    ASSERT_EQ(docs.openFile(b, xdk::kOpenFlagsNormal), xdk::kNoErr);
    // A file already open comes to the front instead of opening twice.
    xdk::DocID again = xdk::kNoDocument;
    // B is in front at this point, so the call has to bring A forward and also report the id it
    // got the first time.
    ASSERT_EQ(docs.openFile(a, xdk::kOpenFlagsNormal, &again), xdk::kNoErr);
    EXPECT_EQ(again, first);
    // Coming to the front does not change this list, which stays in the order of opening; the
    // front document is checked through current.
    EXPECT_EQ(docs.openDocumentNames(), (std::vector<std::string>{"A.qxp", "B.qxp"}));
    EXPECT_EQ(docs.current()->id, first);
    ASSERT_NE(docs.currentLayout(), nullptr);
    // A freshly opened project with two layouts has its first one as the current layout.
    EXPECT_EQ(docs.currentLayout()->name, "One");

    // Closing the window closes the document, never saving; the document
    // opened last comes to the front.
    EXPECT_EQ(docs.closeWindow(docs.current()->window.get(), 0), xdk::kNoErr);
    EXPECT_EQ(docs.openDocumentNames(), std::vector<std::string>{"B.qxp"});
    EXPECT_EQ(docs.current()->project.fileName, "B.qxp");
    // A null window matches no document, so nothing is closed and B stays open, as the final count
    // confirms.
    EXPECT_EQ(docs.closeWindow(nullptr, 0), xdk::kXTErrNotFound);

    // What the host cannot open: warnings only when they are not suppressed.
    const std::string library = write("L.qxl", R"({"type": "library"})");
    // A library is a genuine host file but not one that opens as a document. The flag suppresses
    // the warning, not the error code.
    EXPECT_EQ(docs.openFile(library, xdk::kOpenFlagsNoWarnings), xdk::kXTErrNotFound);
    EXPECT_TRUE(docs.warnings().empty());
    EXPECT_EQ(docs.openFile(home() + "/missing.qxp", xdk::kOpenFlagsNormal), xdk::kXTErrNotFound);
    // Exactly one warning: the missing file adds it, and the suppressed failure before it left
    // none behind.
    EXPECT_EQ(docs.warnings().size(), 1u);
    // Neither failed opening leaves a document behind, so B alone is still open.
    EXPECT_EQ(docs.openDocumentCount(), 1);
}

}  // namespace
