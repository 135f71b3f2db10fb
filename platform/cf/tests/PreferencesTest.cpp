/*
 * Exercises the preference store against real files under a HOME folder. Values set for a domain
 * stay in memory until appSynchronize writes them to a property list, and foundation::resetProcess
 * drops that memory, so a read after it has to come from disk. The results are then checked from
 * outside the store as well, through readPropertyListFile, plain file text or plistutil. Order
 * matters throughout: a domain settles its file path when it is first touched, and files planted
 * by a test are noticed at the first read or at a synchronise, not in between.
 */
#include "cf/Preferences.h"

#include "TestSupport.h"
#include "cf/Bundle.h"
#include "cf/PropertyList.h"
#include "foundation/ProcessReset.h"
#include "testsupport/ProcessTest.h"

#include <gtest/gtest.h>

#include <cstdlib>

using cf::Preferences;
using foundation::Array;
using foundation::Dictionary;
using foundation::Value;
namespace fs = std::filesystem;

namespace {

// The domain is full of dots and its file is the whole name plus ".plist". Code that treated
// ".Bundle" as an extension to replace would miss the file.
const std::string kDomain = "com.corvelsoftware.XTension.Lotvane9.Bundle";

// Each test gets its own HOME and an empty preference store.
class PreferencesTest : public testsupport::ProcessTest {
protected:
    // HOME changes, then the preference store starts over as in a new process.
    void useHome(const std::string& home) {
        ::setenv("HOME", home.c_str(), 1);
        // The reset has to follow setenv. A domain keeps the path it worked out when first
        // touched, so without the reset a new HOME would not reach domains already in use.
        foundation::resetProcess();
    }
    fs::path homePath() const { return home(); }
    std::string prefsFolder() const { return (homePath() / "Library/Preferences").string(); }
    std::string prefsFile(const std::string& domain = kDomain) const { return prefsFolder() + "/" + domain + ".plist"; }
};

}  // namespace

