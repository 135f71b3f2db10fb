/*
 * Tests bundle opening, resource lookup, the identifier registry and string reads from an
 * Info.plist, against real files on disk. Before a test body runs, the fixture writes a small
 * bundle tree into its folder, and the tests open it, look things up in it, or change the files
 * and look again. Two rules pull against each other here: an opened bundle keeps the resource
 * answers it has given, while a new open must follow the disk. Registered bundles and the main
 * bundle are reached through static calls, so that state does not belong to any one bundle object.
 */
#include "cf/Bundle.h"

#include "TestSupport.h"
#include "cf/PropertyList.h"
#include "testsupport/ProcessTest.h"

#include <gtest/gtest.h>

#include <functional>

using cf::Bundle;
using foundation::Dictionary;
using foundation::Value;
namespace fs = std::filesystem;

namespace {

// Used both to write the Info.plist and to check what is read back, so the two cannot drift apart.
const std::string kIdentifier = "com.corvelsoftware.XTension.Lotvane9.Bundle";

// A plug-in bundle as the build assembles it.
class BundleTest : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        bundle_ = folder_ / "Corvel Lotvane 9.xnt";
        // The version number is stored as an integer, not a string, so the infoValue check also
        // covers that the value keeps its type.
        const Dictionary info{{"CFBundleIdentifier", kIdentifier},
                              {"CFBundleExecutable", "Lotvane9XT.so"},
                              {"CFBundleShortVersionString", "9.0.2"},
                              {"CFBundleVersion", 902}};
        // Also brings Contents into being, which the Info.plist written next needs.
        fs::create_directories(bundle_ + "/Contents/MacOS");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // half-built bundle.
        ASSERT_TRUE(cf::writePropertyListFile(bundle_ + "/Contents/Info.plist", info));
        cf::testing::writeText(bundle_ + "/Contents/MacOS/Lotvane9XT.so", "");
        cf::testing::writeText(bundle_ + "/Contents/Resources/completed.aiff", "sound");
        cf::testing::writeText(bundle_ + "/Contents/Resources/en.lproj/Lotvane9UserGuide.pdf", "guide");
        cf::testing::writeText(bundle_ + "/Contents/Resources/English.lproj/Master.strings", "strings");
        cf::testing::writeText(bundle_ + "/Contents/Resources/Images/logo.png", "png");
        // Sits beside the bundle, not in it, so that lookups trying to climb out of Resources have
        // a real file they could wrongly find.
        cf::testing::writeText(folder_ / "outside.txt", "outside");
    }

    cf::testing::TempFolder folder_;
    std::string bundle_;
};

}  // namespace

TEST_F(BundleTest, OpensAndAnswersFromItsInfoPlist) {
    // The trailing slash must not survive into the paths the bundle reports; bundlePath is
    // compared with the form without it.
    auto bundle = Bundle::open(bundle_ + "/");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->bundlePath(), bundle_);
    EXPECT_EQ(bundle->identifier(), kIdentifier);
    EXPECT_EQ(bundle->infoValue("CFBundleVersion"), Value(902));
    EXPECT_FALSE(bundle->infoValue("NoSuchKey"));
    EXPECT_EQ(bundle->resourcesPath(), bundle_ + "/Contents/Resources");
    EXPECT_EQ(bundle->executablePath(), bundle_ + "/Contents/MacOS/Lotvane9XT.so");
}

