// The catalogue file as outside input: a stale, edited or damaged file never
// makes a stored id name another folder than the one it was given to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "carbon/CatalogueFile.h"
#include "carbon/Files.h"
#include "foundation/ProcessReset.h"
#include "testsupport/ProcessTest.h"

namespace carbon {
namespace {

namespace fs = std::filesystem;
using foundation::Str63;

// "volumes root=id ...; nodes id=path ...; next node volume".
std::string describe(const Catalogue& c) {
    std::ostringstream out;
    out << "volumes";
    for (const auto& [root, id] : c.volumeIds) out << ' ' << root << '=' << id;
    out << "; nodes";
    for (const auto& [path, id] : c.nodeIds) out << ' ' << id << '=' << path;
    out << "; next " << c.nextNode << ' ' << c.nextVolume;
    return out.str();
}

TEST(CatalogueFile, KeepsOnlyEntriesThatCanBeTrusted) {
    struct Case {
        const char* file;
        const char* read;
    };
    const Case cases[] = {
        {R"({"nextNode": 102, "nextVolume": -102, "volumes": {"/Volumes/Work": -101},
             "nodes": {"100": "/Users/a/Jobs", "101": "/Volumes/Work/Out"}})",
         "volumes /Volumes/Work=-101; nodes 100=/Users/a/Jobs 101=/Volumes/Work/Out; next 102 -102"},
        // Stale counters start past every stored id.
        {R"({"nextNode": 100, "nextVolume": -101, "volumes": {"/Volumes/A": -101, "/Volumes/B": -105},
             "nodes": {"100": "/a", "250": "/b"}})",
         "volumes /Volumes/A=-101 /Volumes/B=-105; nodes 100=/a 250=/b; next 251 -106"},
        // Missing counters, or ones that are not whole numbers in range, too.
        {R"({"nextNode": 1e300, "nextVolume": 1e10, "nodes": {"120": "/a"}})", "volumes; nodes 120=/a; next 121 -101"},
        {R"({"nextNode": 100.5, "nextVolume": "x", "volumes": {"/Volumes/A": -103}})",
         "volumes /Volumes/A=-103; nodes; next 100 -104"},
        {R"({"nextNode": -5, "nextVolume": -100})", "volumes; nodes; next 100 -101"},
        {R"({"nextNode": 2147483648, "nextVolume": -32769})", "volumes; nodes; next 2147483648 -32769"},
        {R"({"nextNode": 2147483649, "nextVolume": -32770})", "volumes; nodes; next 100 -101"},
        // The start-up volume's id, ids out of range or not whole, and
        // roots that are no volume are dropped.
        {R"({"volumes": {"/Volumes/A": -100, "/Volumes/B": 5, "/Volumes/C": 1e300, "/Volumes/D": -101.5,
                          "/Volumes/E": -32769, "/": -102, "/Volumes/F/G": -103, "/Volumes/..": -104,
                          "/Volumes/H": "-105", "/Volumes/I": -106.0}})",
         "volumes /Volumes/I=-106; nodes; next 100 -107"},
        // Node keys count only as an id written plainly, in range; paths
        // only absolute, written plainly, and no volume root.
        {R"({"nodes": {" 101": "/a", "+102": "/b", "0103": "/c", "1e2": "/d", "99": "/e", "2": "/f",
                        "4294967396": "/g", "-104": "/h", "105": "relative", "106": "/i/", "107": "/j//k",
                        "108": "/l/../m", "109": "/Volumes/A", "110": 5, "111": "/", "2147483647": "/n",
                        "112": "/Volumes/A/o"}})",
         "volumes; nodes 112=/Volumes/A/o 2147483647=/n; next 2147483648 -101"},
        // An id or a path met twice is dropped everywhere.
        {R"({"volumes": {"/Volumes/A": -101, "/Volumes/B": -101, "/Volumes/C": -102},
             "nodes": {"100": "/a", "101": "/a", "102": "/b"}})",
         "volumes /Volumes/C=-102; nodes 102=/b; next 103 -103"},
        // Damaged files start afresh.
        {"", "volumes; nodes; next 100 -101"},
        {"[1, 2]", "volumes; nodes; next 100 -101"},
        {R"({"volumes": [1], "nodes": "x", "nextNode": null})", "volumes; nodes; next 100 -101"},
        {"{\"nodes\": {\"100\": \"/\xff\"}}", "volumes; nodes; next 100 -101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Catalogue read = readCatalogue(c.file);
        EXPECT_EQ(describe(read), c.read);
        // What is written reads back the same.
        EXPECT_EQ(describe(readCatalogue(writeCatalogue(read))), c.read);
    }
}

