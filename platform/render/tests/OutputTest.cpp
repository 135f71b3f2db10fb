/*
 * Writes small jobs with the render library's PDF, PostScript and ZIP writers and judges the
 * results from outside, with pdfinfo, pdftotext, pdftoppm, Ghostscript and cairo. The builders at
 * the top supply pages and job data, and inkOf turns a PDF into the bounding box of its marks, for
 * settings that text extraction can't measure. Output goes into the fixture's dir_, so comparing
 * entries() shows whether a writer left anything besides its output. The later tests cover failing
 * input, replacement of an existing file and names of the greatest length.
 */
#include "render/Output.h"
#include "render/ZipPackage.h"

#include "TestSupport.h"
#include "testsupport/Unprivileged.h"

#include <cairo.h>
#include <cmath>
#include <functional>
#include <unistd.h>
#include <utility>

using namespace render_test;
using render::JobInfo;
using render::Page;

namespace {

// Takes std::string rather than a C string so that a caller can pass a name with a NUL byte in it.
// An empty plate gives a sheet without a plate line.
Page page(std::string name, double w, double h, std::string slug, std::string plate = "") {
    Page p;
    p.name = std::move(name);
    p.widthPt = w;
    p.heightPt = h;
    p.slugText = std::move(slug);
    p.plateName = std::move(plate);
    return p;
}

// The sheets differ in what they carry: the first has no plate but a text of its own, the second
// names its plate in the slug and in the field, the third in the field alone. Several tests
// compare the exact lines drawn, so a change here must be repeated in their expected lists.
std::vector<Page> threePages() {
    std::vector<Page> pages{page("1", 612, 792, " Brochure.qxp:Layout 1; Page 1"),
                            page("2", 595, 842, " Brochure.qxp:Layout 1; Page 2; Plate Cyan", "Cyan"),
                            page("A-3", 300, 400, " Brochure.qxp:Layout 1; Page A-3", "Black")};
    // Placed 72 points from the left with its baseline 400 points below the top edge, at size 14.
    pages[0].texts.push_back({"Body copy", 72, 400, 14});
    return pages;
}

// The output style comes back twice in a PDF, as Subject behind a label and bare as Keywords.
JobInfo brochureJob() {
    JobInfo job;
    job.title = "Brochure";
    job.creator = "Simulated Host";
    job.outputStyle = "Press Proof";
    return job;
}

using OutputTest = ScratchFolder;

TEST_F(OutputTest, PdfHasOnePagePerSheetWithNameSlugPlateAndMetadata) {
    const fs::path pdf = dir_ / "Brochure.pdf";
    std::string error;
    ASSERT_TRUE(render::writePdf(pdf.string(), brochureJob(), threePages(), &error)) << error;

    EXPECT_EQ(pdfInfo(pdf, "Pages"), "3");
    EXPECT_EQ(pdfInfo(pdf, "Title"), "Brochure");
    EXPECT_EQ(pdfInfo(pdf, "Creator"), "Simulated Host");
    EXPECT_EQ(pdfInfo(pdf, "Subject"), "Output style: Press Proof");
    EXPECT_EQ(pdfInfo(pdf, "Keywords"), "Press Proof");
    // With a page range pdfinfo prints one size line for each page and pads the page number to
    // four places, so the blanks in the key have to match exactly.
    EXPECT_EQ(pdfInfo(pdf, "Page    1 size", "-f 1 -l 3"), "612 x 792 pts (letter)");
    EXPECT_EQ(pdfInfo(pdf, "Page    2 size", "-f 1 -l 3"), "595 x 842 pts (A4)");
    EXPECT_EQ(pdfInfo(pdf, "Page    3 size", "-f 1 -l 3"), "300 x 400 pts");

    // Slug line, plate line when set, page name, then the page's own text.
    const std::vector<std::vector<std::string>> expected{{"Brochure.qxp:Layout 1; Page 1", "1", "Body copy"},
                                                         {"Brochure.qxp:Layout 1; Page 2; Plate Cyan", "Cyan", "2"},
                                                         {"Brochure.qxp:Layout 1; Page A-3", "Black", "A-3"}};
    // The slugs were passed with a leading blank, which is missing from the expected lines because
    // lines() trims them.
    EXPECT_EQ(pdfPageLines(pdf), expected);
}

TEST_F(OutputTest, AnyTextIsSafeInNamesSlugsAndMetadata) {
    JobInfo job;
    job.title = "Job /(a)\\ b Caf\xC3\xA9";
    job.outputStyle = "Style \"x\" (y)";
    // The dagger's bytes and the "2" stand in separate literals because a hex escape takes in
    // every hex digit that follows, so \xA0 and 2 would be read as one number. The second name is
    // the six bytes b, a, d, FF, 00, x, and without the explicit length it would end at the NUL.
    std::vector<Page> pages{page("Caf\xC3\xA9 \xE2\x80\xA0", 400, 400,
                                 " \xE2\x80\xA0"
                                 "2\tnext"),
                            page(std::string("bad\xFF\0x", 6), 400, 400, "cut \xE2\x82")};
    const fs::path pdf = dir_ / "safe.pdf";
    std::string error;
    ASSERT_TRUE(render::writePdf(pdf.string(), job, pages, &error)) << error;

    // Parentheses and backslashes have a meaning in PDF strings, so getting the title back byte
    // for byte shows that they were escaped and that the accented letter kept its encoding.
    EXPECT_EQ(pdfInfo(pdf, "Title"), job.title);
    EXPECT_EQ(pdfInfo(pdf, "Subject"), "Output style: Style \"x\" (y)");
    // Control characters are drawn as spaces, broken UTF-8 as U+FFFD, and
    // nothing is cut short.
    const std::vector<std::vector<std::string>> expected{{"\xE2\x80\xA0"
                                                          "2 next",
                                                          "Caf\xC3\xA9 \xE2\x80\xA0"},
                                                         {"cut \xEF\xBF\xBD", "bad\xEF\xBF\xBD x"}};
    EXPECT_EQ(pdfPageLines(pdf), expected);
}

TEST_F(OutputTest, LongSlugIsShrunkOntoTheSheet) {
    // As long as the longest slug the host passes (632 UTF-16 units).
    std::string slug = "START";
    while (slug.size() < 627) slug += " word";
    // The loop grows the slug in steps of five from 5 to 630, the first length not below 627, and
    // these four characters make it 634.
    slug += " END";
    const fs::path pdf = dir_ / "long.pdf";
    std::string error;
    ASSERT_TRUE(render::writePdf(pdf.string(), JobInfo{}, {page("1", 300, 300, slug)}, &error)) << error;
    const CommandResult text = runCommand("pdftotext -enc UTF-8 " + shellQuote(pdf.string()) + " -");
    // The two words are the ends of the line, so finding both shows that the slug was cut at
    // neither.
    EXPECT_NE(text.output.find("START"), std::string::npos);
    EXPECT_NE(text.output.find("END"), std::string::npos);
}

TEST_F(OutputTest, PostScriptPassesGhostscriptAndCarriesTitleAndPages) {
    JobInfo job = brochureJob();
    job.title = "Job /(a)\\ b Caf\xC3\xA9";
    const fs::path ps = dir_ / "Brochure.ps";
    std::string error;
    ASSERT_TRUE(render::writePostScript(ps.string(), job, threePages(), &error)) << error;

    EXPECT_EQ(ghostscriptProblems(ps), "");
    const std::string text = readFile(ps);
    // Searching backwards from position 0 can match at the very start alone, so this asks whether
    // the file begins with the header.
    EXPECT_EQ(text.rfind("%!PS-Adobe-3.0", 0), 0u);
    EXPECT_NE(text.find("\n%%Pages: 3\n"), std::string::npos);
    // The newlines on both sides tie the match to one whole line. Parentheses and the backslash
    // gain a backslash, the slash stays as it is, and the two UTF-8 bytes C3 A9 become octal 303
    // and 251.
    EXPECT_NE(text.find("\n%%Title: (Job /\\(a\\)\\\\ b Caf\\303\\251)\n"), std::string::npos);

    // What a printer would put on paper, in order.
    const CommandResult drawn = runCommand("gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=txtwrite -sOutputFile=- " +
                                           shellQuote(ps.string()) + " 2>&1");
    ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
    const std::vector<std::string> expected{"Brochure.qxp:Layout 1; Page 1",
                                            "1",
                                            "Body copy",
                                            "Brochure.qxp:Layout 1; Page 2; Plate Cyan",
                                            "Cyan",
                                            "2",
                                            "Brochure.qxp:Layout 1; Page A-3",
                                            "Black",
                                            "A-3"};
    // The list is flat, so it checks the order of the lines over the whole job but not where one
    // page ends.
    EXPECT_EQ(lines(drawn.output), expected);
}

TEST_F(OutputTest, OverlongTitleIsCutToAValidDscComment) {
    JobInfo job;
    // Each parenthesis takes two bytes once escaped, 600 in total. A 255-byte line has room for
    // 122 of them: 9 for the keyword and its blank, 1 for the opening parenthesis, 244 for the
    // escapes and 1 for the closing one.
    job.title = std::string(300, '(');
    const fs::path ps = dir_ / "t.ps";
    std::string error;
    ASSERT_TRUE(render::writePostScript(ps.string(), job, {page("1", 100, 100, "")}, &error)) << error;
    const std::string text = readFile(ps);
    const size_t at = text.find("%%Title: (");
    ASSERT_NE(at, std::string::npos);
    const std::string line = text.substr(at, text.find('\n', at) - at);
    EXPECT_LE(line.size(), 255u);
    // A cut in the middle of an escape would leave a lone backslash before the closing
    // parenthesis, which would then count as text and leave the string open.
    EXPECT_EQ(line.substr(line.size() - 3), "\\()");  // whole escapes only
    EXPECT_EQ(ghostscriptProblems(ps), "");
}

// The extent of the marks on a 72 dpi rendering of the first page, found by
// comparing every pixel with the sheet's top-left corner.
struct Ink {
    // The box holds nothing useful while this is false. Its edges are inclusive pixel positions
    // with y growing downward, and at 72 dpi one pixel is one point, so they compare directly with
    // page coordinates.
    bool found = false;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool darkGround = false;
};

// Leaves raster.png beside the PDF, so a test that calls this can't also expect entries() to hold
// the PDF alone. If the image can't be loaded, the result keeps found at false and the caller has
// to check it.
Ink inkOf(const fs::path& pdf) {
    const fs::path prefix = pdf.parent_path() / "raster";
    const CommandResult r = runCommand("pdftoppm -r 72 -png -singlefile " + shellQuote(pdf.string()) + " " +
                                       shellQuote(prefix.string()) + " 2>&1");
    // An image from an earlier call may still lie at the same path and would load without
    // complaint, so a failed rendering has to be noticed here.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    Ink ink;
    cairo_surface_t* image = cairo_image_surface_create_from_png((prefix.string() + ".png").c_str());
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        // Cairo asks for a flush before the pixels are read directly, since drawing may still be
        // pending.
        cairo_surface_flush(image);
        const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
        // The stride counts bytes and may exceed four times the width, so the row offset is added
        // to the byte pointer before the cast to 32-bit pixels.
        const int stride = cairo_image_surface_get_stride(image);
        const unsigned char* data = cairo_image_surface_get_data(image);
        const auto grey = [&](int x, int y) {
            const auto px = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x];
            return static_cast<int>((px >> 8) & 0xFF);  // green channel
        };
        // The corner pixel stands for the bare sheet, so a page given to this function must have
        // no mark there.
        const int ground = grey(0, 0);
        ink.darkGround = ground < 128;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Half of the range is the limit: on a white ground of 255 a pixel counts from 127
                // down, so the faint outer edge of smoothed glyphs doesn't widen the box.
                if (std::abs(grey(x, y) - ground) < 128) continue;
                if (!ink.found) {
                    // The whole struct is replaced, so darkGround has to be passed along or it
                    // would fall back to false.
                    ink = {true, x, y, x, y, ink.darkGround};
                } else {
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                    ink.top = std::min(ink.top, y);
                    ink.bottom = std::max(ink.bottom, y);
                }
            }
    }
    // Needed after a failed load too, since cairo then returns an error surface and not a null
    // pointer.
    cairo_surface_destroy(image);
    return ink;
}

