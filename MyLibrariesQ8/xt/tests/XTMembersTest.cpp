/*
 * Checks the XT-side helpers one area per test: character codes, rectangles, host strings, page
 * numbers, web pages and files. The tests call the functions directly and compare exact results,
 * down to single Mac Roman bytes. Output strings are often filled with old text beforehand, so
 * that a result left alone can be told from one that was emptied. Some helpers work through
 * process-wide state, namely the installed string group, the web addresses and the shared
 * Workspace's records, so the order of steps inside a test matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FakeStringGroup.h"
#include "MyLibrariesQ8/FilePaths.h"
#include "MyLibrariesQ8XT/Geometry.h"
#include "MyLibrariesQ8XT/PageNumbers.h"
#include "MyLibrariesQ8XT/WebPages.h"
#include "MyLibrariesQ8XT/XTFiles.h"
#include "MyLibrariesQ8XT/XTStrings.h"
#include "cocoa/Workspace.h"
#include "testsupport/ProcessTest.h"
#include "xdk/HostRecords.h"

namespace mylib {
namespace {

using foundation::Str255;
using mylibtest::FakeStrings;

class XTMembersTest : public testsupport::ProcessTest {};

TEST_F(XTMembersTest, FourCharacterCodesReadMostSignificantByteFirst) {
    Str255 out;
    // The bytes 0x58, 0x50, 0x44 and 0x46 are X, P, D and F, so the order holds whatever the
    // machine's own byte order is.
    MyOSTypeToString(0x58504446, out);
    EXPECT_EQ(out.macRoman(), "XPDF");
    MyOSTypeToString(0x51444853, out);
    EXPECT_EQ(out.macRoman(), "QDHS");
    // A zero code still gives four characters, all NUL, and not an empty string.
    MyOSTypeToString(0, out);
    EXPECT_EQ(out.macRoman(), std::string(4, '\0'));
}

TEST_F(XTMembersTest, RectangleArithmetic) {
    struct InsetCase {
        QDRect rect;
        std::int16_t dh, dv;
        QDRect expected;
    };
    // Rectangles are top, left, bottom, right. In the first row dv 10 moves top from 10 to 20 and
    // bottom from 110 to 100, while dh 5 moves left from 20 to 25 and right from 220 to 215. In
    // the third row left and right meet at 30, which empties the whole rectangle. The last row
    // would leave the 16-bit range and stays at its limits.
    const InsetCase insets[] = {
        {{10, 20, 110, 220}, 5, 10, {20, 25, 100, 215}},
        {{10, 20, 110, 220}, -5, -10, {0, 15, 120, 225}},
        {{10, 20, 30, 40}, 10, 0, {}},  // no width left: all zeros
        {{10, 20, 30, 40}, 0, 10, {}},
        {{-32768, -32768, 32767, 32767}, -10, -10, {-32768, -32768, 32767, 32767}},
    };
    for (const auto& c : insets) {
        QDRect r = c.rect;
        MyInsetRect(r, c.dh, c.dv);
        EXPECT_EQ(r, c.expected) << c.rect.top << "," << c.rect.left;
    }
    QDRect r{10, 20, 30, 40};
    MyOffSetXRect(r, 5, -15);
    EXPECT_EQ(r, (QDRect{-5, 25, 15, 45}));
    // The right edge would become 32860, past the 16-bit maximum, and must stop there instead of
    // wrapping to a negative number.
    r = {0, 0, 10, 32760};
    MyOffSetXRect(r, 100, 0);
    EXPECT_EQ(r.right, 32767);

    // Points are written vertical first, so {30, 25} lies on the bottom edge and {9, 25} just
    // above the top.
    const QDRect box{10, 20, 30, 40};
    EXPECT_TRUE(MyPtInRect({10, 20}, box));   // top-left corner is inside
    EXPECT_FALSE(MyPtInRect({30, 25}, box));  // bottom edge is outside
    EXPECT_FALSE(MyPtInRect({15, 40}, box));  // right edge is outside
    EXPECT_FALSE(MyPtInRect({9, 25}, box));

    // Each side grows by one in fixed point: -1 becomes 0, and the side already at the maximum
    // stays there.
    FixedRect f{0, foundation::kFixedOne, -foundation::kFixedOne, foundation::kFixedMax};
    MyAdd1Point(f);
    EXPECT_EQ(f, (FixedRect{foundation::kFixedOne, 2 * foundation::kFixedOne, 0, foundation::kFixedMax}));
    EXPECT_EQ(MyMinPoint(3, -7, 12, 0), -7);
    EXPECT_EQ(MyMaxPoint(3, -7, 12, 0), 12);
}

TEST_F(XTMembersTest, HostTextsBecomeMacRomanWithAQuestionMarkPerUnmappableCharacter) {
    Str255 out = Str255::fromMacRoman("old");
    GetLocalStringFromQXStringRef(nullptr, out);
    EXPECT_TRUE(out.empty());
    // Made before a group is installed and kept until the end of the test, where it is released by
    // hand so that the count of live strings can reach zero.
    xdk::HostStringRef s = FakeStrings::make(u"Caf\u00e9");
    GetLocalStringFromQXStringRef(s, out);
    EXPECT_TRUE(out.empty()) << "no string group installed yet";

    setXTStringGroup(&FakeStrings::group());
    struct Case {
        std::u16string host;
        std::string macRoman;
    };
    // A Str255 holds at most 255 bytes. 300 letters are therefore cut to 255, and after 254
    // letters only the first of two accented ones fits. The emoji takes two UTF-16 units but must
    // give a single question mark.
    const Case cases[] = {
        {u"", ""},
        {u"Caf\u00e9", "Caf\x8E"},
        {u"\u03a9\u03bc\u03ad\u03b3\u03b1", "\xBD????"},  // only the capital omega has a Mac Roman form
        {u"a\U0001F600b", "a?b"},                              // one character, one "?"
        {u"\u2020", "\xA0"},
        {std::u16string(300, u'x'), std::string(255, 'x')},
        {std::u16string(254, u'x') + u"\u00e9\u00e9", std::string(254, 'x') + "\x8E"},
    };
    // The Get call must leave the text alive because the Take call reads it again. Nothing here
    // releases the text, so the check for live strings after the loop passes only if Take did.
    for (const auto& c : cases) {
        xdk::HostStringRef text = FakeStrings::make(c.host);
        GetLocalStringFromQXStringRef(text, out);
        EXPECT_EQ(out.macRoman(), c.macRoman);
        TakeLocalStringFromQXStringRef(text, out);
        EXPECT_EQ(out.macRoman(), c.macRoman);
    }
    FakeStrings::release(s);
    EXPECT_TRUE(FakeStrings::live().empty());

    // Back to the host from the text's real length.
    xdk::HostStringRef made = NewQXStringRefFromLocalString(Str255::fromMacRoman("Caf\x8E"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(FakeStrings::of(made), u"Caf\u00e9");
    ReleaseQXStringRef(made);
    EXPECT_TRUE(FakeStrings::live().empty());
}

TEST_F(XTMembersTest, PageSectionNumbers) {
    // Only 7 is spelled differently, which shows that the number went through this callback and
    // was not formatted elsewhere.
    const PageNumberDisplay display = [](std::int32_t field) {
        return field == 7 ? std::string("vii") : std::to_string(field);
    };
    struct Case {
        std::uint16_t first;
        std::uint16_t second;
        std::string expected;
    };
    // Up to 2000 the second number is shown itself. With 2001 and 32767 the first number is shown
    // after a dagger, 0xA0 in Mac Roman. 0x8001 is -32767 as a signed 16-bit value, so it takes
    // the plain path. The literal before "4" is split because the hex escape would otherwise take
    // in the digit.
    const Case cases[] = {
        {0, 3, "3"},
        {0, 7, "vii"},
        {0, 2000, "2000"},
        {7, 2001, "\xA0vii"},
        {4, 32767, "\xA0" "4"},
        {4, 0x8001, "-32767"},  // a negative number is no page outside the sections
    };
    for (const auto& c : cases) {
        const xdk::Handle record = xdk::makePageNumberRecord({1, c.first, c.second});
        Str255 out;
        GetPageSectionNumber(record.bytes(), display, out);
        EXPECT_EQ(out.macRoman(), c.expected) << c.first << " " << c.second;
    }
    Str255 out = Str255::fromMacRoman("old");
    // Six bytes are too few for a record, and the old text must be cleared, not kept.
    const std::uint8_t shortRecord[6] = {};
    GetPageSectionNumber(shortRecord, display, out);
    EXPECT_TRUE(out.empty());
}

TEST_F(XTMembersTest, WebPagesOpenTheConfiguredAddresses) {
    WebAddresses addresses;
    addresses.site = "https://example.test/";
    addresses.bugReport = "mailto:bugs@example.test";
    addresses.productPage = "https://example.test/product";
    setWebAddresses(addresses);
    for (std::int16_t index : {0, 4, 5}) EXPECT_TRUE(LaunchWebPageURL(index));
    // Refused indexes must open nothing: the comparison below covers the whole list, so one extra
    // address would fail it.
    for (std::int16_t index : {1, 2, 3, 6, 7, -1}) EXPECT_FALSE(LaunchWebPageURL(index));
    EXPECT_EQ(cocoa::Workspace::shared().urlsOpened(),
              (std::vector<std::string>{addresses.site, addresses.bugReport, addresses.productPage}));
}

TEST_F(XTMembersTest, FilesByFSSpec) {
    const std::string folder = home() + "/Out";
    std::filesystem::create_directories(folder);
    // 74 characters, more than the 63 a file specification's name can hold, so the full name has
    // to be found by another way than reading that field.
    const std::string longName = std::string(70, 'n') + ".pdf";
    std::ofstream(folder + "/" + longName) << "x";
    std::ofstream(folder + "/Short.qxp") << "x";

    carbon::FSSpec folderSpec, longSpec, shortSpec;
    bool isFolder = false;
    ASSERT_EQ(FSPathMakeFSSpec(folder.c_str(), &folderSpec, &isFolder), carbon::noErr);
    ASSERT_EQ(FSPathMakeFSSpec((folder + "/" + longName).c_str(), &longSpec, &isFolder), carbon::noErr);
    ASSERT_EQ(FSPathMakeFSSpec((folder + "/Short.qxp").c_str(), &shortSpec, &isFolder), carbon::noErr);
    EXPECT_TRUE(FolderExists(folderSpec));
    EXPECT_TRUE(FolderExists(shortSpec)) << "any item counts";

    Str255 name;
    GetLongFileNameFromFSSpec(longSpec, name);
    EXPECT_EQ(name.macRoman(), longName);
    EXPECT_LE(longSpec.name.length(), 63u);

    Str255 path = Str255::fromMacRoman("untouched");
    ASSERT_EQ(GetPathStringFromFileSpec(shortSpec, path), carbon::noErr);
    // Only the two ends are compared, 13 and 14 characters long, because the folders between them
    // depend on the test's home.
    EXPECT_EQ(path.macRoman().substr(0, 13), "Macintosh HD:");
    EXPECT_EQ(path.macRoman().substr(path.length() - 14), ":Out:Short.qxp");

    EXPECT_TRUE(showFileInFinder(folder + "/Short.qxp"));
    EXPECT_EQ(cocoa::Workspace::shared().filesRevealed().back(), folder + "/Short.qxp");

    // The specification outlives its file and then finds nothing. On that failure the path
    // function leaves its output as it was, while the long-name function empties it.
    EXPECT_EQ(DeleteFile(shortSpec), carbon::noErr);
    EXPECT_FALSE(std::filesystem::exists(folder + "/Short.qxp"));
    EXPECT_FALSE(FolderExists(shortSpec));
    EXPECT_EQ(DeleteFile(shortSpec), carbon::fnfErr);
    path = Str255::fromMacRoman("untouched");
    EXPECT_EQ(GetPathStringFromFileSpec(shortSpec, path), carbon::fnfErr);
    EXPECT_EQ(path.macRoman(), "untouched");
    GetLongFileNameFromFSSpec(shortSpec, name);
    EXPECT_TRUE(name.empty());
    EXPECT_FALSE(showFileInFinder(folder + "/Short.qxp"));
}

}  // namespace
}  // namespace mylib
