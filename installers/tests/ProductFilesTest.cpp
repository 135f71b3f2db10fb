/*
 * Runs copyItem, removeItem and placeProduct on real files in a temporary tree, then checks both
 * the error they report and what is left on disk. makeProduct supplies the bundle for the full
 * copies, and describeTree turns a tree into lines that can be compared wherever the tree lies.
 * The placeProduct tests share a fixture holding an uninstalled bundle and an empty target folder,
 * and two parameterised fixtures build on it, one for read-only folders and one for relative
 * paths. Failures are provoked with a named pipe, an occupied name, a missing item or withheld
 * permissions. Fixture files have to be written before permissions are taken away or the working
 * folder is changed.
 */
#include "installers/ProductFiles.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

#include "TempTree.h"
#include "testsupport/Unprivileged.h"

namespace installers {
namespace {

using testing::describeTree;
using testing::exists;
using testing::namesIn;
using testing::readFile;
using testing::TempTree;

// A product bundle with what a real one carries: nested folders, an
// executable, relative links (one dangling) and a read-only folder.
std::string makeProduct(const TempTree& tree, const std::string& at) {
    tree.file(at + "/Contents/Info.plist", "<plist/>");
    tree.file(at + "/Contents/MacOS/module.so", "binary", 0755);
    // Mode 0600 differs from the 0644 that file() gives by default, so a copy that lost the mode
    // shows up in describeTree.
    tree.file(at + "/Contents/Resources/Master.strings", "strings", 0600);
    // A link's target is resolved from the folder holding the link, so this one leads to
    // Contents/MacOS. A copy has to keep the text "../MacOS" as it is, because describeTree
    // compares the link's text and not what it leads to.
    tree.link(at + "/Contents/Resources/Current", "../MacOS");
    tree.link(at + "/Contents/Resources/Dangling", "nowhere");
    // Written while its folder is still writable: once the folder is 0555, an unprivileged process
    // can add nothing to it. The same holds for a copy, which can give the folder its final mode
    // only after filling it.
    tree.file(at + "/Contents/Locked/readme", "locked", 0444);
    ::chmod(tree.path(at + "/Contents/Locked").c_str(), 0555);
    return tree.path(at);
}

TEST(CopyItem, ReproducesTheTreeWithLinksModesAndDates) {
    TempTree tree;
    const auto source = makeProduct(tree, "source/Product.xnt");
    struct stat before {};
    ::lstat((source + "/Contents/MacOS/module.so").c_str(), &before);

    // Unprivileged, so that the read-only folder binds the copy.
    ASSERT_EQ("", testsupport::runUnprivileged(tree.root(), [&] {
                  // The error is handed back as text, empty for success, so a failed copy shows
                  // its own message in the assertion.
                  const auto error = copyItem(source, tree.path("copy.xnt"));
                  return error ? error->text() : std::string();
              }));

    EXPECT_EQ(describeTree(source), describeTree(tree.path("copy.xnt")));
    struct stat after {};
    ::lstat(tree.path("copy.xnt/Contents/MacOS/module.so").c_str(), &after);
    // describeTree leaves dates out, so the modification time of one file is compared separately,
    // in whole seconds.
    EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
}

TEST(CopyItem, RefusesAnExistingDestinationAndLeavesItAlone) {
    TempTree tree;
    const auto source = tree.file("a", "new");
    const auto target = tree.file("b", "old");
    const auto error = copyItem(source, target);
    ASSERT_TRUE(error);
    EXPECT_EQ(EEXIST, error->code);
    EXPECT_EQ("old", readFile(target));
}

TEST(CopyItem, RemovesAPartialCopyWhenAnItemCannotBeCopied) {
    TempTree tree;
    tree.file("source/Contents/a", "a");
    // A named pipe is neither file, folder nor link, and copyItem has to answer it with an error.
    // Unlike a permission, it stops the copy whatever user runs the test.
    ASSERT_EQ(0, ::mkfifo(tree.path("source/Contents/pipe").c_str(), 0644));
    const auto error = copyItem(tree.path("source"), tree.path("copy"));
    ASSERT_TRUE(error);
    EXPECT_NE(std::string::npos, error->description.find("pipe")) << error->description;
    // Whether "a" was copied before the pipe was met depends on the folder's order; either way the
    // destination has to be gone entirely, its top folder included.
    EXPECT_FALSE(exists(tree.path("copy")));
}

// Runs part of a test from inside a folder, as an installer started there.
class WorkingFolder {
public:
    // The previous folder is stored before the change. If the change throws, the object was never
    // constructed and no destructor runs, which is right because nothing has moved.
    explicit WorkingFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() {
        // The overload with an error code is used because an exception leaving a destructor would
        // end the test program.
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path previous_;
};

TEST(CopyItem, RemovesAPartialCopyUnderARelativePath) {
    TempTree tree;
    tree.file("source/Contents/a", "a");
    ASSERT_EQ(0, ::mkfifo(tree.path("source/Contents/pipe").c_str(), 0644));
    // Declared after the tree and so destroyed before it: the process has left the folder by the
    // time the tree is removed.
    const WorkingFolder here(tree.root());
    // removeItem answers a relative path with EINVAL, yet a partial copy whose destination was
    // given as one still has to be cleaned up.
    ASSERT_TRUE(copyItem("source", "copy"));
    EXPECT_FALSE(exists(tree.path("copy")));
}

TEST(CopyItem, ReportsAMissingSource) {
    TempTree tree;
    const auto error = copyItem(tree.path("missing"), tree.path("copy"));
    ASSERT_TRUE(error);
    EXPECT_EQ(ENOENT, error->code);
    // text() is the description followed by the code in parentheses; ENOENT is 2, hence the
    // literal.
    EXPECT_EQ(error->description + " (2)", error->text());
}

TEST(RemoveItem, RefusesUnsafePaths) {
    TempTree tree;
    tree.file("keep/file");
    // The paths are refused for their form. The last two do lead to the existing "keep" folder, so
    // a removal that tidied the path instead of refusing it would delete the file checked at the
    // end. EINVAL, not ENOENT, shows that "relative/keep" was turned down before it was looked up.
    for (const std::string& path : {std::string(), std::string("relative/keep"), std::string("/"), std::string("//"),
                                    tree.path("keep/../keep"), tree.path("./keep")}) {
        const auto error = removeItem(path);
        ASSERT_TRUE(error) << path;
        EXPECT_EQ(EINVAL, error->code) << path;
    }
    EXPECT_TRUE(exists(tree.path("keep/file")));
}

TEST(RemoveItem, RemovesLinksWithoutFollowingThem) {
    TempTree tree;
    tree.file("outside/precious", "keep me");
    tree.file("product/Contents/file");
    tree.link("product/Contents/toFolder", tree.path("outside"));
    tree.link("product/Contents/toFile", tree.path("outside/precious"));
    // Leads to "outside", whose file is read at the end to show that removing the link did not
    // reach through it.
    tree.link("linkToProduct", tree.path("outside"));

    // The trailing slash is deliberate: it is accepted and the folder is removed as usual.
    ASSERT_FALSE(removeItem(tree.path("product/")));
    EXPECT_FALSE(exists(tree.path("product")));
    // A link given as the item itself goes, its target stays.
    ASSERT_FALSE(removeItem(tree.path("linkToProduct")));
    // exists() uses lstat, so a link left behind would count even if its target were gone.
    EXPECT_FALSE(exists(tree.path("linkToProduct")));
    EXPECT_EQ("keep me", readFile(tree.path("outside/precious")));
}

TEST(RemoveItem, RemovesReadOnlyFoldersOfAnInstalledCopy) {
    TempTree tree;
    const auto product = makeProduct(tree, "Product.xnt");
    // Unprivileged, so that the read-only folder binds the removal.
    ASSERT_EQ("", testsupport::runUnprivileged(tree.root(), [&] {
                  // Deleting an entry needs write permission on its folder, so this succeeds only
                  // if Contents/Locked is made writable on the way.
                  const auto error = removeItem(product);
                  return error ? error->text() : std::string();
              }));
    EXPECT_FALSE(exists(product));
}

TEST(RemoveItem, ReportsAMissingItem) {
    TempTree tree;
    const auto error = removeItem(tree.path("missing"));
    ASSERT_TRUE(error);
    EXPECT_EQ(ENOENT, error->code);
}

class PlaceProduct : public ::testing::Test {
protected:
    void SetUp() override {
        // The last component, Product.xnt, is also the name the installed copy gets in the target
        // folder.
        source = makeProduct(tree, "Installer.app/Contents/Resources/CorvelProduct/Product.xnt");
        target = tree.folder("Host/XTensions");
    }
    // The target folder holds exactly the product, no temporary leftovers.
    void expectInstalledAlone() {
        EXPECT_EQ(describeTree(source), describeTree(target + "/Product.xnt"));
        // namesIn lists hidden names too, so a leftover such as ".Product.xnt.installing" or
        // ".Product.xnt.previous" fails here.
        EXPECT_EQ((std::vector<std::string>{"Product.xnt"}), namesIn(target));
    }
    TempTree tree;
    std::string source;
    std::string target;
};

TEST_F(PlaceProduct, InstallsAFreshCopy) {
    const auto result = placeProduct(source, target);
    EXPECT_TRUE(result.installed);
    EXPECT_FALSE(result.copyError);
    EXPECT_FALSE(result.removeError);
    expectInstalledAlone();
}

TEST_F(PlaceProduct, ReplacesAPreviousCopyInTheTargetFolder) {
    // The old copy holds the very name the new one needs, and contains a file the new one lacks,
    // so merging the two instead of replacing would show in the tree comparison.
    tree.file("Host/XTensions/Product.xnt/Contents/old", "old");
    const auto result = placeProduct(source, target, target + "/Product.xnt");
    EXPECT_TRUE(result.installed);
    EXPECT_FALSE(result.removeError);
    expectInstalledAlone();
}

TEST_F(PlaceProduct, RemovesAPreviousCopyFromAnotherFolder) {
    tree.file("Host/XTensions Disabled/Product.xnt/old", "old");
    const auto result = placeProduct(source, target, tree.path("Host/XTensions Disabled/Product.xnt"));
    EXPECT_TRUE(result.installed);
    EXPECT_FALSE(result.removeError);
    expectInstalledAlone();
    // Only the copy goes, not the folder around it: namesIn would throw if the folder were
    // missing.
    EXPECT_TRUE(namesIn(tree.path("Host/XTensions Disabled")).empty());
}

TEST_F(PlaceProduct, AFailedCopyKeepsThePreviousCopy) {
    const auto old = tree.file("Host/XTensions/Product.xnt", "old");
    ASSERT_EQ(0, ::mkfifo((source + "/Contents/pipe").c_str(), 0644));
    const auto result = placeProduct(source, target, old);
    EXPECT_FALSE(result.installed);
    ASSERT_TRUE(result.copyError);
    EXPECT_EQ("old", readFile(old));
    EXPECT_EQ((std::vector<std::string>{"Product.xnt"}), namesIn(target));
}

TEST_F(PlaceProduct, APreviousCopyThatCannotBeMovedInstallsNothing) {
    // Host/Gone does not exist, so setting the previous copy aside fails first. That is reported
    // as a remove error, and no copy is left in the target.
    const auto result = placeProduct(source, target, tree.path("Host/Gone/Product.xnt"));
    EXPECT_FALSE(result.installed);
    EXPECT_FALSE(result.copyError);
    ASSERT_TRUE(result.removeError);
    EXPECT_EQ(ENOENT, result.removeError->code);
    EXPECT_TRUE(namesIn(target).empty());
}

TEST_F(PlaceProduct, AnOccupiedTargetPutsThePreviousCopyBack) {
    // This item is not the previous copy passed in, so it may not be replaced. The old copy is set
    // aside, the new one meets the occupied name and fails with EEXIST, and the old one returns to
    // its own name.
    tree.file("Host/XTensions/Product.xnt", "someone else's");
    const auto old = tree.file("Host/Disabled/Product.xnt", "old");
    const auto result = placeProduct(source, target, old);
    EXPECT_FALSE(result.installed);
    ASSERT_TRUE(result.copyError);
    EXPECT_EQ(EEXIST, result.copyError->code);
    EXPECT_EQ("old", readFile(old));
    EXPECT_EQ("someone else's", readFile(target + "/Product.xnt"));
    EXPECT_EQ((std::vector<std::string>{"Product.xnt"}), namesIn(target));
    EXPECT_EQ((std::vector<std::string>{"Product.xnt"}), namesIn(tree.path("Host/Disabled")));
}

TEST_F(PlaceProduct, AMissingSourceIsACopyError) {
    const auto result = placeProduct(tree.path("nothing/Product.xnt"), target);
    EXPECT_FALSE(result.installed);
    ASSERT_TRUE(result.copyError);
    EXPECT_TRUE(namesIn(target).empty());
}

// A folder the user may not change stops an update at the step that meets
// it, and the previous copy is then where and what it was: a read-only
// folder holding it refuses to let it be set aside (nothing is copied), a
// read-only target folder refuses the copy (the previous copy goes back).
struct ReadOnlyCase {
    // Becomes part of the test's name, where gtest accepts only letters, digits and underscores.
    const char* name;
    const char* previousFolder;  // within Host
    bool targetReadOnly;
    bool previousFolderReadOnly;
    bool expectRemoveError;
    bool expectCopyError;
};

// PlaceProduct already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PlaceProductReadOnly : public PlaceProduct, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(PlaceProductReadOnly, StopsWithThePreviousCopyInPlace) {
    const ReadOnlyCase& c = GetParam();
    const auto previousFolder = tree.folder(std::string("Host/") + c.previousFolder);
    const auto old = tree.file(std::string("Host/") + c.previousFolder + "/Product.xnt/Contents/old", "old");
    const auto previous = previousFolder + "/Product.xnt";
    if (c.previousFolderReadOnly) ::chmod(previousFolder.c_str(), 0555);
    if (c.targetReadOnly) ::chmod(target.c_str(), 0555);
    // Taken after the chmod calls, because describeTree records permission bits and the final
    // comparison covers them.
    const auto before = describeTree(tree.path("Host"));