// Saves a dictionary and an array, forgets them, and compares what the store reads back. The text
// that plistutil prints is checked too, because a mistake made alike in writing and reading would
// cancel out in the round trip.
TEST_F(PreferencesTest, ValuesSurviveSynchroniseAndReloadWithTheirKinds) {
    // 1025.0 and 14 test the two number kinds: a real without a fraction must not come back as the
    // integer 1025. The isReal and isInteger checks below state this apart from the equality
    // check.
    Dictionary prefs{{"windowWidth", 1025.0},
                     {"menuKeystrokeType", 14},
                     {"suppressWarnings", true},
                     {"destFolderPath", "/Volumes/Out"}};
    Array files{Value(Dictionary{{"filePath", "/a.qxp"}, {"rowSelected", false}})};
    Preferences::setAppValue("Preferences", Value(prefs), kDomain);
    Preferences::setAppValue("File List", Value(files), kDomain);
    EXPECT_EQ(Preferences::fileForDomain(kDomain), prefsFile());
    EXPECT_FALSE(fs::exists(prefsFile())) << "nothing reaches disk before a synchronise";
    ASSERT_TRUE(Preferences::appSynchronize(kDomain));

    // Without this reset the reads below could be answered from memory and would say nothing about
    // the file.
    foundation::resetProcess();
    auto stored = Preferences::copyAppValue("Preferences", kDomain);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, Value(prefs));
    EXPECT_TRUE(stored->find("windowWidth")->isReal());
    EXPECT_TRUE(stored->find("menuKeystrokeType")->isInteger());
    EXPECT_EQ(Preferences::copyAppValue("File List", kDomain), Value(files));
    // Keys do not come back in the order they were set: "Preferences" was set first, yet "File
    // List" leads, as it sorts lower.
    EXPECT_EQ(Preferences::copyKeyList(kDomain), (std::vector<std::string>{"File List", "Preferences"}));

    const std::string xml = cf::testing::plistutilXml(prefsFile());
    EXPECT_NE(xml.find("<key>Preferences</key>"), std::string::npos) << xml;
    // The text stops after 1025 so that the decimals plistutil prints do not matter, while the
    // real tag does. Two tabs mean one level for the root and one for the "Preferences"
    // dictionary; "File List" below sits at the root and has one.
    EXPECT_NE(xml.find("<key>windowWidth</key>\n\t\t<real>1025"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<key>menuKeystrokeType</key>\n\t\t<integer>14</integer>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<key>suppressWarnings</key>\n\t\t<true/>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<key>File List</key>\n\t<array>"), std::string::npos) << xml;
}

TEST_F(PreferencesTest, RemovingAKeyReachesDisk) {
    Preferences::setAppValue("a", Value(1), kDomain);
    Preferences::setAppValue("b", Value(2), kDomain);
    ASSERT_TRUE(Preferences::appSynchronize(kDomain));
    // A key can be removed in two ways, with no value at all or with a null Value. One key takes
    // each way, and both must be gone from the file.
    Preferences::setAppValue("a", std::nullopt, kDomain);
    Preferences::setAppValue("b", Value(), kDomain);
    EXPECT_FALSE(Preferences::copyAppValue("a", kDomain));
    ASSERT_TRUE(Preferences::appSynchronize(kDomain));
    // Removing the last key leaves a file with an empty dictionary; the file itself is not
    // deleted.
    EXPECT_EQ(*cf::readPropertyListFile(prefsFile()), Value(Dictionary{}));
}

TEST_F(PreferencesTest, DomainsAreSeparateAndSynchronisesAreCounted) {
    const std::string host = "com.quarkhost.simulated";
    Preferences::setAppValue("k", Value("mine"), kDomain);
    Preferences::setAppValue("k", Value("host"), host);
    // Setting a value does not count as a synchronise, so the count is still zero here.
    EXPECT_EQ(Preferences::synchronizeCount(kDomain), 0);
    Preferences::appSynchronize(kDomain);
    // Nothing changed since the call before, yet this one counts too: two calls for this domain
    // give 2, while the host's single call gives 1.
    Preferences::appSynchronize(kDomain);
    Preferences::appSynchronize(host);
    EXPECT_EQ(Preferences::synchronizeCount(kDomain), 2);
    EXPECT_EQ(Preferences::synchronizeCount(host), 1);
    EXPECT_EQ(cf::readPropertyListFile(prefsFile(host))->find("k")->stringValue(), "host");
    EXPECT_EQ(cf::readPropertyListFile(prefsFile())->find("k")->stringValue(), "mine");
    foundation::resetProcess();
    // The count lives in memory and starts again at zero after a reset, although the file is still
    // there.
    EXPECT_EQ(Preferences::synchronizeCount(kDomain), 0);
}

// Each case passes three stages: reads find nothing, a synchronise without changes leaves the
// bytes as they are, and a save with a change moves them to ".unreadable" before writing a new
// list. The old contents are therefore never lost to a save.
TEST_F(PreferencesTest, UnreadableFileIsTreatedAsAbsentAndMovedAsideBeforeItIsReplaced) {
    // The array at the root is a readable property list, but it has no keys, so as the file of a
    // domain it counts as unreadable like the others.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"garbage", "this is not a property list"},
        {"truncated", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>"},
        {"array at the root", "<plist version=\"1.0\"><array><integer>1</integer></array></plist>"},
        {"empty", ""},
    };
    // Lists that read but could not be written back: kept, they would make
    // every save of the domain fail.
    for (const auto& [name, data] : cf::testing::listsThatCannotBeWrittenBack())
        cases.emplace_back(name, std::string(data.begin(), data.end()));
    for (const auto& [name, contents] : cases) {
        SCOPED_TRACE(name);
        // Clearing the folder removes the ".unreadable" file of the previous case, which would
        // otherwise push this one to ".unreadable.1". The reset makes the store forget that case
        // before the new contents are planted.
        fs::remove_all(prefsFolder());
        foundation::resetProcess();
        cf::testing::writeText(prefsFile(), contents);

        EXPECT_FALSE(Preferences::copyAppValue("Preferences", kDomain));
        EXPECT_TRUE(Preferences::copyKeyList(kDomain).empty());
        // Synchronising without changes leaves the file alone.
        EXPECT_TRUE(Preferences::appSynchronize(kDomain));
        EXPECT_EQ(cf::testing::readText(prefsFile()), contents);

        Preferences::setAppValue("Preferences", Value(Dictionary{{"pageType", 2}}), kDomain);
        ASSERT_TRUE(Preferences::appSynchronize(kDomain));
        EXPECT_EQ(cf::testing::readText(prefsFile() + ".unreadable"), contents);
        // The new file holds just the key set above. Nothing is salvaged from the old one, not
        // even key "a" of the truncated case.
        EXPECT_EQ(*cf::readPropertyListFile(prefsFile()),
                  Value(Dictionary{{"Preferences", Dictionary{{"pageType", 2}}}}));
    }
}

// Neither text is a property list. The name ".unreadable" is already taken by "first", so "second"
// has to go to ".unreadable.1" instead of overwriting it.
TEST_F(PreferencesTest, AnEarlierMovedAsideFileIsKept) {
    cf::testing::writeText(prefsFile() + ".unreadable", "first");
    cf::testing::writeText(prefsFile(), "second");
    Preferences::setAppValue("k", Value(1), kDomain);
    ASSERT_TRUE(Preferences::appSynchronize(kDomain));
    EXPECT_EQ(cf::testing::readText(prefsFile() + ".unreadable"), "first");
    EXPECT_EQ(cf::testing::readText(prefsFile() + ".unreadable.1"), "second");
}

TEST_F(PreferencesTest, SynchroniseCreatesFoldersAndLeavesNoTemporaryFile) {
    // The folder must be missing at the start, or the test would not show that a synchronise
    // creates it.
    ASSERT_FALSE(fs::exists(homePath() / "Library"));
    Preferences::setAppValue("k", Value(true), kDomain);
    ASSERT_TRUE(Preferences::appSynchronize(kDomain));
    // The second save replaces an existing file where the first made a new one, so both ways of
    // writing are checked for leftovers.
    Preferences::setAppValue("k", Value(false), kDomain);
    ASSERT_TRUE(Preferences::appSynchronize(kDomain));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(prefsFolder())) names.push_back(entry.path().filename());
    // Directory order is unspecified, but with one expected entry the names need no sorting.
    EXPECT_EQ(names, std::vector<std::string>{kDomain + ".plist"});
}