TEST_F(OutputTest, PrintSettingsTransformThePageContent) {
    // A 200 x 200 sheet whose only mark is "MM" near its top-left corner
    // (about x 10..62, y 18..40 at 100%).
    Page sheet = page("", 200, 200, "");
    sheet.texts.push_back({"MM", 10, 40, 30});
    // The boxes for flips are the plain one mirrored on the 200-point sheet: x 5..80 becomes
    // 120..195 and y 10..45 becomes 155..190. At half size the content shrinks towards the
    // top-left corner, so the box is halved and rounded outward to 2..40 and 5..23. A negative
    // swaps the tones but moves nothing, so it keeps the plain box.
    struct Case {
        const char* what;
        bool negative, flipH, flipV;
        double scale;
        int minX, maxX, minY, maxY;  // the box all ink must lie in
    } cases[] = {
        {"as is", false, false, false, 1.0, 5, 80, 10, 45},
        {"negative", true, false, false, 1.0, 5, 80, 10, 45},
        {"flip horizontal", false, true, false, 1.0, 120, 195, 10, 45},
        {"flip vertical", false, false, true, 1.0, 5, 80, 155, 190},
        {"both flips", false, true, true, 1.0, 120, 195, 155, 190},
        {"half size", false, false, false, 0.5, 2, 40, 5, 23},
        {"invalid scale reads as 100%", false, false, false, -3, 5, 80, 10, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JobInfo job;
        job.negative = c.negative;
        job.flipHorizontal = c.flipH;
        job.flipVertical = c.flipV;
        job.scale = c.scale;
        // Every case writes to the same path, so each run also replaces the PDF of the one before.
        const fs::path pdf = dir_ / "sheet.pdf";
        std::string error;
        ASSERT_TRUE(render::writePdf(pdf.string(), job, {sheet}, &error)) << error;
        const Ink ink = inkOf(pdf);
        ASSERT_TRUE(ink.found);
        EXPECT_EQ(ink.darkGround, c.negative);
        EXPECT_GE(ink.left, c.minX);
        EXPECT_LE(ink.right, c.maxX);
        EXPECT_GE(ink.top, c.minY);
        EXPECT_LE(ink.bottom, c.maxY);
    }
}

TEST_F(OutputTest, SlugStaysReadableOnMirroredOutput) {
    JobInfo job;
    job.flipHorizontal = true;
    const fs::path pdf = dir_ / "mirror.pdf";
    std::string error;
    ASSERT_TRUE(render::writePdf(pdf.string(), job, {page("Front", 300, 300, "Slug text", "Cyan")}, &error)) << error;
    // The page name is mirrored with the sheet, so its letters read from left to right as "tnorF",
    // while slug and plate keep their normal order.
    const std::vector<std::vector<std::string>> expected{{"Slug text", "Cyan", "tnorF"}};
    EXPECT_EQ(pdfPageLines(pdf), expected);
}

TEST_F(OutputTest, FailuresLeaveNoFileBehind) {
    fs::create_directory(dir_ / "folder");
    writeFile(dir_ / "plain.txt", "x");
    const std::vector<Page> good{page("1", 200, 200, "s")};
    // The rows fall into two groups: paths that can't be written, with good pages, and a usable
    // path with pages that must be refused. In the last row a good sheet comes before the bad one,
    // so the refusal has to hold for the whole job and not just its first page.
    struct Case {
        const char* what;
        fs::path path;
        std::vector<Page> pages;
    } cases[] = {
        {"missing folder", dir_ / "missing" / "out.pdf", good},
        {"parent is a file", dir_ / "plain.txt" / "out.pdf", good},
        {"path is a folder", dir_ / "folder", good},
        {"empty path", "", good},
        {"no pages", dir_ / "out.pdf", {}},
        {"zero width", dir_ / "out.pdf", {page("1", 0, 200, "")}},
        {"height not a number", dir_ / "out.pdf", {page("1", 200, std::nan(""), "")}},
        {"past the largest page", dir_ / "out.pdf", {page("1", 200, 200, ""), page("2", 14401, 200, "")}},
    };
    // Taken after the folder and the plain file are made, so these belong to the expected state.
    const std::set<std::string> before = entries();
    for (const Case& c : cases) {
        for (const bool pdf : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (pdf ? " (PDF)" : " (PostScript)"));
            std::string error;
            const bool ok = pdf ? render::writePdf(c.path.string(), JobInfo{}, c.pages, &error)
                                : render::writePostScript(c.path.string(), JobInfo{}, c.pages, &error);
            EXPECT_FALSE(ok);
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(entries(), before);
        }
    }
    std::string error;
    EXPECT_FALSE(render::writePdf((dir_ / "missing" / "out.pdf").string(), JobInfo{}, good, &error));
    // The message has to name the folder that is missing, so that a user can tell which path was
    // wrong.
    EXPECT_NE(error.find(fs::path(dir_ / "missing").string()), std::string::npos) << error;
    EXPECT_FALSE(render::writePdf("", JobInfo{}, good, nullptr));  // no error text wanted
}