    // Unprivileged, so that the read-only folders bind.
    const std::string outcome = testsupport::runUnprivileged(tree.root(), [&] {
        const auto result = placeProduct(source, target, previous);
        std::string text = result.installed ? "installed" : "not installed";
        // The remove error is written before the copy error, and the expected text below has to be
        // built in the same order.
        text += result.removeError ? "; remove error " + std::to_string(result.removeError->code) : "";
        text += result.copyError ? "; copy error " + std::to_string(result.copyError->code) : "";
        return text;
    });
    std::string expected = "not installed";
    if (c.expectRemoveError) expected += "; remove error " + std::to_string(EACCES);
    if (c.expectCopyError) expected += "; copy error " + std::to_string(EACCES);
    EXPECT_EQ(expected, outcome);
    EXPECT_EQ("old", readFile(old));
    EXPECT_EQ(before, describeTree(tree.path("Host")));
}

// In the first case both flags describe one folder, XTensions. It would refuse the copy as well,
// but setting aside comes first, so the outcome is "not installed; remove error 13". In the last
// case Disabled is writable, setting aside works, and the read-only target gives "not installed;
// copy error 13".
INSTANTIATE_TEST_SUITE_P(
    Folders, PlaceProductReadOnly,
    ::testing::Values(ReadOnlyCase{"PreviousInAReadOnlyTarget", "XTensions", true, true, true, false},
                      ReadOnlyCase{"PreviousInAReadOnlyFolder", "Disabled", false, true, true, false},
                      ReadOnlyCase{"ReadOnlyTarget", "Disabled", true, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The same ways out with the target folder and the previous copy given
// relative to the working folder: no hidden copy may stay behind.
struct RelativeLayout {
    // Both layouts name the same folders: "Host/XTensions" seen from the tree's root and "." seen
    // from inside it are the folder that the fixture's target gives in full.
    std::string workingFolder;  // within the tree
    std::string target;         // relative to the working folder
    std::string disabled;       // a folder of disabled copies, the same
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RelativeLayout; without it a failure would print the parameter as raw bytes.
void PrintTo(const RelativeLayout& layout, std::ostream* out) {
    *out << "in \"" << layout.workingFolder << "\", target \"" << layout.target << "\"";
}

class PlaceProductRelative : public PlaceProduct, public ::testing::WithParamInterface<RelativeLayout> {
protected:
    // The base runs first because it creates Host/XTensions, which the second layout then enters.
    void SetUp() override {
        PlaceProduct::SetUp();
        disabledFolder = tree.folder("Host/Disabled");
        here.emplace(tree.path(GetParam().workingFolder));
    }
    // Leaves the tree before the fixture's members are destroyed and the tree is removed.
    void TearDown() override { here.reset(); }
    // The relative form, for passing to placeProduct; disabledFolder is the full path to the same
    // folder, for looking at the result.
    std::string disabledCopy() const { return GetParam().disabled + "/Product.xnt"; }

    std::string disabledFolder;
    // Optional because a WorkingFolder moves the process as soon as it is constructed, which has
    // to wait until SetUp has made the folders.
    std::optional<WorkingFolder> here;
};

TEST_P(PlaceProductRelative, ReplacesAPreviousCopy) {
    tree.file("Host/Disabled/Product.xnt/old", "old");
    const auto result = placeProduct(source, GetParam().target, disabledCopy());
    EXPECT_TRUE(result.installed);
    // gtest evaluates the streamed message only when the check fails, and then removeError holds a
    // value.
    EXPECT_FALSE(result.removeError) << result.removeError->text();
    expectInstalledAlone();
    EXPECT_TRUE(namesIn(disabledFolder).empty());
}

TEST_P(PlaceProductRelative, AFailedCopyLeavesNothing) {
    ASSERT_EQ(0, ::mkfifo((source + "/Contents/pipe").c_str(), 0644));
    const auto result = placeProduct(source, GetParam().target);
    ASSERT_TRUE(result.copyError);
    EXPECT_TRUE(namesIn(target).empty());
}

TEST_P(PlaceProductRelative, APreviousCopyThatCannotBeMovedLeavesNothing) {
    // Here the Disabled folder exists but is empty, so ENOENT comes from the missing copy itself.
    const auto result = placeProduct(source, GetParam().target, disabledCopy());
    ASSERT_TRUE(result.removeError);
    EXPECT_EQ(ENOENT, result.removeError->code);
    EXPECT_TRUE(namesIn(target).empty());
}

TEST_P(PlaceProductRelative, AnOccupiedTargetLeavesOnlyWhatWasThere) {
    tree.file("Host/XTensions/Product.xnt", "someone else's");
    tree.file("Host/Disabled/Product.xnt", "old");
    const auto result = placeProduct(source, GetParam().target, disabledCopy());
    ASSERT_TRUE(result.copyError);
    // The failure is the copy's alone: the old copy was put back, so there is nothing to report
    // about it.
    EXPECT_FALSE(result.removeError);
    EXPECT_EQ((std::vector<std::string>{"Product.xnt"}), namesIn(target));
    EXPECT_EQ((std::vector<std::string>{"Product.xnt"}), namesIn(disabledFolder));
}

// Names are chosen by index, so a third layout needs its own name here; it would otherwise also be
// called FromInside, and gtest refuses duplicate names.
INSTANTIATE_TEST_SUITE_P(Layouts, PlaceProductRelative,
                         ::testing::Values(RelativeLayout{"", "Host/XTensions", "Host/Disabled"},
                                           RelativeLayout{"Host/XTensions", ".", "../Disabled"}),
                         [](const auto& info) { return info.index == 0 ? "FromAbove" : "FromInside"; });

}  // namespace
}  // namespace installers