TEST_F(PreferencesTest, SynchroniseWithoutChangesWritesNothingAndRereadsTheFile) {
    EXPECT_FALSE(Preferences::copyAppValue("k", kDomain));
    EXPECT_TRUE(Preferences::appSynchronize(kDomain));
    // A domain that was read but never set must not gain an empty file.
    EXPECT_FALSE(fs::exists(prefsFile()));
    EXPECT_FALSE(Preferences::copyAppValue("k", kDomain));

    // Another program writes the file; the next synchronise picks it up.
    fs::create_directories(prefsFolder());
    ASSERT_TRUE(cf::writePropertyListFile(prefsFile(), Dictionary{{"k", 7}}));
    // A missing value is cached as well: the file now holds 7, but the answer from the earlier
    // read stands until the next synchronise.
    EXPECT_FALSE(Preferences::copyAppValue("k", kDomain)) << "reads are cached until a synchronise";
    EXPECT_TRUE(Preferences::appSynchronize(kDomain));
    EXPECT_EQ(Preferences::copyAppValue("k", kDomain), Value(7));
}

TEST_F(PreferencesTest, HomeIsReadWhenTheDomainIsFirstTouched) {
    cf::testing::TempFolder otherHome;
    Preferences::setAppValue("k", Value(1), kDomain);
    ::setenv("HOME", otherHome.path().c_str(), 1);
    // Setting the value touched the domain under the first HOME, so the change of HOME after it
    // does not move the file.
    EXPECT_EQ(Preferences::fileForDomain(kDomain), prefsFile());
    ASSERT_TRUE(Preferences::appSynchronize(kDomain));
    EXPECT_TRUE(fs::exists(prefsFile()));

    useHome(otherHome.path().string());
    EXPECT_EQ(Preferences::fileForDomain(kDomain),
              (otherHome.path() / "Library/Preferences" / (kDomain + ".plist")).string());
    // The value 1 stayed behind in the first HOME, and the domain starts empty in the new one.
    EXPECT_FALSE(Preferences::copyAppValue("k", kDomain));
}

// An empty name, names of dots and names with a slash get no file. An empty path from
// fileForDomain marks such a domain: its values work in memory, and a synchronise reports failure.
TEST_F(PreferencesTest, DomainNamesThatAreNoFileNamesStayInMemory) {
    for (const std::string domain : {"", ".", "..", "../../escape", "a/b"}) {
        SCOPED_TRACE(domain);
        EXPECT_EQ(Preferences::fileForDomain(domain), "");
        Preferences::setAppValue("k", Value(1), domain);
        EXPECT_EQ(Preferences::copyAppValue("k", domain), Value(1));
        EXPECT_FALSE(Preferences::appSynchronize(domain));
    }
    // Not even the folders may be created for a domain that has no file.
    EXPECT_FALSE(fs::exists(homePath() / "Library"));
    EXPECT_FALSE(fs::exists(homePath().parent_path() / "escape.plist"));
}

TEST_F(PreferencesTest, CurrentApplicationIsTheMainBundlesDomain) {
    // The identifier in this Info.plist is what currentApplication must resolve to. Count, value
    // and file are then looked up under the plain name to show that both names reach one domain.
    cf::testing::writeText(process.path("Host.app/Contents/Info.plist"),
                           "<plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
                           "<string>com.quarkhost.simulated</string></dict></plist>");
    ASSERT_TRUE(cf::Bundle::setMainBundle(process.path("Host.app")));
    Preferences::setAppValue("NSNavLastRootDirectory", Value("/"), Preferences::currentApplication);
    ASSERT_TRUE(Preferences::appSynchronize(Preferences::currentApplication));
    EXPECT_EQ(Preferences::synchronizeCount("com.quarkhost.simulated"), 1);
    EXPECT_EQ(Preferences::copyAppValue("NSNavLastRootDirectory", "com.quarkhost.simulated"), Value("/"));
    EXPECT_TRUE(fs::exists(prefsFile("com.quarkhost.simulated")));
}

