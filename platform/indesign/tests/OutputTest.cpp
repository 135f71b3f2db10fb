// The simulated InDesign's output, checked from outside as a user would:
// PDF pages and their text (pdftotext), spool records, PostScript through
// ghostscript, IDML through unzip, and the package folder.

#include "InDesignFixture.h"

#include "TestSupport.h"  // platform/render's outside checkers
#include "render/Spool.h"

namespace {

using indesign_test::errorOf;
using namespace indesign;
using render_test::runCommand;
using render_test::shellQuote;
namespace fs = std::filesystem;

// Opens small documents, sends them out through the dictionary by document id, and judges the
// result by the files left on disk instead of asking the simulation. What is exported is the open
// document, so slugs placed on it appear in later output until they are removed, without the
// document's file being written again. A target must be an absolute path in a folder that exists.
// Refused calls are read through errorOf, followed by checks that no file was left behind.
class Output : public indesign_test::InDesignTest {};

TEST_F(Output, APdfHoldsTheSelectedPagesWithTheirNamesAndSlugs) {
    const DocumentId doc = openSimple("Brochure.indd", 4);
    // A page holds one slug, so the next call replaces this text even though it asks for another
    // position.
    placeSlugText(doc, 2, "Brochure 2015-12-13 Page 2", 0);
    placeSlugText(doc, 2, "Brochure Page 2", 1);  // replaces the first
    placeSlugText(doc, 4, "Brochure Page 4", 0);
    EXPECT_EQ(slugText(doc, 2), "Brochure Page 2");
    // A page without a slug answers an empty text, not an error.
    EXPECT_EQ(slugText(doc, 1), "");

    const std::string pdf = home() + "/Brochure.pdf";
    // The range counts pages from 1 and includes both ends, so "2-3" gives two of the four pages,
    // and the slug on page 4 must not show up.
    exportPdf(doc, pdf, {"[Press Quality]", "2-3"});
    EXPECT_EQ(render_test::pdfInfo(pdf, "Pages"), "2");
    EXPECT_EQ(render_test::pdfInfo(pdf, "Title"), "Brochure.indd");
    EXPECT_EQ(render_test::pdfInfo(pdf, "Subject"), "Output style: [Press Quality]");
    const auto pages = render_test::pdfPageLines(pdf);
    ASSERT_EQ(pages.size(), 2u);
    // Page 2 carries its slug, its page name and its body line; page 3 was given no slug and has
    // the last two only.
    EXPECT_EQ(pages[0], (std::vector<std::string>{"Brochure Page 2", "2", "Body 2"}));
    EXPECT_EQ(pages[1], (std::vector<std::string>{"3", "Body 3"}));

    removeSlugTexts(doc);
    // Written over the file of the first export: four pages afterwards show that the old file was
    // replaced. Page 2 is now the second page of the PDF, hence the index 1 below.
    exportPdf(doc, pdf, {"[Press Quality]", "All"});
    EXPECT_EQ(render_test::pdfInfo(pdf, "Pages"), "4");
    EXPECT_EQ(render_test::pdfPageLines(pdf)[1], (std::vector<std::string>{"2", "Body 2"})) << "the slug is gone";
}

TEST_F(Output, PrintingSpoolsAJobForThePresetsPrinter) {
    const DocumentId doc = openSimple("Brochure.indd", 4);
    printDocument(doc, {"[Default]", "1,3-4", 3, ""});
    // "[Default]" names no printer of its own, so the job lands in the folder of the first
    // printer.
    const auto jobs = render::readSpool(scenario::spoolFolder("Office LaserWriter"));
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].jobName, "Brochure.indd");
    // "1,3-4" joins a single page and a range and leaves out page 2. Copies are recorded as a
    // number, so three copies do not repeat the page names.
    EXPECT_EQ(jobs[0].pageNames, (std::vector<std::string>{"1", "3", "4"}));
    EXPECT_EQ(jobs[0].copies, 3);
    EXPECT_EQ(jobs[0].outputStyle, "[Default]");
    EXPECT_EQ(jobs[0].printerName, "Office LaserWriter");
    // The record names its PostScript file relative to the spool folder. An empty answer means
    // that ghostscript had nothing to report.
    EXPECT_EQ(render_test::ghostscriptProblems(scenario::spoolFolder("Office LaserWriter") + "/" + jobs[0].file), "");
}

