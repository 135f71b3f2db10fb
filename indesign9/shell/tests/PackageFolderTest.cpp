// The package folder under the caches folder: made, emptied once per start,
// and never removing anything outside the caches.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "indesign9/PackageFolder.h"
#include "testsupport/ProcessTest.h"

namespace {

namespace fs = std::filesystem;
using indesign9::makePackageFolder;

// Both paths are put together by hand from home(), so expected results do not depend on the code
// under test. packages() has com.example.App built in and fits calls made with that identifier.
class PackageFolder : public testsupport::ProcessTest {
protected:
    std::string caches() const { return home() + "/Library/Caches"; }
    std::string packages() const { return caches() + "/com.example.App/Packages"; }
};

TEST_F(PackageFolder, MadeWithTheFoldersAboveIt) {
    // Stops the test here when the process's own caches folder is not the one under home().
    ASSERT_EQ(indesign9::userCachesFolder(), caches());
    const auto made = makePackageFolder(caches(), "com.example.App");
    EXPECT_FALSE(made.failed);
    EXPECT_EQ(made.path, packages());
    EXPECT_TRUE(fs::is_directory(packages()));
}

TEST_F(PackageFolder, AnEarlierFolderGoesWithEverythingInItButNotWhatItsLinksPointAt) {
    const std::string outside = home() + "/Outside";
    fs::create_directories(outside);
    std::ofstream(outside + "/Keep.txt") << "kept";
    fs::create_directories(packages() + "/Brochure Folder/Links");
    std::ofstream(packages() + "/Brochure Folder/Brochure.indd") << "{}";
    // The link sits two levels inside the folder to be emptied, so a removal that followed links
    // would delete Keep.txt.
    fs::create_directory_symlink(outside, packages() + "/Brochure Folder/Links/Outside");

    const auto made = makePackageFolder(caches(), "com.example.App");
    EXPECT_FALSE(made.failed);
    // Must hold before going on, because fs::is_empty throws when the folder does not exist.
    ASSERT_EQ(made.path, packages());
    EXPECT_TRUE(fs::is_empty(packages()));
    EXPECT_TRUE(fs::exists(outside + "/Keep.txt"));
}

TEST_F(PackageFolder, RefusalsLeaveNoPathAndRemoveNothing) {
    const std::string outside = home() + "/Outside";
    fs::create_directories(outside);
    std::ofstream(outside + "/Keep.txt") << "kept";

    struct Case {
        const char* what;
        std::string cachesFolder;
        std::string identifier;
        // Runs just before the call under test. The lambdas capture by reference, so they must run
        // while outside is in scope.
        std::function<void()> prepare;
    };
    const std::vector<Case> cases = {
        {"an empty identifier", caches(), "", [] {}},
        {"an identifier that is a path", caches(), "../..", [] {}},
        {"an identifier with a slash", caches(), "com.example/App", [] {}},
        {"a relative caches folder", "Library/Caches", "com.example.App", [] {}},
        {"Packages a link to a folder elsewhere", caches(), "com.example.App",
         [&] {
             fs::create_directories(caches() + "/com.example.App");
             fs::create_directory_symlink(outside, packages());
         }},
        {"the application's folder a link", caches(), "com.example.App",
         [&] {
             fs::create_directories(caches());
             // Here the link is one level higher: Packages made through it would land inside
             // outside.
             fs::create_directory_symlink(outside, caches() + "/com.example.App");
         }},
        {"Packages a file", caches(), "com.example.App",
         [&] {
             fs::create_directories(caches() + "/com.example.App");
             std::ofstream(packages()) << "not a folder";
         }},
        {"the application's folder a file", caches(), "com.example.App",
         [&] {
             fs::create_directories(caches());
             std::ofstream(caches() + "/com.example.App") << "not a folder";
         }},
    };
    for (const Case& c : cases) {
        // Each case starts without a caches folder. remove_all deletes a link left by the case
        // before as a link, so Keep.txt survives the reset.
        fs::remove_all(caches());
        c.prepare();
        const auto made = makePackageFolder(c.cachesFolder, c.identifier);
        // Expectations rather than assertions let the remaining cases run after a failure, and
        // c.what tells which one failed.
        EXPECT_TRUE(made.failed) << c.what;
        EXPECT_EQ(made.path, std::nullopt) << c.what;
        EXPECT_TRUE(fs::exists(outside + "/Keep.txt")) << c.what;
    }
}

}  // namespace