// A save trusts a file it read or wrote itself without reading it again, but
// only that very version: a file another program spoiled since is still
// moved aside before it is replaced.
TEST_F(PreferencesTest, AFileSpoiledAfterItWasReadOrWrittenIsStillMovedAside) {
    for (const bool writtenHere : {false, true}) {
        SCOPED_TRACE(writtenHere ? "written here" : "read here");
        fs::remove_all(prefsFolder());
        foundation::resetProcess();
        // writePropertyListFile does not create folders, so the folder removed above has to be
        // made again first.
        fs::create_directories(prefsFolder());
        ASSERT_TRUE(cf::writePropertyListFile(prefsFile(), Dictionary{{"k", 7}}));
        if (writtenHere) {
            // Changing 7 to 8 forces a real write, so the version the store knows is one it wrote
            // itself; the other branch makes it know one it read.
            Preferences::setAppValue("k", Value(8), kDomain);
            ASSERT_TRUE(Preferences::appSynchronize(kDomain));
        } else {
            ASSERT_EQ(Preferences::copyAppValue("k", kDomain), Value(7));
        }
        // The same size as a readable file, so only its change tells.
        const std::string spoiled(fs::file_size(prefsFile()), '#');
        cf::testing::writeText(prefsFile(), spoiled);

        // A changed value is needed here, since a synchronise without changes would leave the
        // spoiled file in place.
        Preferences::setAppValue("k", Value(9), kDomain);
        ASSERT_TRUE(Preferences::appSynchronize(kDomain));
        EXPECT_EQ(cf::testing::readText(prefsFile() + ".unreadable"), spoiled);
        EXPECT_EQ(*cf::readPropertyListFile(prefsFile()), Value(Dictionary{{"k", 9}}));
    }
}

TEST_F(PreferencesTest, AValueTakenBackAfterItsWriteIsReadFromTheFileWhenNeeded) {
    const Value list(Array{Value(Dictionary{{"filePath", "/a.qxp"}}), Value(Dictionary{{"filePath", "/b.qxp"}})});
    // Unsaved: the store keeps its value and hands back a copy.
    Preferences::setAppValue("File List", list, kDomain);
    EXPECT_EQ(Preferences::takeAppValue("File List", kDomain), list);
    EXPECT_EQ(Preferences::copyAppValue("File List", kDomain), list);

    ASSERT_TRUE(Preferences::appSynchronize(kDomain));
    EXPECT_EQ(Preferences::takeAppValue("File List", kDomain), list);
    // The key is still listed after its value was taken, so taking a value is not the same as
    // removing it.
    EXPECT_EQ(Preferences::copyKeyList(kDomain), (std::vector<std::string>{"File List"}));
    EXPECT_EQ(Preferences::copyAppValue("File List", kDomain), list) << "read back from the file";

    // A later write of another key keeps the taken value in the file.
    ASSERT_EQ(Preferences::takeAppValue("File List", kDomain), list);
    // A save writes the whole domain, so the list has to be in it again although the caller has
    // taken it. Otherwise saving "Preferences" would erase "File List" from disk.
    Preferences::setAppValue("Preferences", Value(Dictionary{{"k", 1}}), kDomain);
    ASSERT_TRUE(Preferences::appSynchronize(kDomain));
    EXPECT_EQ(cf::readPropertyListFile(prefsFile()),
              Value(Dictionary{{"File List", list}, {"Preferences", Value(Dictionary{{"k", 1}})}}));

    // A taken value set anew or removed is not read back over the new state.
    ASSERT_EQ(Preferences::takeAppValue("File List", kDomain), list);
    Preferences::setAppValue("File List", std::nullopt, kDomain);
    ASSERT_TRUE(Preferences::appSynchronize(kDomain));
    EXPECT_FALSE(Preferences::copyAppValue("File List", kDomain));
    EXPECT_FALSE(cf::readPropertyListFile(prefsFile())->find("File List"));
}

TEST_F(PreferencesTest, ADomainWithoutFileNeverLetsAValueGo) {
    Preferences::setAppValue("k", Value(7), "");
    // A failed synchronise must not mark the value as saved. If it did, the take below would give
    // away the sole copy, with no file to read it back from.
    EXPECT_FALSE(Preferences::appSynchronize(""));
    EXPECT_EQ(Preferences::takeAppValue("k", ""), Value(7));
    EXPECT_EQ(Preferences::copyAppValue("k", ""), Value(7));
    EXPECT_FALSE(Preferences::takeAppValue("missing", ""));
}
