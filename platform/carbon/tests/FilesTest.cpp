/*
 * Runs the file calls on real items below the test's home() and checks the paths, specs, ids and
 * status codes they give. The fixture makes an item on disk and turns its path into an FSSpec,
 * which the tests then convert back or compare. Resetting the process stands for a later run with
 * the same home, so what survives it must have been stored. Failures are partly real, such as a
 * missing file, and partly injected by name with failCall.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "carbon/CallFailures.h"
#include "carbon/Files.h"
#include "carbon/Folders.h"
#include "foundation/ProcessReset.h"
#include "testsupport/ProcessTest.h"

namespace carbon {
namespace {

namespace fs = std::filesystem;
using foundation::Str63;

class FilesTest : public testsupport::ProcessTest {
protected:
    // Missing parent folders are made too, and an existing file is overwritten. For a folder the
    // text is ignored.
    std::string make(const std::string& relative, bool folder = false, const std::string& text = "x") {
        const fs::path p = fs::path(home()) / relative;
        fs::create_directories(folder ? p : p.parent_path());
        // The temporary stream closes at the end of the statement, so the text is written before a
        // test opens the file.
        if (!folder) std::ofstream(p) << text;
        return p.string();
    }
    FSSpec specOf(const std::string& path) {
        FSRef ref;
        EXPECT_EQ(FSPathMakeRef(path, &ref), noErr) << path;
        FSSpec spec;
        // The null argument asks for no catalogue information, only for the spec.
        EXPECT_EQ(FSGetCatalogInfo(ref, nullptr, &spec), noErr);
        return spec;
    }
};

TEST_F(FilesTest, FSSpecsRoundTripAndKeepTheirIdsAcrossRuns) {
    const std::string file = make("Jobs/Brochure.indd");
    const FSSpec spec = specOf(file);
    EXPECT_EQ(spec.vRefNum, kBootVolumeRefNum);
    // Ids given to folders start at 100, the first value of the catalogue's node counter.
    EXPECT_GE(spec.parID, 100);
    EXPECT_EQ(spec.name.macRoman(), "Brochure.indd");

    FSSpec made;
    ASSERT_EQ(FSMakeFSSpec(spec.vRefNum, spec.parID, Str63::fromUtf8("Brochure.indd"), &made), noErr);
    EXPECT_EQ(made, spec);
    FSRef ref;
    ASSERT_EQ(FSpMakeFSRef(made, &ref), noErr);
    EXPECT_EQ(ref.path, file);
    // One item, one path: dots and repeated slashes resolve to the same reference.
    FSRef spelled;
    ASSERT_EQ(FSPathMakeRef(home() + "/./Jobs//../Jobs/Brochure.indd/", &spelled), noErr);
    EXPECT_EQ(spelled, ref);
    std::string hfs;
    ASSERT_EQ(FSpMakeHFSPath(spec, &hfs), noErr);
    // The home path begins with a slash, so replacing slashes with colons also puts the colon
    // after the volume name.
    std::string expected = "Macintosh HD" + home() + "/Jobs/Brochure.indd";
    std::replace(expected.begin(), expected.end(), '/', ':');
    EXPECT_EQ(hfs, expected);

    // A later run (same home) finds the same folder under the same id, even
    // when it meets other folders first, and a new folder gets a new id.
    foundation::resetProcess();
    const std::string other = make("Other", true);
    FSCatalogInfo info;
    // The new folder is looked up before Jobs, so if ids were handed out afresh in each run it
    // would take the one Jobs had.
    ASSERT_EQ(FSGetCatalogInfo(FSRef{other}, &info), noErr);
    EXPECT_NE(info.nodeID, spec.parID);
    EXPECT_EQ(specOf(file), spec);
    // The parent id in a file's spec is the node id of the folder that holds it.
    EXPECT_EQ(specOf(make("Other/a.txt")).parID, info.nodeID);
}

TEST_F(FilesTest, LongNamesAreShortenedAndResolveBack) {
    // The name has 80 + 5 = 85 characters, more than the 63 that a spec can hold.
    const std::string longName = std::string(80, 'n') + ".indd";
    const std::string file = make("Jobs/" + longName);
    const FSSpec spec = specOf(file);
    EXPECT_LE(spec.name.length(), 63u);
    // A shortened name carries a # and keeps its extension at the very end, here the last five
    // characters.
    EXPECT_NE(spec.name.macRoman().find('#'), std::string::npos);
    EXPECT_EQ(spec.name.macRoman().substr(spec.name.length() - 5), ".indd");
    FSRef ref;
    ASSERT_EQ(FSpMakeFSRef(spec, &ref), noErr);
    EXPECT_EQ(ref.path, file);
}

// Names with characters Mac Roman lacks carry their id too, so two of them
// that convert alike stay two items and each resolves back to its own file.
TEST_F(FilesTest, NamesWithoutAMacRomanFormAreShortenedAndResolveBack) {
    const std::string first = make("Jobs/\u65E5\u672C.qxp");
    const std::string second = make("Jobs/\u4E2D\u56FD.qxp");
    const FSSpec a = specOf(first);
    const FSSpec b = specOf(second);
    // Both files are in the same folder, so the specs can differ only in their names.
    EXPECT_NE(a, b);
    for (const auto& [spec, file] : {std::pair{a, first}, std::pair{b, second}}) {
        EXPECT_NE(spec.name.macRoman().find('#'), std::string::npos) << spec.name.macRoman();
        // The extension follows the id, once.
        EXPECT_EQ(spec.name.macRoman().find(".qxp"), spec.name.length() - 4) << spec.name.macRoman();
        FSRef ref;
        ASSERT_EQ(FSpMakeFSRef(spec, &ref), noErr);
        EXPECT_EQ(ref.path, file);
        FSSpec made;
        // The shortened name is itself accepted as input, so a caller can take a spec apart and
        // build an equal one from its parts.
        ASSERT_EQ(FSMakeFSSpec(spec.vRefNum, spec.parID, spec.name, &made), noErr);
        EXPECT_EQ(made, spec);
    }
    // A name Mac Roman holds keeps its plain form.
    EXPECT_EQ(specOf(make("Jobs/Br\u00FCch\u00FCre \u03A9.qxp")).name.macRoman().find('#'), std::string::npos);
}

// The steps build on each other: Full must hold a file when its deletion is tried, and b.txt must
// still be beside Full when the rename is tried.
TEST_F(FilesTest, StatusesOfFailedCalls) {
    const std::string folder = make("Full", true);
    make("Full/a.txt");
    const std::string other = make("b.txt");
    // These references are built straight from paths, which allows one for an item that does not
    // exist.
    FSRef full{folder}, b{other}, missing{home() + "/nothing"};
    FSSpec spec;
    const FSSpec folderSpec = specOf(folder);
    FSCatalogInfo info;
    ASSERT_EQ(FSGetCatalogInfo(full, &info), noErr);

    EXPECT_EQ(FSMakeFSSpec(folderSpec.vRefNum, info.nodeID, Str63::fromUtf8("gone"), &spec), fnfErr);
    EXPECT_EQ(spec.name.macRoman(), "gone");  // filled all the same, for a file about to be made
    // An id that no folder has gives dirNFErr, while an unknown volume number on the next line
    // gives nsvErr.
    EXPECT_EQ(FSMakeFSSpec(folderSpec.vRefNum, 99999, Str63::fromUtf8("a"), &spec), dirNFErr);
    EXPECT_EQ(FSMakeFSSpec(-3000, 2, Str63::fromUtf8("a"), &spec), nsvErr);
    // The colon separates the parts of an HFS path, so it cannot be part of a name.
    EXPECT_EQ(FSMakeFSSpec(folderSpec.vRefNum, info.nodeID, Str63::fromUtf8("a:b"), &spec), bdNamErr);
    EXPECT_EQ(FSPathMakeRef("relative/path", nullptr), paramErr);
    EXPECT_EQ(FSPathMakeRef(missing.path, nullptr), fnfErr);
    // A folder that still has something in it is reported as busy and not deleted.
    EXPECT_EQ(FSDeleteObject(full), fBsyErr);
    EXPECT_EQ(FSDeleteObject(missing), fnfErr);
    // The name is taken by the folder beside the file, so a folder blocks a file's new name as
    // well.
    EXPECT_EQ(FSRenameUnicode(b, "Full"), dupFNErr);
    for (const char* bad : {"", ".", "..", "a/b"}) EXPECT_EQ(FSRenameUnicode(b, bad), bdNamErr) << bad;
    EXPECT_EQ(FSDeleteObject(FSRef{"/"}), permErr);
    ASSERT_EQ(FSMoveObject(b, full), noErr);
    // This is where the first move put the file. A second b.txt is then made in the old place, so
    // moving it meets a name already in use.
    FSRef again{folder + "/b.txt"};
    make("b.txt");
    EXPECT_EQ(FSMoveObject(b, full), dupFNErr);
    EXPECT_TRUE(fs::exists(again.path));

    // Any call can be made to fail, for a given number of calls.
    failCall("FSDeleteObject", ioErr, 1);
    // The count of 1 is used up here, before the file is touched, so the same call two lines below
    // really deletes it.
    EXPECT_EQ(FSDeleteObject(again), ioErr);
    EXPECT_TRUE(fs::exists(again.path));
    EXPECT_EQ(FSDeleteObject(again), noErr);
    // A count of -1 goes on failing until the failures are cleared. The name given is FindFolder,
    // yet it also governs FSFindFolder.
    failCall("FindFolder", permErr, -1);
    EXPECT_EQ(FSFindFolder(kUserDomain, FolderType::preferences, true, nullptr), permErr);
    EXPECT_EQ(FSFindFolder(kUserDomain, FolderType::preferences, true, nullptr), permErr);
    clearCallFailures();
    EXPECT_EQ(FSFindFolder(kUserDomain, FolderType::preferences, true, nullptr), noErr);
}

TEST_F(FilesTest, CatalogueInformationTellsFoldersPackagesVolumesAndLinks) {
    const std::string folder = make("Plain", true);
    const std::string app = make("Tool.app", true);
    // Thing has no extension and counts as a package because of its Contents/Info.plist, whereas
    // the empty Tool.app counts by its name.
    const std::string bundle = make("Thing/Contents/Info.plist");
    fs::create_directory_symlink(folder, fs::path(home()) / "Link");
    struct Case {
        std::string path;
        bool container, package, volume, link;
    } cases[] = {
        {folder, true, false, false, false},           {app, true, true, false, false},
        {home() + "/Thing", true, true, false, false}, {"/", true, false, true, false},
        {home() + "/Link", false, false, false, true}, {bundle, false, false, false, false},
    };
    // The link is described as itself and not as the folder it points to, so it is no container.
    for (const auto& c : cases) {
        FSCatalogInfo info;
        ASSERT_EQ(FSGetCatalogInfo(FSRef{c.path}, &info), noErr) << c.path;
        EXPECT_EQ(info.isContainer, c.container) << c.path;
        EXPECT_EQ(info.isPackage, c.package) << c.path;
        EXPECT_EQ(info.isVolume, c.volume) << c.path;
        EXPECT_EQ(info.isSymbolicLink, c.link) << c.path;
    }
    // Deleting a link removes the link, never what it points to.
    ASSERT_EQ(FSDeleteObject(FSRef{home() + "/Link"}), noErr);
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(FilesTest, ForksReadShortFilesWithEndOfFileAndReplaceSafely) {
    const std::string file = make("data.bin", false, "abc");
    FSIORefNum fork = 0;
    ASSERT_EQ(FSOpenFork(FSRef{file}, ForkPermission::read, &fork), noErr);
    char buffer[8] = {};
    std::size_t actual = 0;
    // Eight bytes are asked for and the file has three: the status reports the end of the file,
    // but the three bytes are delivered and counted.
    EXPECT_EQ(FSReadFork(fork, sizeof buffer, buffer, &actual), eofErr);
    EXPECT_EQ(actual, 3u);
    EXPECT_EQ(FSCloseFork(fork), noErr);
    // Closing gives up the fork number, so using it a second time is an error.
    EXPECT_EQ(FSCloseFork(fork), rfNumErr);

    FSRef folder{home()}, temp;
    ASSERT_EQ(FSCreateFileUnicode(folder, "data.tmp", &temp), noErr);
    EXPECT_EQ(FSCreateFileUnicode(folder, "data.tmp"), dupFNErr);
    ASSERT_EQ(FSOpenFork(temp, ForkPermission::readWrite, &fork), noErr);
    ASSERT_EQ(FSWriteFork(fork, 5, "hello", &actual), noErr);
    ASSERT_EQ(FSCloseFork(fork), noErr);
    // The temporary file takes over the name data.bin: the old path now reads "hello" and data.tmp
    // is gone.
    ASSERT_EQ(FSReplaceObject(temp, folder, "data.bin"), noErr);
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "hello");
    EXPECT_FALSE(fs::exists(temp.path));
}

TEST_F(FilesTest, FindFolderCreatesOnlyWhenAsked) {
    FSRef trash;
    // Without the create flag a missing folder is an error. The next call succeeds with the flag
    // set.
    EXPECT_EQ(FSFindFolder(kUserDomain, FolderType::trash, false, &trash), fnfErr);
    ASSERT_EQ(FSFindFolder(kUserDomain, FolderType::trash, true, &trash), noErr);
    EXPECT_EQ(trash.path, home() + "/.Trash");
    std::int16_t vRef = 0;
    std::int32_t dirID = 0;
    ASSERT_EQ(FindFolder(kUserDomain, FolderType::preferences, true, &vRef, &dirID), noErr);
    EXPECT_EQ(vRef, kBootVolumeRefNum);
    FSSpec spec;
    // An empty name stands for the directory itself, so a volume number and a directory id are
    // enough to get back to the folder's path.
    ASSERT_EQ(FSMakeFSSpec(vRef, dirID, Str63{}, &spec), noErr);
    FSRef prefs;
    ASSERT_EQ(FSpMakeFSRef(spec, &prefs), noErr);
    EXPECT_EQ(prefs.path, home() + "/Library/Preferences");
}

}  // namespace
}  // namespace carbon
