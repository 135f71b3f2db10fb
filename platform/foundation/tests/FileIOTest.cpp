#include "foundation/FileIO.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

TEST(FileIO, AtomicWriteReplacesWholeAndFailsCleanly) {
    char tmpl[] = "/tmp/lotvane-fileio-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    const std::string target = (dir / "log.txt").string();
    ASSERT_TRUE(foundation::writeFileAtomically(target, std::string_view("first\r")));
    ASSERT_TRUE(foundation::writeFileAtomically(target, std::string_view("second\r")));
    auto data = foundation::readWholeFile(target, 1024);
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), "second\r");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    std::string error;
    EXPECT_FALSE(foundation::writeFileAtomically((dir / "missing/log.txt").string(), std::string_view("x"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(foundation::readWholeFile(target, 3, &error));  // over the size limit
    fs::remove_all(dir);
}

// A file written in pieces is their concatenation; a producer that gives up
// keeps its own reason, replaces nothing and leaves no temporary file.
TEST(FileIO, AtomicWriteInPiecesAndAProducerThatGivesUp) {
    char tmpl[] = "/tmp/lotvane-fileio-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    const std::string target = (dir / "list.plist").string();
    ASSERT_TRUE(foundation::writeFileAtomically(target, std::vector<std::string_view>{"a", "", "bc", "\n"}));
    auto data = foundation::readWholeFile(target, 1024);
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), "abc\n");

    std::string error;
    const bool written = foundation::writeFileAtomically(
        target,
        [&](const foundation::ContentSink& write) {
            if (!write("half of it")) return false;
            error = "the value has no form";
            return false;
        },
        &error);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "the value has no form");
    data = foundation::readWholeFile(target, 1024);
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), "abc\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}
