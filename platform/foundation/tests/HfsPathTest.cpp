/*
 * Checks the translation between POSIX paths and colon-separated HFS paths in both directions. The
 * first HFS component names a volume: the boot volume stands for the POSIX root, and other volumes
 * live under /Volumes. The boot volume's name is state shared by the conversions, so a test that
 * changes it has to put it back.
 */
#include "foundation/HfsPath.h"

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
    // Dot steps are resolved before the volume is picked, so /Volumes/Disk/../Other/f lands on
    // Other. A trailing slash survives as a trailing colon, and a colon inside a name becomes a
    // slash.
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
    };
    for (const auto& c : cases) EXPECT_EQ(hfsPathFromPosixPath(c.posix), c.hfs) << c.posix;
    // Built with a length of 4 so that the NUL reaches the function; a plain literal would arrive
    // as the valid path /a.
    EXPECT_EQ(hfsPathFromPosixPath(std::string("/a\0b", 4)), std::nullopt);
}

TEST_F(HfsPathTest, HfsToPosix) {
    struct Case {
        const char* hfs;
        std::optional<std::string> posix;
    };
    // Each colon beyond the first in a run climbs one folder. In Disk:a:b:::c the two extra colons
    // drop b and a, leaving /Volumes/Disk/c, while Disk:a::: has only one folder to drop and is
    // refused.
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
        {"Disk::x", std::nullopt},                     // above the volume
        {"Disk:a:::", std::nullopt},
        {"", std::nullopt},
        {"NoColon", std::nullopt},
        {":relative:x", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(posixPathFromHfsPath(c.hfs), c.posix) << c.hfs;
}

TEST_F(HfsPathTest, RoundTrips) {
    for (const char* p : {"/Users/a/b.qxp", "/Volumes/Disk/x", "/tmp/a:b/c", "/", "/Users/a/", "/Volumes/Disk"}) {
        const auto hfs = hfsPathFromPosixPath(p);
        // Stops the test before the empty optional would be dereferenced below.
        ASSERT_TRUE(hfs) << p;
        EXPECT_EQ(posixPathFromHfsPath(*hfs), p) << *hfs;
    }
}

TEST_F(HfsPathTest, BootVolumeNameIsConfigurable) {
    EXPECT_EQ(bootVolumeName(), "Macintosh HD");
    EXPECT_TRUE(setBootVolumeName("Work"));
    EXPECT_EQ(hfsPathFromPosixPath("/Users/a"), "Work:Users:a");
    EXPECT_EQ(posixPathFromHfsPath("Work:Users:a"), "/Users/a");
    // Once the boot volume is renamed, its former name is an ordinary volume under /Volumes.
    EXPECT_EQ(posixPathFromHfsPath("Macintosh HD:x"), "/Volumes/Macintosh HD/x");
    EXPECT_FALSE(setBootVolumeName(""));
    EXPECT_FALSE(setBootVolumeName("A:B"));
    EXPECT_EQ(bootVolumeName(), "Work");
    resetBootVolumeName();
    EXPECT_EQ(bootVolumeName(), "Macintosh HD");
}

}  // namespace
}  // namespace foundation