TEST_F(OutputTest, UnwritableFolderFailsCleanly) {
    fs::create_directory(dir_ / "locked");
    // Read and execute let the folder be entered and listed, which the emptiness check below
    // needs, but no file can be created in it. Root would ignore these bits, hence the
    // unprivileged run.
    fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const std::string error = testsupport::runUnprivileged(dir_.string(), [&] {
        std::string why;
        if (render::writePdf((dir_ / "locked" / "out.pdf").string(), JobInfo{}, {page("1", 100, 100, "")}, &why))
            return std::string("written");
        // The lambda returns either the reason or "written", and the latter fails the search for
        // the system's message, so an unexpected success is caught as well.
        return why;
    });
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_empty(dir_ / "locked"));
}

TEST_F(OutputTest, ExistingFileIsReplacedOnlyByACompleteOne) {
    const fs::path pdf = dir_ / "out.pdf";
    std::string error;
    ASSERT_TRUE(render::writePdf(pdf.string(), JobInfo{}, threePages(), &error)) << error;
    // The negative width makes the job fail while a good file exists at the path, and that file
    // must still have its three pages afterwards.
    EXPECT_FALSE(render::writePdf(pdf.string(), JobInfo{}, {page("1", -5, 100, "")}, &error));
    EXPECT_EQ(pdfInfo(pdf, "Pages"), "3");
    ASSERT_TRUE(render::writePdf(pdf.string(), JobInfo{}, {page("1", 100, 100, "")}, &error)) << error;
    EXPECT_EQ(pdfInfo(pdf, "Pages"), "1");
    // Neither the failed write nor the replacement may leave a working file next to the output.
    EXPECT_EQ(entries(), (std::set<std::string>{"out.pdf"}));
}

