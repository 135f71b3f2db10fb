/*
 * Queues jobs with spoolPrintJob, reads them back with readSpool and so fixes the layout of a
 * spool folder: each job is a numbered pair, the sheets in N.ps and the record in N.json. The
 * number comes from the files already present, so the tests prepare the folder by hand where they
 * need a certain state. Damaged records and failed jobs are covered too, and the last test maps
 * printer names to folders.
 */
#include "render/Spool.h"

#include "TestSupport.h"

using namespace render_test;
using render::JobInfo;
using render::Page;
using render::SpoolRecord;

namespace {

Page sheet(std::string name, std::string plate = "") {
    Page p;
    p.name = std::move(name);
    p.widthPt = 300;
    p.heightPt = 300;
    // Reads p.name and not the parameter, which has been moved from by now.
    p.slugText = " Slug of " + p.name;
    p.plateName = std::move(plate);
    return p;
}

// Sets what a caller decides. The sequence, the file name and the lists of pages and plates are
// left alone, and the first test expects them to be filled in by the time the record is read back.
SpoolRecord request(std::string jobName, int copies, std::string style, std::string printer) {
    SpoolRecord r;
    r.jobName = std::move(jobName);
    r.copies = copies;
    r.outputStyle = std::move(style);
    r.printerName = std::move(printer);
    return r;
}

using SpoolTest = ScratchFolder;

TEST_F(SpoolTest, JobsAreNumberedInOrderAndReadBack) {
    // A job name that would be a path, a PostScript string end and an escape.
    const std::string hostile = "../Job /(a)\\ b";
    JobInfo first;
    first.negative = true;
    first.flipHorizontal = true;
    first.scale = 0.5;
    std::string error, written;
    ASSERT_TRUE(render::spoolPrintJob(dir_.string(), request(hostile, 3, "Press", "Proofer"), first,
                                      {sheet("1", "Cyan"), sheet("1", "Black"), sheet("2", "Cyan")}, &error,
                                      &written))
        << error;
    // The file is named by its number alone, so the "../" in the job name has no effect on where
    // it lands.
    EXPECT_EQ(written, (dir_ / "1.ps").string());

    JobInfo second;
    second.title = "Explicit title";
    second.outputStyle = "From the job";
    // Zero copies and an empty style are passed on purpose, to see the one raised to 1 and the
    // other taken from the job.
    ASSERT_TRUE(render::spoolPrintJob(dir_.string(), request("Second", 0, "", "Proofer"), second, {sheet("iv")},
                                      &error, &written))
        << error;
    EXPECT_EQ(written, (dir_ / "2.ps").string());
    EXPECT_EQ(entries(), (std::set<std::string>{"1.json", "1.ps", "2.json", "2.ps"}));

    const std::vector<SpoolRecord> records = render::readSpool(dir_.string());
    ASSERT_EQ(records.size(), 2u);
    const SpoolRecord& a = records[0];
    EXPECT_EQ(a.sequence, 1);
    EXPECT_EQ(a.jobName, hostile);
    // Pages and plates are parallel lists with one entry per sheet, so page 1, printed on two
    // plates, is listed twice.
    EXPECT_EQ(a.pageNames, (std::vector<std::string>{"1", "1", "2"}));
    EXPECT_EQ(a.plateNames, (std::vector<std::string>{"Cyan", "Black", "Cyan"}));
    EXPECT_EQ(a.copies, 3);
    EXPECT_EQ(a.outputStyle, "Press");
    EXPECT_EQ(a.printerName, "Proofer");
    EXPECT_EQ(a.file, "1.ps");
    EXPECT_TRUE(a.negative);
    EXPECT_TRUE(a.flipHorizontal);
    EXPECT_FALSE(a.flipVertical);
    EXPECT_DOUBLE_EQ(a.scale, 0.5);

    const SpoolRecord& b = records[1];
    EXPECT_EQ(b.sequence, 2);
    EXPECT_EQ(b.copies, 1);                    // clamped up from 0
    EXPECT_EQ(b.outputStyle, "From the job");  // the record named none
    EXPECT_EQ(b.pageNames, (std::vector<std::string>{"iv"}));
    // A sheet without a plate still gets an empty entry, which keeps both lists the same length.
    EXPECT_EQ(b.plateNames, (std::vector<std::string>{""}));

    // The PostScript is the job's sheets, titled by the job name unless the
    // job gave a title.
    EXPECT_EQ(ghostscriptProblems(dir_ / "1.ps"), "");
    EXPECT_NE(readFile(dir_ / "1.ps").find("\n%%Title: (../Job /\\(a\\)\\\\ b)\n"), std::string::npos);
    EXPECT_NE(readFile(dir_ / "1.ps").find("\n%%Pages: 3\n"), std::string::npos);
    EXPECT_NE(readFile(dir_ / "2.ps").find("\n%%Title: (Explicit title)\n"), std::string::npos);
}

TEST_F(SpoolTest, NumberingContinuesAfterTheHighestJobInTheFolder) {
    writeFile(dir_ / "7.json", "{}");
    writeFile(dir_ / "12.ps", "%!");
    writeFile(dir_ / "40.txt", "not a job");
    writeFile(dir_ / "99999999999999999999.json", "{}");  // not a number of ours
    writeFile(dir_ / "x3.ps", "");
    std::string error, written;
    ASSERT_TRUE(render::spoolPrintJob(dir_.string(), request("J", 1, "", "P"), JobInfo{}, {sheet("1")}, &error,
                                      &written))
        << error;
    // The highest number counted is 12, and a lone .ps is enough to hold it. The 40 has another
    // extension, the row of nines is too large for a 64-bit number and x3 isn't a number, so the
    // next job is 13.
    EXPECT_EQ(written, (dir_ / "13.ps").string());
    EXPECT_TRUE(fs::exists(dir_ / "13.json"));
}

TEST_F(SpoolTest, DamagedRecordsAreSkippedOrReadWithDefaults) {
    writeFile(dir_ / "1.json", "{not json");
    writeFile(dir_ / "2.json",
              R"({"jobName": 5, "copies": "3", "pages": ["1", 2], "plates": [], "scale": -2,
                  "negative": "yes", "printerName": "P", "sequence": 77})");
    writeFile(dir_ / "3.json", "[]");
    writeFile(dir_ / "4.json", R"({"copies": 100000, "pages": ["a"], "plates": ["x", "y"]})");
    writeFile(dir_ / ".5.json.tmp-1-0", R"({"jobName": "half written"})");
    writeFile(dir_ / "6.json", R"({"copies": 18446744073709551615})");