TEST(CatalogueFile, CountersPastTheLastIdFindAFreeOne) {
    Catalogue full = readCatalogue(R"({"volumes": {"/Volumes/A": -32768, "/Volumes/B": -101},
                                       "nodes": {"2147483647": "/a", "100": "/b"}})");
    EXPECT_EQ(full.addNode("/c"), 101);
    EXPECT_EQ(full.addVolume("/Volumes/C"), -102);
    EXPECT_EQ(full.nodePaths.at(101), "/c");
    EXPECT_EQ(full.volumeRoots.at(-102), "/Volumes/C");
}

class CatalogueFileInUse : public testsupport::ProcessTest {
protected:
    std::string make(const std::string& relative) {
        const fs::path p = fs::path(home()) / relative;
        fs::create_directories(p);
        return p.string();
    }
    void writeCatalogueFile(const std::string& text) {
        const fs::path file = fs::path(home()) / "Library/Application Support/Carbon/Catalogue.json";
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
        foundation::resetProcess();
    }
    std::int32_t folderId(const std::string& path) {
        FSRef ref;
        EXPECT_EQ(FSPathMakeRef(path, &ref), noErr) << path;
        FSCatalogInfo info;
        EXPECT_EQ(FSGetCatalogInfo(ref, &info), noErr);
        return info.nodeID;
    }
    std::string pathOf(std::int16_t vRefNum, std::int32_t id) {
        FSSpec spec;
        FSRef ref;
        if (FSMakeFSSpec(vRefNum, id, Str63(), &spec) != noErr || FSpMakeFSRef(spec, &ref) != noErr) return "none";
        return ref.path;
    }
};

// A stored folder id keeps naming its folder when the file's counter is
// stale or not a number: a folder met later gets an id of its own.
TEST_F(CatalogueFileInUse, AStoredIdKeepsItsFolderWhateverTheCounterSays) {
    const std::string jobs = make("Jobs");
    const std::string later = make("Later");
    for (const char* counter : {"100", "1e300", "1e10", "-3", "\"101\"", "100.5"}) {
        SCOPED_TRACE(counter);
        writeCatalogueFile(std::string(R"({"nextVolume": -101, "nextNode": )") + counter + R"(, "nodes": {"100": ")" +
                           jobs + R"("}})");
        const std::int32_t laterId = folderId(later);
        EXPECT_NE(laterId, 100);
        EXPECT_EQ(pathOf(kBootVolumeRefNum, 100), jobs);
        EXPECT_EQ(pathOf(kBootVolumeRefNum, laterId), later);
        // The next run reads what this one wrote and agrees.
        foundation::resetProcess();
        EXPECT_EQ(pathOf(kBootVolumeRefNum, 100), jobs);
        EXPECT_EQ(folderId(later), laterId);
    }
}

// Two ids for one folder, or one id for two, name neither.
TEST_F(CatalogueFileInUse, RepeatedEntriesNameNoFolder) {
    const std::string jobs = make("Jobs");
    const std::string out = make("Out");
    writeCatalogueFile(R"({"nextNode": 103, "nextVolume": -101, "nodes": {"100": ")" + jobs + R"(", "101": ")" + jobs +
                       R"(", "102": ")" + out + R"("}})");
    EXPECT_EQ(pathOf(kBootVolumeRefNum, 100), "none");
    EXPECT_EQ(pathOf(kBootVolumeRefNum, 101), "none");
    EXPECT_EQ(pathOf(kBootVolumeRefNum, 102), out);
    const std::int32_t jobsId = folderId(jobs);
    EXPECT_GE(jobsId, 103);
    EXPECT_EQ(pathOf(kBootVolumeRefNum, jobsId), jobs);
}

}  // namespace
}  // namespace carbon