TEST_F(Output, APresetThatPrintsToAFileNeedsTheFile) {
    const DocumentId doc = openSimple("Brochure.indd", 2);
    std::string message;
    // The preset's printer is a PostScript file, and the last field, the path for it, is empty.
    // The call is refused instead of choosing a place by itself.
    EXPECT_EQ(errorOf([&] { printDocument(doc, {"Proof to File", "", 1, ""}); }, &message), kErrorInvalidParameter);
    EXPECT_NE(message.find("PostScript file"), std::string::npos);

    const std::string ps = home() + "/Brochure.ps";
    printDocument(doc, {"Proof to File", "2", 1, ps});
    EXPECT_EQ(render_test::ghostscriptProblems(ps), "");
    // One of the two pages was selected, and the page count in the PostScript header has to follow
    // the selection and not the document.
    EXPECT_NE(render_test::readFile(ps).find("%%Pages: 1"), std::string::npos);
    EXPECT_TRUE(render::readSpool(scenario::spoolFolder("Office LaserWriter")).empty()) << "nothing went to a printer";
}

TEST_F(Output, OutputThatCannotBeMadeAnswersAnErrorAndWritesNothing) {
    const DocumentId doc = openSimple("Brochure.indd", 2);
    // Shared by the PDF cases below that give an absolute path in HOME, so one check at the end
    // shows that none of them left a file.
    const std::string pdf = home() + "/x.pdf";
    struct Case {
        const char* what;
        std::function<void()> call;
        int error;
    };
    // The calls are stored here and run in the loop further down. The document has two pages,
    // which is what makes the page ranges wrong.
    const Case cases[] = {
        {"a page the document lacks",
         [&] {
             // The range begins on a real page and runs past the end. It is refused as a whole,
             // not cut down to page 2.
             exportPdf(doc, pdf, {"[Press Quality]", "2-5"});
         },
         kErrorInvalidParameter},
        {"a range that runs backwards",
         [&] {
             exportPdf(doc, pdf, {"[Press Quality]", "2-1"});
         },
         kErrorInvalidParameter},
        {"an unknown PDF preset",
         [&] {
             exportPdf(doc, pdf, {"Gone", ""});
         },
         kErrorInvalidParameter},
        {"a relative path",
         [&] {
             // Refused as a wrong parameter, unlike the absent folder below, which is an error of
             // writing.
             exportPdf(doc, "x.pdf", {"[Press Quality]", ""});
         },
         kErrorInvalidParameter},
        {"a folder that is not there",
         [&] {
             exportPdf(doc, home() + "/none/x.pdf", {"[Press Quality]", ""});
         },
         kErrorCannotWriteFile},
        {"IDML into a folder that is not there", [&] { exportIdml(doc, home() + "/none/x.idml"); },
         kErrorCannotWriteFile},
        {"no copies",
         [&] {
             printDocument(doc, {"[Default]", "", 0, ""});
         },
         kErrorInvalidParameter},
        {"too many copies",
         [&] {
             printDocument(doc, {"[Default]", "", 10000, ""});
         },
         kErrorInvalidParameter},
        {"an unknown printer preset",
         [&] {
             printDocument(doc, {"Gone", "", 1, ""});
         },
         kErrorInvalidParameter},
        {"a closed document",
         [&] {
             // Ids are handed out in rising order, so the one after the last document's belongs to
             // no open document.
             exportPdf(doc + 1, pdf, {"[Press Quality]", ""});
         },
         kErrorObjectInvalid},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.call), c.error) << c.what;

    // Removing the printer while a preset still names it makes that preset unusable. The job is
    // not passed on to "Plotter", although that is now the first printer.
    scenario::setPrinters({"Plotter"});
    scenario::setPrinterPresets({{"Office", "Office LaserWriter", false, 100, 0, false}});
    EXPECT_EQ(errorOf([&] {
                  printDocument(doc, {"Office", "", 1, ""});
              }),
              kErrorInvalidParameter)
        << "a preset whose printer is not there";
    EXPECT_FALSE(fs::exists(pdf));
    // The spool folder itself must be absent: it may not be created until a job has passed the
    // checks.
    EXPECT_FALSE(fs::exists(scenario::spoolFolder("Office LaserWriter")));
}