    const std::vector<SpoolRecord> records = render::readSpool(dir_.string());
    // Records 2, 4 and 6 remain. The first is not JSON, the third is an array where an object is
    // needed, and the hidden one has the name of a temporary file, so its content doesn't matter.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].sequence, 2);  // the file name, not the field
    // A field of the wrong type costs that field and not the record: the numeric name reads as
    // empty, the copies given as text as 1, and the page given as a number keeps its place with an
    // empty name.
    EXPECT_EQ(records[0].jobName, "");
    EXPECT_EQ(records[0].copies, 1);
    EXPECT_EQ(records[0].pageNames, (std::vector<std::string>{"1", ""}));
    // The empty plate list is filled up to the two pages.
    EXPECT_EQ(records[0].plateNames, (std::vector<std::string>{"", ""}));
    EXPECT_FALSE(records[0].negative);
    EXPECT_DOUBLE_EQ(records[0].scale, 1.0);
    EXPECT_EQ(records[0].printerName, "P");
    EXPECT_EQ(records[1].copies, 32767);
    // The other way round, a plate beyond the single page is dropped.
    EXPECT_EQ(records[1].plateNames, (std::vector<std::string>{"x"}));
    // The value is 2^64 - 1, which would be -1 as a signed number and then be raised to 1 instead
    // of held at the upper limit.
    EXPECT_EQ(records[2].copies, 32767);  // past the signed range: still too many

    EXPECT_TRUE(render::readSpool((dir_ / "missing").string()).empty());
}

TEST_F(SpoolTest, FailedJobsLeaveTheSpoolUntouched) {
    // The preset text shows whether a failing call touches the output argument.
    std::string error, written = "unchanged";
    EXPECT_FALSE(render::spoolPrintJob((dir_ / "missing").string(), request("J", 1, "", "P"), JobInfo{},
                                       {sheet("1")}, &error, &written));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir_ / "missing"));

    error.clear();
    // The folder is fine here but the job has no sheets, so it must fail before any file is left.
    EXPECT_FALSE(render::spoolPrintJob(dir_.string(), request("J", 1, "", "P"), JobInfo{}, {}, &error, &written));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(written, "unchanged");
    EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace

namespace {

TEST_F(SpoolTest, APrintersSpoolFolderIsOneFolderWhateverItsName) {
    // A slash, a colon or a NUL becomes an underscore. The names "..", "." and the empty one would
    // lead to another folder than one of the printer's own, so they turn into a single underscore.
    const std::pair<std::string, std::string> cases[] = {
        {"Office LaserWriter", "Office LaserWriter"},
        {"a/b:c", "a_b_c"},
        {std::string("nul\0here", 8), "nul_here"},
        {"..", "_"},
        {".", "_"},
        {"", "_"},
    };
    for (const auto& [name, folder] : cases)
        EXPECT_EQ(render::printerSpoolFolder(name), home() + "/Library/Printers/" + folder + "/Spool") << name;
}

}  // namespace