// An output name at the 255-byte limit is written as any other by every
// kind of output, and only the output is left in the folder.
TEST_F(OutputTest, NamesAtTheLengthLimitAreWritten) {
    using Writer = std::function<bool(const std::string&, std::string*)>;
    const std::vector<std::pair<std::string, Writer>> writers{
        {".pdf", [](const std::string& path,
                    std::string* error) { return render::writePdf(path, JobInfo{}, threePages(), error); }},
        {".ps", [](const std::string& path,
                   std::string* error) { return render::writePostScript(path, JobInfo{}, threePages(), error); }},
        {".idml",
         [](const std::string& path, std::string* error) {
             return render::writeZipPackage(path, {{"mimetype", "x"}}, error);
         }},
    };
    for (const auto& [extension, write] : writers) {
        SCOPED_TRACE(extension);
        // The extension counts towards the 255 bytes: ".pdf" gets 251 letters before it, ".ps" 252
        // and ".idml" 250. A writer that formed a temporary name by adding to such a name would go
        // past the limit and fail.
        const std::string name = std::string(255 - extension.size(), 'n') + extension;
        std::string error;
        EXPECT_TRUE(write((dir_ / name).string(), &error)) << error;
        EXPECT_EQ(entries(), (std::set<std::string>{name}));
        // The next round expects its own name alone in the folder.
        fs::remove(dir_ / name);
    }
}

}  // namespace