TEST_F(Output, IdmlIsAZipPackageWithTheMimetypeStoredFirst) {
    const DocumentId doc = openSimple("Brochure.indd", 2);
    const std::string idml = home() + "/Brochure.idml";
    exportIdml(doc, idml);

    const std::string bytes = render_test::readFile(idml);
    // The fixed part of a ZIP entry's header takes 30 bytes and the name "mimetype" 8, so the
    // content starts at 38 and runs for 43. The length is asserted first because substr throws
    // when it starts past the end.
    ASSERT_GT(bytes.size(), 38u + 43u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\3\4", 4));
    // Bytes 8 and 9 of the header hold the compression method, and 0 means stored. The length 2 is
    // given because the text consists of NULs, which would otherwise end it at once.
    EXPECT_EQ(bytes.substr(8, 2), std::string("\0\0", 2)) << "stored, not compressed";
    EXPECT_EQ(bytes.substr(30, 8), "mimetype");
    // The type can be read at a fixed place only while the entry is first, is stored and has no
    // extra field after its name.
    EXPECT_EQ(bytes.substr(38, 43), "application/vnd.adobe.indesign-idml-package");

    const auto test = runCommand("unzip -tq " + shellQuote(idml) + " 2>&1");
    EXPECT_EQ(test.exitCode, 0) << test.output;
    const auto list = runCommand("unzip -Z1 " + shellQuote(idml));
    // unzip lists the entries in the order of the archive, so this comparison also fixes their
    // order: the type first, then the container and the map, then one spread for each page.
    EXPECT_EQ(list.output,
              "mimetype\nMETA-INF/container.xml\ndesignmap.xml\nSpreads/Spread_1.xml\nSpreads/Spread_2.xml\n");
    const auto spread = runCommand("unzip -p " + shellQuote(idml) + " Spreads/Spread_2.xml");
    EXPECT_NE(spread.output.find("Name=\"2\""), std::string::npos) << spread.output;
    EXPECT_NE(spread.output.find("<Content>Body 2</Content>"), std::string::npos);
}

// The interchange file read back by an XML parser outside the process, one
// line per element: tag, its attributes in order, then its text.
std::string interchangeOutline(const std::string& file) {
    // Two spaces of indent stand for one level of nesting. Values pass through ascii(), which puts
    // them in quotes and shows line breaks and unusual characters as escapes, so the expected text
    // can name them exactly. Text that is only white space between elements is dropped.
    const auto parsed = runCommand(
        "python3 -c 'import sys, xml.etree.ElementTree as E\n"
        "def walk(e, depth):\n"
        "    a = \" \".join(k + \"=\" + ascii(v) for k, v in e.attrib.items())\n"
        "    t = ascii(e.text) if e.text and e.text.strip() else \"\"\n"
        "    print(\"  \" * depth + e.tag + (\" \" + a if a else \"\") + (\" \" + t if t else \"\"))\n"
        "    for c in e: walk(c, depth + 1)\n"
        "walk(E.parse(sys.argv[1]).getroot(), 0)' " +
        shellQuote(file) + " 2>&1");
    // The parser's complaints are sent to the same output, so a file that is not well-formed fails
    // here with its reason.
    EXPECT_EQ(parsed.exitCode, 0) << parsed.output;
    return parsed.output;
}

TEST_F(Output, InxIsOneXmlFileHoldingTheDocumentAsItIsOpen) {
    launch();
    fs::create_directories(home() + "/art");
    // The link to this picture states no status, so the file has to be there before the document
    // is opened for the link to count as normal.
    render_test::writeFile(home() + "/art/photo.jpg", "jpeg bytes");
    // Texts a parser would choke on: markup characters, quotes, a control
    // character, a line break in a name, a noncharacter.
    const DocumentId doc = openDocument(writeDocument("Q&A <1>.indd", R"({"type": "indesign", "pageSize": [400, 600],
      "pages": [{"name": "Cover", "texts": [{"text": "Fish & \"Chips\" <now>\u0001", "x": 72, "y": 144, "size": 36}]},
                {"size": [300, 500]}, {}],
      "sections": [{"page": 2, "start": 5, "prefix": "A\nB-"}],
      "textFrames": [{"page": 2, "overflows": true}, {"page": 0}],
      "fonts": ["Minion Pro", {"name": "Futura \uFFFF", "missing": true}],
      "links": [{"path": "art/photo.jpg", "page": 1, "effectivePpi": 150, "colorSpace": "RGB"},
                {"path": "/gone/logo.eps", "page": 0}]})"));
    placeSlugText(doc, 3, "Q&A Page 3", 2);

    const std::string inx = home() + "/Out/Q&A.inx";
    // The folder "Out" does not exist yet, and exporting does not create it.
    EXPECT_EQ(errorOf([&] { exportInx(doc, inx); }), kErrorCannotWriteFile) << "the folder must exist";
    EXPECT_FALSE(fs::exists(inx));
    EXPECT_EQ(errorOf([&] { exportInx(doc, "Q&A.inx"); }), kErrorInvalidParameter);
    fs::create_directories(home() + "/Out");
    exportInx(doc, inx);

    const std::string bytes = render_test::readFile(inx);
    // Checked on the raw bytes because the outline starts at the root element and would show
    // neither the XML declaration nor the processing instruction after it.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<?aid ", 0), 0u) << bytes;
    // The first given section starts at page 2, so page 1 gets one of its own. Page 2 is the
    // prefix and 5, page 3 the prefix and 6. Bounds put height before width: 400 by 600 reads "0 0
    // 600 400". U+0001 and U+FFFF may not occur in XML and come back as U+FFFD. The line break in
    // the prefix survives only if written as a character reference, since a parser turns a bare
    // one in an attribute into a space. Items on page 0 go under Pasteboard.
    EXPECT_EQ(interchangeOutline(inx),
              "Document Self='d' Name='Q&A <1>.indd' PageCount='3'\n"
              "  Section Self='sc1' PageStart='1' StartNumber='1' Prefix=''\n"
              "  Section Self='sc2' PageStart='2' StartNumber='5' Prefix='A\\nB-'\n"
              "  Font Name='Minion Pro' Missing='false'\n"
              "  Font Name='Futura \\ufffd' Missing='true'\n"
              "  Spread Self='s1'\n"
              "    Page Self='p1' Name='Cover' GeometricBounds='0 0 600 400'\n"
              "      Text X='72' Y='144' PointSize='36' 'Fish & \"Chips\" <now>\\ufffd'\n"
              "      Link Self='l1' Name='photo.jpg' FilePath='" +
                  home() +
                  "/art/photo.jpg' Status='normal' EffectivePpi='150' ColorSpace='RGB' Nonprinting='false'\n"
                  "  Spread Self='s2'\n"
                  "    Page Self='p2' Name='A\\nB-5' GeometricBounds='0 0 500 300'\n"
                  "      TextFrame Self='tf1' Overflows='true'\n"
                  "  Spread Self='s3'\n"
                  "    Page Self='p3' Name='A\\nB-6' GeometricBounds='0 0 600 400'\n"
                  "      Slug Position='2' 'Q&A Page 3'\n"
                  "  Pasteboard\n"
                  "    TextFrame Self='tf2' Overflows='false'\n"
                  "    Link Self='l2' Name='logo.eps' FilePath='/gone/logo.eps' Status='missing' EffectivePpi='300' "
                  "ColorSpace='CMYK' Nonprinting='false'\n");
}

TEST_F(Output, PackagingCopiesTheDocumentAndTheLinksThatExist) {
    launch();
    fs::create_directories(home() + "/art");
    render_test::writeFile(home() + "/art/photo.jpg", "jpeg bytes");
    fs::create_directories(home() + "/other");
    // The same file name as in "art" but with other content, so the two copies can be told apart
    // and a clash would show.
    render_test::writeFile(home() + "/other/photo.jpg", "other bytes");
    const DocumentId doc = openDocument(writeDocument("Brochure.indd", R"({"type": "indesign", "pages": 2,
      "links": [{"path": "art/photo.jpg", "page": 1}, {"path": "/gone/logo.eps", "page": 2},
                {"path": "other/photo.jpg", "page": 2}]})"));

    const std::string folder = home() + "/Packages";
    // Packaging creates "Links" inside the folder but not the folder itself.
    EXPECT_EQ(errorOf([&] { packageDocument(doc, folder); }), kErrorFileNotFound) << "the folder must exist";
    fs::create_directories(folder);
    packageDocument(doc, folder);
    EXPECT_EQ(render_test::readFile(folder + "/Links/photo.jpg"), "jpeg bytes");
    // The first link keeps its name and the second gets a number before the extension. Both
    // contents are compared, so a swap of the two would fail as well.
    EXPECT_EQ(render_test::readFile(folder + "/Links/photo 2.jpg"), "other bytes") << "no link overwrites another";

    // The packaged file has another path than the open original, so it opens as a document of its
    // own with a new id.
    const DocumentId copy = openDocument(folder + "/Brochure.indd");
    EXPECT_NE(copy, doc);
    const auto copied = links(copy);
    ASSERT_EQ(copied.size(), 3u);
    // The packaged document points to the copies beside it and not to the originals, so it can be
    // opened without them. The link whose file was gone could not be copied and keeps its old path
    // and its missing state.
    EXPECT_EQ(copied[0].filePath, folder + "/Links/photo.jpg");
    EXPECT_EQ(copied[0].status, LinkStatus::normal);
    EXPECT_EQ(copied[1].filePath, "/gone/logo.eps");
    EXPECT_EQ(copied[1].status, LinkStatus::missing);
    EXPECT_EQ(copied[2].filePath, folder + "/Links/photo 2.jpg");
    EXPECT_EQ(documentProperties(copy).pageCount, 2);

    ASSERT_TRUE(scenario::newDocument());
    std::string message;
    // A new document has no file that could be copied, so it is refused although the folder
    // exists.
    EXPECT_EQ(errorOf([&] { packageDocument(*activeDocument(), folder); }, &message), kErrorCannotWriteFile);
    EXPECT_NE(message.find("never been saved"), std::string::npos);
}

}  // namespace
