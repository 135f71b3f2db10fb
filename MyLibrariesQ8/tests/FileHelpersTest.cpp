/*
 * Runs the path, slot, delete, rename and trash helpers on files created under the test's home
 * folder, and compares both the status codes and what is left on disk. DeleteDuplicateFile,
 * HandleRenameDuplicateFile and HandleDeleteTempFolder take no path: a test first stores one with
 * setPathSlot, and each helper then works on its own slot. Tests that expect a folder to reach the
 * Trash create the Trash first, because DeleteFolder fails without one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "MyLibrariesQ8/FileOperations.h"
#include "MyLibrariesQ8/FilePaths.h"
#include "MyLibrariesQ8/PathSlots.h"
#include "carbon/CallFailures.h"
#include "testsupport/ProcessTest.h"

namespace mylib {
namespace {

namespace fs = std::filesystem;
using foundation::Str255;
using foundation::Str63;

class FileHelpersTest : public testsupport::ProcessTest {
protected:
    // Creates the item along with its missing parent folders and returns its full path. With
    // folder set, text is unused; otherwise an existing file is overwritten. The ofstream is a
    // temporary, so the text is flushed and the file closed before the path is returned.
    std::string make(const std::string& relative, bool folder = false, const std::string& text = "x") {
        const fs::path p = fs::path(home()) / relative;
        fs::create_directories(folder ? p : p.parent_path());
        if (!folder) std::ofstream(p) << text;
        return p.string();
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        // A file that can't be opened also reads as an empty string, so a missing file fails a
        // comparison with expected text.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string trash() const { return home() + "/.Trash"; }
};

TEST_F(FileHelpersTest, PathHelpersConvertBetweenTheForms) {
    const std::string file = make("Jobs/Brochure.indd");
    FSSpec spec;
    bool folder = true;
    ASSERT_EQ(FSPathMakeFSSpec(file.c_str(), &spec, &folder), carbon::noErr);
    EXPECT_FALSE(folder);
    EXPECT_EQ(FSPathMakeFSSpec((home() + "/none").c_str(), &spec, &folder), carbon::fnfErr);
    // The folder flag is optional. This call also fills spec again after the failed lookup above,
    // and the rest of the test relies on it.
    ASSERT_EQ(FSPathMakeFSSpec(file.c_str(), &spec, nullptr), carbon::noErr);

    // The HFS form is the volume name followed by the path with colons for slashes: /Users/a/f
    // becomes Macintosh HD:Users:a:f.
    std::string hfs = "Macintosh HD" + file;
    std::replace(hfs.begin(), hfs.end(), '/', ':');
    EXPECT_EQ(CopyMacHFSPath(spec), hfs);
    EXPECT_EQ(CopyPOSIXPath(spec), file);
    EXPECT_EQ(CopyPOSIXPathStringFromFileSpec(spec), file);
    std::string cPath = "stale";
    EXPECT_EQ(GetPOSIXPathFromFileSpecAsCString(spec, &cPath), carbon::noErr);
    EXPECT_EQ(cPath, file);
    Str255 name;
    GetFileNameFromFileFSSpec(spec, name);
    EXPECT_EQ(name.macRoman(), "Brochure.indd");
    EXPECT_TRUE(FileExists(spec));

    // The same folder reaches a name through its path.
    FSSpec viaFolder;
    ASSERT_EQ(
        GetFSSpecFromFolderAndFileName(spec.vRefNum, spec.parID, Str255::fromMacRoman("Brochure.indd"), &viaFolder),
        carbon::noErr);
    EXPECT_EQ(viaFolder, spec);

    // Gone: every helper answers its empty form.
    FSSpec gone = spec;
    gone.name = Str63::fromMacRoman("Gone.indd");
    EXPECT_EQ(CopyMacHFSPath(gone), std::nullopt);
    EXPECT_EQ(CopyPOSIXPath(gone), std::nullopt);
    EXPECT_EQ(CopyPOSIXPathStringFromFileSpec(gone), "");
    EXPECT_EQ(GetPOSIXPathFromFileSpecAsCString(gone, &cPath), -1);
    EXPECT_EQ(cPath, "");
    name = Str255::fromMacRoman("stale");
    GetFileNameFromFileFSSpec(gone, name);
    EXPECT_TRUE(name.empty());
    EXPECT_FALSE(FileExists(gone));
    EXPECT_FALSE(FileExists(FSSpec{}));

    EXPECT_TRUE(IsFolder(FSRef{home() + "/Jobs"}));
    // A directory named like an application counts as a package, not a folder, and the root is
    // turned down as well, so a true answer means more than being a directory.
    EXPECT_FALSE(IsFolder(FSRef{make("Tool.app", true)}));
    EXPECT_FALSE(IsFolder(FSRef{"/"}));
    EXPECT_FALSE(IsFolder(FSRef{file}));
}

TEST_F(FileHelpersTest, LongNamesReachTheirHfsPathThroughTheFolder) {
    // 75 bytes, more than the 63 that a spec's name can hold, so the full name in the HFS path
    // can't come from spec.name alone.
    const std::string longName = std::string(70, 'L') + ".indd";
    const std::string file = make("Jobs/" + longName);
    FSSpec spec;
    ASSERT_EQ(FSPathMakeFSSpec(file.c_str(), &spec, nullptr), carbon::noErr);
    auto hfs = CopyMacHFSPath(spec);
    ASSERT_TRUE(hfs);
    EXPECT_EQ(hfs->substr(hfs->size() - longName.size()), longName);
}

TEST_F(FileHelpersTest, PathSlotsHoldAtMost999BytesAndIgnoreUnknownSlots) {
    EXPECT_TRUE(setPathSlot(2, std::string(999, 'a')));
    EXPECT_EQ(pathSlot(2).size(), 999u);
    // Longer paths are refused and empty the slot, whatever it held; bytes
    // count, not characters.
    for (const std::string& tooLong : {std::string(1200, 'a'), std::string(998, 'a') + "é"}) {
        // Filling the slot first proves that the refusal clears it. The second path has 999
        // characters but 1000 bytes, because é takes two in UTF-8.
        setPathSlot(2, "/Out/keep.pdf");
        EXPECT_FALSE(setPathSlot(2, tooLong));
        EXPECT_EQ(pathSlot(2), "");
    }
    EXPECT_EQ(DeleteDuplicateFile(), carbon::paramErr);

    EXPECT_FALSE(setPathSlot(6, "/x"));
    EXPECT_FALSE(setPathSlot(-1, "/x"));
    EXPECT_EQ(pathSlot(6), "");
    // The explicit length keeps the zero byte in the string; the slot stores only what comes
    // before it.
    setPathSlot(1, std::string("/a\0/b", 5));
    EXPECT_EQ(pathSlot(1), "/a");
}

TEST_F(FileHelpersTest, DeleteDuplicateFileDeletesFilesOnly) {
    const std::string file = make("Out/Brochure.pdf");
    // A folder in the slot gives noErr and deletes nothing, so noErr alone does not mean that
    // something was removed.
    setPathSlot(kFileToDeleteSlot, home() + "/Out");
    EXPECT_EQ(DeleteDuplicateFile(), carbon::noErr);
    EXPECT_TRUE(fs::exists(file));
    setPathSlot(kFileToDeleteSlot, file);
    EXPECT_EQ(DeleteDuplicateFile(), carbon::noErr);
    EXPECT_FALSE(fs::exists(file));
    // The slot keeps its path after a delete, so a second call looks for the same file and gets
    // fnfErr, not the paramErr of an empty slot.
    EXPECT_EQ(DeleteDuplicateFile(), carbon::fnfErr);
    setPathSlot(kFileToDeleteSlot, "");
    EXPECT_EQ(DeleteDuplicateFile(), carbon::paramErr);

    // A link goes, what it points to stays.
    const std::string target = make("Keep/keep.txt");
    fs::create_symlink(target, home() + "/link");
    setPathSlot(kFileToDeleteSlot, home() + "/link");
    EXPECT_EQ(DeleteDuplicateFile(), carbon::noErr);
    // symlink_status looks at the link itself; plain exists on the path would follow it to the
    // target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(home() + "/link")));
    EXPECT_TRUE(fs::exists(target));
}

TEST_F(FileHelpersTest, RenameDuplicateReplacesAnItemOfTheNewName) {
    const std::string duplicate = make("Packages/Brochure copy.indd", false, "duplicate");
    const std::string older = make("Packages/Brochure_007.indd", false, "older");
    setPathSlot(kDupDocumentFullPathSlot, duplicate);
    EXPECT_EQ(HandleRenameDuplicateFile(Str255::fromMacRoman("Brochure_007.indd")), carbon::noErr);
    EXPECT_FALSE(fs::exists(duplicate));
    EXPECT_EQ(read(older), "duplicate");

    // Its own name: nothing deleted, nothing changed.
    setPathSlot(kDupDocumentFullPathSlot, older);
    EXPECT_EQ(HandleRenameDuplicateFile(Str255::fromMacRoman("Brochure_007.indd")), carbon::noErr);
    EXPECT_EQ(read(older), "duplicate");
}

TEST_F(FileHelpersTest, RenameDuplicateRefusesNamesOutsideItsFolder) {
    const std::string duplicate = make("Packages/Doc.indd", false, "duplicate");
    const std::string victim = make("victim.indd", false, "keep");
    setPathSlot(kDupDocumentFullPathSlot, duplicate);
    // These are an empty name, the two dot entries, names with a slash or a colon, which separate
    // the parts of POSIX and HFS paths, one with a zero byte, and one of 64 bytes, just over the
    // limit. The ../victim.indd entry points at an existing file, which a careless rename would
    // replace.
    const std::string bad[] = {
        "", ".", "..", "../victim.indd", "a:b.indd", std::string("a\0b", 3), std::string(64, 'n')};
    for (const auto& name : bad) {
        EXPECT_EQ(HandleRenameDuplicateFile(Str255::fromMacRoman(name)), carbon::bdNamErr) << name;
        EXPECT_EQ(read(duplicate), "duplicate");
    }
    EXPECT_EQ(read(victim), "keep");
    // 63 bytes is the longest name accepted. This call renames the duplicate, so it has to follow
    // the refusals, which expect the file in place.
    EXPECT_EQ(HandleRenameDuplicateFile(Str255::fromMacRoman(std::string(63, 'n'))), carbon::noErr);

    // A folder in the slot is left alone with noErr, while a path with nothing behind it gives
    // fnfErr.
    setPathSlot(kDupDocumentFullPathSlot, home() + "/Packages");
    EXPECT_EQ(HandleRenameDuplicateFile(Str255::fromMacRoman("x.indd")), carbon::noErr);
    EXPECT_TRUE(fs::is_directory(home() + "/Packages"));
    setPathSlot(kDupDocumentFullPathSlot, home() + "/missing.indd");
    EXPECT_EQ(HandleRenameDuplicateFile(Str255::fromMacRoman("x.indd")), carbon::fnfErr);
}

TEST_F(FileHelpersTest, TempFolderIsDeletedWhenEmptyAndTrashedUnderNumberedNamesWhenFull) {
    fs::create_directories(trash());
    const std::string empty = make("Temp/Packages", true);
    setPathSlot(kFolderToDeleteSlot, empty);
    EXPECT_EQ(HandleDeleteTempFolder(), carbon::noErr);
    EXPECT_FALSE(fs::exists(empty));

    // Builds the folder again with a file in it for each call, as a successful call takes it away.
    const auto fullFolder = [&] {
        make("Temp/Packages/Doc.indd");
        return home() + "/Temp/Packages";
    };
    setPathSlot(kFolderToDeleteSlot, fullFolder());
    EXPECT_EQ(HandleDeleteTempFolder(), carbon::noErr);
    EXPECT_TRUE(fs::exists(trash() + "/Packages/Doc.indd"));

    // The Trash holds "Packages" now: the folder arrives as ...8000, then ...8001.
    for (const char* expected : {"CorvelLotvaneID8000", "CorvelLotvaneID8001"}) {
        setPathSlot(kFolderToDeleteSlot, fullFolder());
        EXPECT_EQ(HandleDeleteTempFolder(), carbon::noErr);
        EXPECT_TRUE(fs::exists(trash() + "/" + expected + "/Doc.indd")) << expected;
        EXPECT_FALSE(fs::exists(home() + "/Temp/Packages"));
    }

    // A file in the slot stays.
    const std::string file = make("Temp/file.txt");
    setPathSlot(kFolderToDeleteSlot, file);
    EXPECT_EQ(HandleDeleteTempFolder(), carbon::noErr);
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(FileHelpersTest, DeleteFolderRefusesWhatIsNoPlainFolder) {
    fs::create_directories(trash());
    make("Home/inside.txt");
    const std::string app = make("Tool.app/Contents/MacOS/tool");
    const std::string file = make("plain.txt");
    const std::string real = make("Real/keep.txt");
    // DeleteFolder must judge the link itself: following it would put Real in the Trash.
    fs::create_directory_symlink(home() + "/Real", home() + "/Link");
    const Str255 base = Str255::fromMacRoman(kTempFolderTrashBaseName);
    for (const std::string& path :
         {file, home() + "/Tool.app", std::string("/"), home(), trash(), home() + "/Link", home() + "/missing"}) {
        EXPECT_EQ(DeleteFolder(FSRef{path}, base), -1) << path;
    }
    EXPECT_TRUE(fs::exists(app));
    EXPECT_TRUE(fs::exists(real));
    EXPECT_TRUE(fs::exists(file));
    // The slot's link to a folder counts as a file: nothing happens.
    setPathSlot(kFolderToDeleteSlot, home() + "/Link");
    EXPECT_EQ(HandleDeleteTempFolder(), carbon::noErr);
    EXPECT_TRUE(fs::exists(real));
}

TEST_F(FileHelpersTest, DeleteFolderAnswersTheFailureThatStoppedIt) {
    const std::string full = make("Full/a.txt");
    const FSRef folder{home() + "/Full"};
    const Str255 base = Str255::fromMacRoman(kTempFolderTrashBaseName);
    // No Trash yet: its status, and the folder stays.
    EXPECT_EQ(DeleteFolder(folder, base), carbon::fnfErr);
    // A Full in the Trash already takes the plain name, so DeleteFolder has to try numbered
    // renames, which is where the failure set below strikes.
    fs::create_directories(trash() + "/Full");
    // A rename that fails for another reason than a taken name ends the attempts.
    carbon::failCall("FSRenameUnicode", carbon::permErr, -1);
    EXPECT_EQ(DeleteFolder(folder, base), carbon::permErr);
    carbon::clearCallFailures();
    EXPECT_TRUE(fs::exists(full));
    // Names that are taken in the folder itself are skipped.
    make("CorvelLotvaneID8000", true);
    // 8000 is free in the Trash but taken beside Full, so a number has to be free in both places;
    // 8001 is the first that is.
    EXPECT_EQ(DeleteFolder(folder, base), carbon::noErr);
    EXPECT_TRUE(fs::exists(trash() + "/CorvelLotvaneID8001/a.txt"));
}

}  // namespace
}  // namespace mylib