TEST_F(BundleTest, FindsResourcesInResourcesAndTheDevelopmentLanguage) {
    auto bundle = Bundle::open(bundle_);
    ASSERT_TRUE(bundle);
    const std::string resources = bundle_ + "/Contents/Resources/";
    // An empty expected path means the resource is not found.
    struct Case {
        const char* name;
        const char* type;
        const char* subdirectory;
        std::string expected;
    };
    // The extension may come in the name, in the type, or in the type with its dot. The escape
    // cases name things that exist: from Contents/Resources, three steps up lead through Contents
    // and the bundle to the folder holding outside.txt, and ".." alone is Contents. They must be
    // refused for where they lead, not because nothing is there. An empty name must not answer
    // with the Resources folder itself.
    const Case cases[] = {
        {"completed", "aiff", "", resources + "completed.aiff"},
        {"completed.aiff", "", "", resources + "completed.aiff"},
        {"completed", ".aiff", "", resources + "completed.aiff"},
        {"Lotvane9UserGuide", "pdf", "", resources + "en.lproj/Lotvane9UserGuide.pdf"},
        {"Master", "strings", "", resources + "English.lproj/Master.strings"},
        {"logo", "png", "Images", resources + "Images/logo.png"},
        {"missing", "pdf", "", ""},
        {"completed", "wav", "", ""},
        {"..", "", "", ""},
        {"../../../outside", "txt", "", ""},
        {"outside", "txt", "../../..", ""},
        {"passwd", "", "/etc", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bundle->pathForResource(c.name, c.type, c.subdirectory), c.expected)
            << c.name << " " << c.type << " in " << c.subdirectory;
}

TEST_F(BundleTest, RegistryFindsBundlesByIdentifier) {
    // Being on disk is not enough: the identifier is unknown until the bundle is registered, and
    // again after it is unregistered.
    EXPECT_FALSE(Bundle::withIdentifier(kIdentifier));
    ASSERT_TRUE(Bundle::registerBundle(bundle_));
    auto found = Bundle::withIdentifier(kIdentifier);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->pathForResource("Lotvane9UserGuide", "pdf"),
              bundle_ + "/Contents/Resources/en.lproj/Lotvane9UserGuide.pdf");
    EXPECT_FALSE(Bundle::withIdentifier("com.example.other"));
    Bundle::unregisterBundle(kIdentifier);
    EXPECT_FALSE(Bundle::withIdentifier(kIdentifier));

    // The host application is the main bundle and is found by its identifier too.
    EXPECT_FALSE(Bundle::mainBundle());
    const std::string host = folder_ / "QuarkXPress 2016.app";
    cf::testing::writeText(host + "/Contents/Info.plist",
                           "<plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
                           "<string>com.quarkhost.simulated</string></dict></plist>");
    ASSERT_TRUE(Bundle::setMainBundle(host));
    ASSERT_TRUE(Bundle::mainBundle());
    EXPECT_EQ(Bundle::mainBundle()->bundlePath(), host);
    EXPECT_EQ(Bundle::withIdentifier("com.quarkhost.simulated"), Bundle::mainBundle());
}

