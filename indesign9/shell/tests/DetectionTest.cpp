// Which running application is InDesign CC 2015.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "indesign9/InDesignDetection.h"
#include "testsupport/ProcessTest.h"

namespace {

using indesign9::findInDesign;

cocoa::RunningApplication app(const std::string& identifier, const std::string& path) {
    cocoa::RunningApplication a;
    a.bundleIdentifier = identifier;
    a.bundlePath = path;
    return a;
}

// The rule is a length of at least three and a start of "11". So "110" passes although it has no
// dot, "11" fails for its length, and " 11.0" fails because its first two characters are a space
// and a 1.
TEST(InDesignDetection, VersionsOfCC2015) {
    const std::map<std::string, bool> cases = {{"11.0.1", true}, {"11.0", true},  {"11.", true}, {"11", false},
                                               {"10.2", false},  {"1.1", false},  {"110", true}, {"", false},
                                               {"9.0.3", false}, {" 11.0", false}};
    for (const auto& [version, expected] : cases)
        EXPECT_EQ(indesign9::isInDesignCC2015Version(version), expected) << '"' << version << '"';
}

// The other application has a fitting version but the wrong identifier, and the first InDesign is
// version 10.2. "ID 11.app" passes next and ends the search, so "ID 11b.app" is not reached
// although it would pass too.
TEST(InDesignDetection, TheFirstCopyThatPassesInTheWorkspacesOrder) {
    const std::map<std::string, std::string> versions = {
        {"/A/Other.app", "11.0.1"}, {"/A/ID 10.app", "10.2"}, {"/A/ID 11.app", "11.0.1"}, {"/A/ID 11b.app", "11.2"}};
    // at() throws for a path that is not in the table, so a lookup of an unexpected bundle fails
    // the test.
    const auto versionOf = [&](const std::string& path) { return versions.at(path); };
    const std::vector<cocoa::RunningApplication> running = {
        app("com.example.Other", "/A/Other.app"), app("com.adobe.InDesign", "/A/ID 10.app"),
        app("com.adobe.InDesign", "/A/ID 11.app"), app("com.adobe.InDesign", "/A/ID 11b.app")};

    EXPECT_EQ(findInDesign(running, indesign9::kInDesignCC2015, versionOf), "/A/ID 11.app");
    // Only the flag the shell uses finds anything.
    EXPECT_EQ(findInDesign(running, 0, versionOf), std::nullopt);
    EXPECT_EQ(findInDesign(running, 2, versionOf), std::nullopt);
    // Neither another application of that version nor an older InDesign.
    EXPECT_EQ(findInDesign({running[0], running[1]}, indesign9::kInDesignCC2015, versionOf), std::nullopt);
}

TEST(InDesignDetection, ABundleWithoutAReadableVersionIsNotInDesignCC2015) {
    EXPECT_EQ(indesign9::applicationShortVersion("/nonexistent/InDesign.app"), "");
    // No version reader is passed here, so the default one from the declaration is used.
    EXPECT_EQ(findInDesign({app("com.adobe.InDesign", "/nonexistent/InDesign.app")}, indesign9::kInDesignCC2015),
              std::nullopt);
}

// The version is read from the bundle's Info.plist, again whenever that
// file is another or has changed since, however quickly and at the same size.
class InDesignVersion : public testsupport::ProcessTest {
protected:
    std::string bundle(const std::string& name) const { return home() + "/" + name; }
    void writeVersion(const std::string& bundlePath, const std::string& version) const {
        std::filesystem::create_directories(bundlePath + "/Contents");
        // Opening the stream truncates an existing file and writes it in place. The temporary
        // stream closes at the end of the statement, so the file is complete when the caller asks
        // for the version.
        std::ofstream(bundlePath + "/Contents/Info.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
            << "<key>CFBundleShortVersionString</key><string>" << version << "</string></dict></plist>\n";
    }
};

TEST_F(InDesignVersion, FollowsTheBundlesInfoPlist) {
    const std::string first = bundle("First.app");
    const std::string second = bundle("Second.app");
    writeVersion(first, "11.0.1");
    writeVersion(second, "10.2.0");
    EXPECT_EQ(indesign9::applicationShortVersion(first), "11.0.1");
    // The file is unchanged since the call before, so the kept answer may serve here.
    EXPECT_EQ(indesign9::applicationShortVersion(first), "11.0.1");
    EXPECT_EQ(indesign9::applicationShortVersion(second), "10.2.0");
    // One answer is kept at a time. The second bundle has taken its place, so the first must be
    // read again and not be given 10.2.0.
    EXPECT_EQ(indesign9::applicationShortVersion(first), "11.0.1");
    // "11.0.1" and "12.0.1" both have six characters, so the file's size cannot reveal the change.
    writeVersion(first, "12.0.1");  // the same size, at once
    EXPECT_EQ(indesign9::applicationShortVersion(first), "12.0.1");
    // Here the file is replaced instead of rewritten: the second bundle's plist, with 10.2.0,
    // moves to the path already asked about.
    std::filesystem::rename(second + "/Contents/Info.plist", first + "/Contents/Info.plist");
    EXPECT_EQ(indesign9::applicationShortVersion(first), "10.2.0");
    // Without the file there is no stamp to compare, so the kept 10.2.0 must not be returned.
    std::filesystem::remove(first + "/Contents/Info.plist");
    EXPECT_EQ(indesign9::applicationShortVersion(first), "");
}

}  // namespace
