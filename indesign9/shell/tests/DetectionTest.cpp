// Which running application is InDesign CC 2015.

#include <gtest/gtest.h>

#include <map>

#include "indesign9/InDesignDetection.h"

namespace {

using indesign9::findInDesign;

cocoa::RunningApplication app(const std::string& identifier, const std::string& path) {
    cocoa::RunningApplication a;
    a.bundleIdentifier = identifier;
    a.bundlePath = path;
    return a;
}

TEST(InDesignDetection, VersionsOfCC2015) {
    const std::map<std::string, bool> cases = {{"11.0.1", true}, {"11.0", true},  {"11.", true}, {"11", false},
                                               {"10.2", false},  {"1.1", false},  {"110", true}, {"", false},
                                               {"9.0.3", false}, {" 11.0", false}};
    for (const auto& [version, expected] : cases)
        EXPECT_EQ(indesign9::isInDesignCC2015Version(version), expected) << '"' << version << '"';
}

TEST(InDesignDetection, TheFirstCopyThatPassesInTheWorkspacesOrder) {
    const std::map<std::string, std::string> versions = {
        {"/A/Other.app", "11.0.1"}, {"/A/ID 10.app", "10.2"}, {"/A/ID 11.app", "11.0.1"}, {"/A/ID 11b.app", "11.2"}};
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
    EXPECT_EQ(findInDesign({app("com.adobe.InDesign", "/nonexistent/InDesign.app")}, indesign9::kInDesignCC2015),
              std::nullopt);
}

}  // namespace
