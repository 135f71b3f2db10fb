/*
 * Checks path handling in two groups: translation between POSIX and HFS paths, and plain text
 * operations on POSIX paths such as splitting, joining and testing containment. The translation
 * depends on the configurable boot volume name, which maps to the POSIX root, while other volumes
 * map to folders under /Volumes. Paths that would change meaning on the way, or that climb out of
 * their volume, give no result.
 */
#include "foundation/Path.h"

#include <gtest/gtest.h>

#include "testsupport/ProcessTest.h"

namespace foundation {
namespace {

class HfsPathTest : public testsupport::ProcessTest {};

TEST_F(HfsPathTest, PosixToHfs) {
    struct Case {
        const char* posix;
        std::optional<std::string> hfs;
    };
    // The input is normalised first and the volume chosen afterwards. That is why
    // /Volumes/Macintosh HD/../Disk/f is accepted: the step back removes the clashing folder name
    // before it is compared with the boot volume.
    const Case cases[] = {
        {"/Users/a/b.qxp", "Macintosh HD:Users:a:b.qxp"},
        {"/Volumes/Disk/x", "Disk:x"},
        {"/Volumes/Disk", "Disk:"},
        {"/Volumes/Disk/", "Disk:"},
        {"/Volumes/Disk/Jobs/", "Disk:Jobs:"},
        {"/Volumes", "Macintosh HD:Volumes"},
        {"/", "Macintosh HD:"},
        {"/Users/a/", "Macintosh HD:Users:a:"},
        {"/tmp/a:b", "Macintosh HD:tmp:a/b"},
        {"/Volumes/My:Disk/f", "My/Disk:f"},
        {"//Users///a", "Macintosh HD:Users:a"},
        {"/Users/./a/../b", "Macintosh HD:Users:b"},
        {"/../x", "Macintosh HD:x"},
        {"/Volumes/Disk/../Other/f", "Other:f"},
        {"/Caf\xC3\xA9 \xE2\x82\xAC", "Macintosh HD:Caf\xC3\xA9 \xE2\x82\xAC"},
        {"", std::nullopt},
        {"relative/path", std::nullopt},
        {"./x", std::nullopt},
        // A folder named as the start-up volume is not its root (found by fuzzing:
        // its HFS path came back as another POSIX path).
        {"/Volumes/Macintosh HD/Volumes/Macintosh /x", std::nullopt},
        {"/Volumes/Macintosh HD", std::nullopt},
        {"/Volumes/Macintosh HD/../Disk/f", "Disk:f"},
    };
    for (const auto& c : cases) EXPECT_EQ(hfsPathFromPosixPath(c.posix), c.hfs) << c.posix;
    // The length of 4 carries the NUL into the function, where the path must be refused instead of
    // being cut to /a.
    EXPECT_EQ(hfsPathFromPosixPath(std::string("/a\0b", 4)), std::nullopt);
}

TEST_F(HfsPathTest, HfsToPosix) {
    struct Case {
        const char* hfs;
        std::optional<std::string> posix;
    };
    // A run of colons climbs one folder for each colon after the first, so Disk:a:b:::c leaves
    // only c on the volume. Names that are exactly "." or ".." are refused, the volume name
    // included, but names that merely contain dots, such as "a.." and ".b", pass.
    const Case cases[] = {
        {"Macintosh HD:Users:a:b.qxp", "/Users/a/b.qxp"},
        {"Disk:x", "/Volumes/Disk/x"},
        {"Disk:", "/Volumes/Disk"},
        {"Disk:Jobs:", "/Volumes/Disk/Jobs/"},
        {"Macintosh HD:", "/"},
        {"Macintosh HD:tmp:a/b", "/tmp/a:b"},
        {"My/Disk:f", "/Volumes/My:Disk/f"},
        {"Disk:a::b", "/Volumes/Disk/b"},
        {"Disk:a:b:::c", "/Volumes/Disk/c"},
        {"macintosh hd:x", "/Volumes/macintosh hd/x"},  // volume names compare exactly
        {"Disk::x", std::nullopt},                      // above the volume
        {"Disk:a:::", std::nullopt},
        {"", std::nullopt},
        {"NoColon", std::nullopt},
        {":relative:x", std::nullopt},
        // Plain names in HFS, steps in POSIX: they would leave the volume.
        {"Disk:..:..:etc", std::nullopt},
        {"Disk:a:..", std::nullopt},
        {"Macintosh HD:.:x", std::nullopt},
        {"..:x", std::nullopt},
        {".:", std::nullopt},
        {"Disk:a..:.b", "/Volumes/Disk/a../.b"},
    };
    for (const auto& c : cases) EXPECT_EQ(posixPathFromHfsPath(c.hfs), c.posix) << c.hfs;
}

TEST_F(HfsPathTest, RoundTrips) {
    // These paths are already in normal form. /Volumes/Disk/ would not come back unchanged, since
    // it shares the HFS form Disk: with /Volumes/Disk.
    for (const char* p : {"/Users/a/b.qxp", "/Volumes/Disk/x", "/tmp/a:b/c", "/", "/Users/a/", "/Volumes/Disk"}) {
        const auto hfs = hfsPathFromPosixPath(p);
        // An assertion rather than an expectation, because the next line dereferences the
        // optional.
        ASSERT_TRUE(hfs) << p;
        EXPECT_EQ(posixPathFromHfsPath(*hfs), p) << *hfs;
    }
}

TEST_F(HfsPathTest, BootVolumeNameIsConfigurable) {
    EXPECT_EQ(bootVolumeName(), "Macintosh HD");
    EXPECT_TRUE(setBootVolumeName("Work"));
    EXPECT_EQ(hfsPathFromPosixPath("/Users/a"), "Work:Users:a");
    EXPECT_EQ(posixPathFromHfsPath("Work:Users:a"), "/Users/a");
    EXPECT_EQ(posixPathFromHfsPath("Macintosh HD:x"), "/Volumes/Macintosh HD/x");
    // A refused name must leave the current one in place, which the check for "Work" below
    // confirms. An empty name, or one holding the separator, could not be read back as the first
    // HFS component.
    EXPECT_FALSE(setBootVolumeName(""));
    EXPECT_FALSE(setBootVolumeName("A:B"));
    EXPECT_EQ(bootVolumeName(), "Work");
    // The name outlives this test body, so the default is restored for whatever runs next in the
    // process.
    resetBootVolumeName();
    EXPECT_EQ(bootVolumeName(), "Macintosh HD");
}

TEST(PosixPath, Components) {
    struct Case {
        const char* path;
        const char* last;
        const char* parent;
        const char* extension;
        const char* withoutExtension;
    };
    // The split works on the text and resolves nothing: the parent of /a/.. is /a. Trailing
    // slashes are ignored, and an extension needs a dot after the first character of the last
    // component, so .profile and /a.b/c have none. A final dot gives an empty extension yet is
    // still removed, turning "name." into "name".
    const Case cases[] = {
        {"/a/b.qxp", "b.qxp", "/a", "qxp", "/a/b"},
        {"/a/folder/", "folder", "/a", "", "/a/folder"},
        {"/a//b.tar.gz//", "b.tar.gz", "/a", "gz", "/a//b.tar"},
        {"/top", "top", "/", "", "/top"},
        {"//top", "top", "/", "", "//top"},
        {"/", "/", "/", "", "/"},
        {"///", "/", "/", "", "/"},
        {"name", "name", ".", "", "name"},
        {"name.", "name.", ".", "", "name"},
        {"dir/name.txt", "name.txt", "dir", "txt", "dir/name"},
        {"", "", ".", "", ""},
        {".profile", ".profile", ".", "", ".profile"},
        {"/a/..", "..", "/a", "", "/a/.."},
        {"a/.", ".", "a", "", "a/."},
        {"/a.b/c", "c", "/a.b", "", "/a.b/c"},
        {"/a/.hidden.txt", ".hidden.txt", "/a", "txt", "/a/.hidden"},
        {"/Users/a:b/x", "x", "/Users/a:b", "", "/Users/a:b/x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lastPathComponent(c.path), c.last) << c.path;
        EXPECT_EQ(parentFolder(c.path), c.parent) << c.path;
        EXPECT_EQ(pathExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(withoutPathExtension(c.path), c.withoutExtension) << c.path;
    }
    EXPECT_EQ(withoutTrailingSlashes("/a/b//"), "/a/b");
    // A path made only of slashes keeps one, or the root would turn into an empty, relative path.
    EXPECT_EQ(withoutTrailingSlashes("//"), "/");
    EXPECT_EQ(withoutTrailingSlashes(""), "");
}

TEST(PosixPath, Join) {
    struct Case {
        const char* folder;
        const char* name;
        const char* joined;
    };
    // Slashes meeting at the seam shrink to one, so /x// and /a give /x/a. An empty side adds no
    // slash: joining "" and "a" must stay relative, not become /a. A slash at the end of the name
    // is kept.
    const Case cases[] = {
        {"/x", "a", "/x/a"},   {"/x/", "a", "/x/a"}, {"/x//", "/a", "/x/a"},
        {"/", "a", "/a"},      {"/", "/a", "/a"},    {"", "a", "a"},
        {"/x", "", "/x"},      {"", "", ""},         {"rel", "a/b.qxp", "rel/a/b.qxp"},
        {"/x", "a/", "/x/a/"},
    };
    for (const auto& c : cases) EXPECT_EQ(joinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
}

TEST(PosixPath, InsideFolder) {
    struct Case {
        const char* path;
        const char* folder;
        bool inside;
    };
    // Containment is decided on whole components after dot steps are resolved: /a/b/../../c
    // becomes /c and so lies outside /a. A folder counts as inside itself, a relative path never
    // matches an absolute one, and an empty path or folder gives false.
    const Case cases[] = {
        {"/a/b", "/a", true},      {"/a/b", "/a/", true},    {"/a", "/a", true},
        {"/a/", "/a", true},       {"/ab", "/a", false},  // a longer name is not a subfolder
        {"/a", "/a/b", false},     {"/a/./b", "/a", true},   {"/a/b/../../c", "/a", false},  // climbs back out
        {"/a/../a/b", "/a", true}, {"/../a", "/a", true},  // ".." at the root stays there
        {"//a///b", "/a", true},   {"/anything", "/", true}, {"/", "/a", false},
        {"a/b", "a", true},        {"../a", "a", false},     {"a/b", "/a", false},  // relative against absolute
        {"/a/b", "a", false},      {"", "/a", false},        {"/a", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isInsideFolder(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
}

TEST(PosixPath, NamesSwapTheSeparators) {
    // Each form reserves the other's separator, so a name holds only one of them.
    EXPECT_EQ(hfsNameFromPosixName("a:b"), "a/b");
    // The same swap seen from the HFS side, where a slash is an ordinary character in a name.
    EXPECT_EQ(posixNameFromHfsName("a/b"), "a:b");
    // The name passes through "Report 3/4.pdf" and must come back unchanged.
    EXPECT_EQ(posixNameFromHfsName(hfsNameFromPosixName("Report 3:4.pdf")), "Report 3:4.pdf");
    EXPECT_EQ(hfsNameFromPosixName(""), "");
}

TEST(PosixPath, OneComponentNamesHoldNoSeparatorOrNul) {
    EXPECT_EQ(oneComponentName("../up"), ".._up");
    EXPECT_EQ(oneComponentName(std::string("a/b:c\0d", 7)), "a_b_c_d");
    EXPECT_EQ(oneComponentName("Caf\xC3\xA9 1.pdf"), "Caf\xC3\xA9 1.pdf");
    // What stays a name of no file is the caller's to refuse.
    EXPECT_EQ(oneComponentName(".."), "..");
    // An empty name is returned empty too, so callers must check for it as well as for "..".
    EXPECT_EQ(oneComponentName(""), "");
}

}  // namespace
}  // namespace foundation
