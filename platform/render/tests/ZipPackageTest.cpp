// ZIP packages of stored entries, checked with unzip.

#include "TestSupport.h"

#include "render/ZipPackage.h"

namespace {

using namespace render_test;

class ZipPackage : public ScratchFolder {};

TEST_F(ZipPackage, EntriesAreStoredInOrderAndReadBackByUnzip) {
    const std::string path = (dir_ / "a.zip").string();
    std::string error;
    ASSERT_TRUE(
        render::writeZipPackage(path, {{"mimetype", "application/x-test"}, {"a/b.xml", "<b/>"}, {"empty", ""}}, &error))
        << error;
    const std::string bytes = readFile(path);
    // A ZIP local header has 30 fixed bytes, then the name. The 8 letters of "mimetype" end at 38,
    // and finding the content there in plain form shows that it is stored uncompressed with no
    // extra field between.
    EXPECT_EQ(bytes.substr(30, 8), "mimetype") << "the first entry's name right after its header";
    EXPECT_EQ(bytes.substr(38, 18), "application/x-test");
    EXPECT_EQ(runCommand("unzip -tq " + shellQuote(path) + " 2>&1").exitCode, 0);
    // Zipinfo's bare listing gives the names in the order of the package's directory, so this
    // checks the order as well as the names.
    EXPECT_EQ(runCommand("unzip -Z1 " + shellQuote(path)).output, "mimetype\na/b.xml\nempty\n");
    EXPECT_EQ(runCommand("unzip -p " + shellQuote(path) + " a/b.xml").output, "<b/>");
    EXPECT_EQ(entries(), std::set<std::string>{"a.zip"}) << "no temporary file left";
}

TEST_F(ZipPackage, ThePackagesCrcIsZipsOwn) {
    EXPECT_EQ(render::zipCrc32("123456789"), 0xCBF43926ul);  // the standard check value
    EXPECT_EQ(render::zipCrc32(""), 0ul);
}

TEST_F(ZipPackage, EntriesAPackageCannotHoldAreRefusedAndNothingIsWritten) {
    const std::string path = (dir_ / "a.zip").string();
    // The repeated name must be refused even though the two contents differ.
    const std::pair<const char*, std::vector<render::ZipEntry>> cases[] = {
        {"no entries", {}},
        {"an empty name", {{"", "x"}}},
        {"an absolute name", {{"/etc/x", "x"}}},
        {"a name that climbs out", {{"a/../../x", "x"}}},
        {"one name twice", {{"a", "x"}, {"a", "y"}}},
    };
    // Inside the loop this name hides the fixture's entries(), which is why the folder is checked
    // after it, once for all the cases.
    for (const auto& [what, entries] : cases) {
        std::string error;
        EXPECT_FALSE(render::writeZipPackage(path, entries, &error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
    std::string error;
    // Here the entry is fine and the folder is missing; the writer must report that and not create
    // it.
    EXPECT_FALSE(render::writeZipPackage((dir_ / "none" / "a.zip").string(), {{"a", "x"}}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(entries().empty());
}

}  // namespace