TEST_F(BundleTest, BrokenBundlesFailWithAReason) {
    const std::string noIdentifier = folder_ / "Plain.xnt";
    fs::create_directories(noIdentifier + "/Contents");
    const std::string corrupt = folder_ / "Corrupt.xnt";
    // Begins with the binary property-list signature, but what follows cannot be parsed, so the
    // failure comes from the content and not from a missing file.
    cf::testing::writeText(corrupt + "/Contents/Info.plist", "bplist00 and then nothing useful");

    std::string error;
    auto plain = Bundle::open(noIdentifier, &error);
    ASSERT_TRUE(plain) << "a bundle without Info.plist still opens";
    EXPECT_EQ(plain->identifier(), "");
    EXPECT_EQ(plain->executablePath(), "");
    // The registry finds bundles by identifier, so one without an identifier can be opened but not
    // registered, and the message must name the missing key.
    EXPECT_FALSE(Bundle::registerBundle(noIdentifier, &error));
    EXPECT_NE(error.find("CFBundleIdentifier"), std::string::npos) << error;

    // An unreadable Info.plist, a missing folder, a plain file and an empty path. The message is
    // cleared each round so that one left by the previous path cannot pass for this one's.
    for (const std::string& path : {corrupt, folder_ / "Missing.xnt", folder_ / "outside.txt", std::string()}) {
        error.clear();
        EXPECT_FALSE(Bundle::open(path, &error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
    // A failed call must not leave a main bundle behind.
    EXPECT_FALSE(Bundle::setMainBundle(folder_ / "Missing.app"));
    EXPECT_FALSE(Bundle::mainBundle());
}

TEST_F(BundleTest, InfoPlistStringReadsXmlAndBinaryInfoPlists) {
    const std::string app = folder_ / "QuarkXPress 2016.app";
    fs::create_directories(app + "/Contents");
    ASSERT_TRUE(cf::writePropertyListFile(
        app + "/Contents/Info.plist",
        Dictionary{{"CFBundleShortVersionString", "12.2.1"}, {"LSMinimumSystemVersion", 10}}, cf::PlistFormat::Binary));
    // Makes sure the file really is binary; otherwise the reads below would prove nothing about
    // that format.
    ASSERT_EQ(cf::testing::readText(app + "/Contents/Info.plist").substr(0, 8), "bplist00");

    // The path may be the bundle folder or the Info.plist itself.
    EXPECT_EQ(cf::infoPlistString(app, "CFBundleShortVersionString"), "12.2.1");
    EXPECT_EQ(cf::infoPlistString(app + "/Contents/Info.plist", "CFBundleShortVersionString"), "12.2.1");
    EXPECT_EQ(cf::infoPlistString(bundle_, "CFBundleShortVersionString"), "9.0.2");
    EXPECT_EQ(Bundle::open(app)->infoValue("LSMinimumSystemVersion"), Value(10));

    std::string error;
    // The integer 10 is reported as a failure, not turned into the text "10".
    EXPECT_FALSE(cf::infoPlistString(app, "LSMinimumSystemVersion", &error)) << "not a string";
    EXPECT_FALSE(cf::infoPlistString(app, "CFBundleName", &error));
    EXPECT_FALSE(cf::infoPlistString(folder_ / "Missing.app", "CFBundleShortVersionString", &error));
    EXPECT_FALSE(error.empty());
    // Only the eight-byte signature, with no content after it.
    cf::testing::writeText(app + "/Contents/Info.plist", "bplist00");
    EXPECT_FALSE(cf::infoPlistString(app, "CFBundleShortVersionString", &error));
}

// Answers are remembered per opened bundle, found or not; the key must tell
// the subfolder and the type apart, and a bundle opened later looks afresh.
TEST_F(BundleTest, RemembersEachLookupForTheBundleItWasAskedOf) {
    auto bundle = Bundle::open(bundle_);
    ASSERT_TRUE(bundle);
    const std::string resources = bundle_ + "/Contents/Resources/";
    EXPECT_EQ(bundle->pathForResource("logo", "png", "Images"), resources + "Images/logo.png");
    // Same name and type as the line before, without the subfolder. A key that left the subfolder
    // out would return the Images path here.
    EXPECT_EQ(bundle->pathForResource("logo", "png"), "");
    EXPECT_EQ(bundle->pathForResource("completed", "aiff"), resources + "completed.aiff");
    EXPECT_EQ(bundle->pathForResource("completed", "tif"), "");

    // Swaps the files after both answers were given: the found path must still be returned though
    // its file is gone, and the miss must stay a miss though the file now exists.
    fs::remove(resources + "completed.aiff");
    cf::testing::writeText(resources + "completed.tif", "image");
    EXPECT_EQ(bundle->pathForResource("completed", "aiff"), resources + "completed.aiff");
    EXPECT_EQ(bundle->pathForResource("completed", "tif"), "");

    // Opened while the first bundle is still held, so its answers must not be shared between the
    // two; both results now come out reversed.
    auto reopened = Bundle::open(bundle_);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->pathForResource("completed", "aiff"), "");
    EXPECT_EQ(reopened->pathForResource("completed", "tif"), resources + "completed.tif");
}

// Each open answers from the Info.plist as it is then, however quickly it
// was rewritten in place (same size), replaced, broken or removed.
TEST_F(BundleTest, EachOpenFollowsTheInfoPlistAsItIsNow) {
    const std::string infoPath = bundle_ + "/Contents/Info.plist";
    // Identifiers of equal length give files of equal size, so a change from "com.example.aaaa" to
    // "com.example.bbbb" cannot be noticed by size.
    const auto xmlWithIdentifier = [](const std::string& identifier) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
               "<key>CFBundleIdentifier</key><string>" +
               identifier + "</string></dict></plist>";
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        // An empty string is different from nullptr: the open succeeds, but the bundle has no
        // identifier.
        const char* identifier;  // nullptr: the open fails
    };
    // The steps build on one another in this order, each starting from the file the previous one
    // left.
    const Step steps[] = {
        {"as built", [] {}, kIdentifier.c_str()},
        {"written", [&] { cf::testing::writeText(infoPath, xmlWithIdentifier("com.example.aaaa")); },
         "com.example.aaaa"},
        {"opened again unchanged", [] {}, "com.example.aaaa"},
        {"rewritten at once, same size",
         [&] { cf::testing::writeText(infoPath, xmlWithIdentifier("com.example.bbbb")); }, "com.example.bbbb"},
        {"replaced by a rename",
         [&] {
             // A failed assertion here leaves only the lambda; the loop below still goes on to
             // open the bundle.
             ASSERT_TRUE(cf::writePropertyListFile(infoPath, Dictionary{{"CFBundleIdentifier", "com.example.c"}}));
         },
         "com.example.c"},
        {"broken", [&] { cf::testing::writeText(infoPath, "bplist00 and then nothing useful"); }, nullptr},
        {"removed", [&] { fs::remove(infoPath); }, ""},
    };
    for (const Step& step : steps) {
        step.change();
        auto bundle = Bundle::open(bundle_);
        // Handled first because a null pointer cannot be compared with the identifier string
        // below.
        if (step.identifier == nullptr) {
            EXPECT_FALSE(bundle) << step.what;
            continue;
        }
        ASSERT_TRUE(bundle) << step.what;
        EXPECT_EQ(bundle->identifier(), step.identifier) << step.what;
    }
}
