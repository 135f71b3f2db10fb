// The duplicate-file rule over real files in a temporary folder.

#include "engine/run/DuplicateFileRule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "testsupport/ProcessTest.h"

namespace fs = std::filesystem;

namespace {

using engine::DuplicateFileAction;

class DuplicateFileRule : public testsupport::ProcessTest {
protected:
    void SetUp() override { fs::create_directories(dir_); }
    // Creates the file or overwrites it. The temporary stream is closed at the end of its
    // statement, so the file is complete before the rule looks at it.
    std::string write(const std::string& name) {
        std::string path = dir_ + "/" + name;
        std::ofstream(path) << "old";
        return path;
    }
    // Built from the base fixture's process, which is ready before this member is initialized.
    // SetUp() then creates the folder.
    std::string dir_ = process.path("out");
};

TEST_F(DuplicateFileRule, TheRuleAndTheAnswerDecide) {
    const struct {
        const char* what;
        bool exists;
        // As the cases show, 0 replaces, 1 keeps, 2 lets the host write over the file and 3 asks.
        // A number outside these, such as 7, acts like 0.
        long rule;
        std::optional<int> answer;  // the question's answer, when it is asked
        // Checked before anything is removed: even with rule 0 the file stays and the action is
        // stopRun.
        bool stopRequested;
        DuplicateFileAction action;
        bool fileStays;
    } cases[] = {
        {"no file: write", false, 1, std::nullopt, false, DuplicateFileAction::write, false},
        {"replace removes the file", true, 0, std::nullopt, false, DuplicateFileAction::write, false},
        {"keep writes nothing", true, 1, std::nullopt, false, DuplicateFileAction::keepExisting, true},
        {"write over leaves it to the host", true, 2, std::nullopt, false, DuplicateFileAction::write, true},
        {"asked: replace", true, 3, 0, false, DuplicateFileAction::write, false},
        {"asked: keep", true, 3, 1, false, DuplicateFileAction::keepExisting, true},
        {"asked: stop", true, 3, 2, false, DuplicateFileAction::stopRun, true},
        {"a run asked to stop removes nothing", true, 0, std::nullopt, true, DuplicateFileAction::stopRun, true},
        {"an unknown rule replaces", true, 7, std::nullopt, false, DuplicateFileAction::write, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = c.exists ? write("job.pdf") : dir_ + "/job.pdf";
        bool asked = false;
        const auto action = engine::applyDuplicateFileRule(
            path, c.rule,
            [&](const std::string& file) {
                asked = true;
                EXPECT_EQ(file, path);
                // The -1 is returned only if the question comes up in a case that has no answer;
                // the check of asked below then fails.
                return c.answer.value_or(-1);
            },
            [&] { return c.stopRequested; });
        EXPECT_EQ(action, c.action);
        // The question may be asked only in the cases that give an answer, so rule 3 is the only
        // one to reach it.
        EXPECT_EQ(asked, c.answer.has_value());
        EXPECT_EQ(fs::exists(path), c.fileStays);
        // Clears away what the case left, so that the next one starts without the file. Removing a
        // missing file is not an error.
        fs::remove(path);
    }
}

TEST_F(DuplicateFileRule, AFileThatCannotBeRemovedFailsTheUnit) {
    // A relative path is never deleted.
    const fs::path previous = fs::current_path();
    // The working folder belongs to the whole process, so it is put back at the end for the tests
    // that follow.
    fs::current_path(dir_);
    write("relative.pdf");
    EXPECT_EQ(engine::applyDuplicateFileRule("relative.pdf", 0, {}, {}), DuplicateFileAction::failed);
    EXPECT_TRUE(fs::exists(dir_ + "/relative.pdf"));
    fs::current_path(previous);
}

TEST_F(DuplicateFileRule, AFolderIsNoFileAndALinkIsRemovedItself) {
    fs::create_directory(dir_ + "/folder.pdf");
    EXPECT_FALSE(engine::outputFileExists(dir_ + "/folder.pdf"));
    // The folder does not count as an existing output file, so even the replacing rule goes on to
    // write and leaves it in place.
    EXPECT_EQ(engine::applyDuplicateFileRule(dir_ + "/folder.pdf", 0, {}, {}), DuplicateFileAction::write);
    EXPECT_TRUE(fs::is_directory(dir_ + "/folder.pdf"));

    const std::string target = write("target.pdf");
    fs::create_symlink(target, dir_ + "/link.pdf");
    EXPECT_EQ(engine::applyDuplicateFileRule(dir_ + "/link.pdf", 0, {}, {}), DuplicateFileAction::write);
    // symlink_status looks at the link itself; a plain status would follow it to the target, which
    // has to survive.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ + "/link.pdf")));
    EXPECT_TRUE(fs::exists(target));
}

}  // namespace
