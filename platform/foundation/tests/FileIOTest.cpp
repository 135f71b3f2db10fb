/*
 * Checks that files are replaced as a whole or left as they were, and that whole files are read
 * back within a size limit. Writing goes through writeFileAtomically, from one text, a list of
 * pieces or a producer callback, or through AtomicFile, which is opened for a target, filled
 * through its stdio stream and put in place by commit. Tests work in fresh temporary folders, and
 * most count the entries afterwards, since a temporary file left behind would show as one too
 * many.
 */
#include "foundation/FileIO.h"

#include "foundation/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

TEST(FileIO, AtomicWriteReplacesWholeAndFailsCleanly) {
    // mkdtemp writes the folder's real name over the six X characters, so the template must be a
    // writable array and not a pointer to a literal.
    char tmpl[] = "/tmp/lotvane-fileio-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    const std::string target = (dir / "log.txt").string();
    ASSERT_TRUE(foundation::writeFileAtomically(target, std::string_view("first\r")));
    ASSERT_TRUE(foundation::writeFileAtomically(target, std::string_view("second\r")));
    auto data = foundation::readWholeFile(target, 1024);
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), "second\r");
    // One entry shows both that the second write replaced the first and that no temporary file
    // remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    std::string error;
    // A missing parent folder is not created; the write fails and gives a reason.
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
    // An empty piece adds nothing and does not end the list.
    ASSERT_TRUE(foundation::writeFileAtomically(target, std::vector<std::string_view>{"a", "", "bc", "\n"}));
    auto data = foundation::readWholeFile(target, 1024);
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), "abc\n");

    std::string error;
    const bool written = foundation::writeFileAtomically(
        target,
        [&](const foundation::ContentSink& write) {
            // One piece is accepted before the producer gives up, so there is partial content to
            // discard. The reason goes into the same string that was passed as the error argument,
            // which the writer must then leave alone.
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

// Files larger than the stream's buffer, and a second file through the same
// writer's buffer, arrive whole; the file keeps the usual permissions.
TEST(FileIO, AtomicFilesBeyondTheBufferArriveWhole) {
    char tmpl[] = "/tmp/lotvane-fileio-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    std::string big(200 * 1024 + 7, '\0');
    // The letters repeat every 26 bytes, which does not divide a power-of-two buffer size, so a
    // block that is lost or written twice shifts the pattern.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
    for (const char* name : {"one.pdf", "two.pdf"}) {
        const std::string target = (dir / name).string();
        foundation::AtomicFile file;
        std::string error;
        ASSERT_TRUE(file.open(target, &error)) << error;
        // The odd size of 204807 bytes splits into 102403 and 102404, each meant to be larger than
        // the stream's buffer.
        ASSERT_EQ(std::fwrite(big.data(), 1, big.size() / 2, file.stream()), big.size() / 2);
        ASSERT_EQ(std::fwrite(big.data() + big.size() / 2, 1, big.size() - big.size() / 2, file.stream()),
                  big.size() - big.size() / 2);
        ASSERT_TRUE(file.commit(target, true, &error)) << error;
        auto data = foundation::readWholeFile(target, big.size());
        ASSERT_TRUE(data);
        EXPECT_TRUE(std::string(data->begin(), data->end()) == big) << name;
        // The umask can be read only by setting it, so it is set to 0 and put straight back. With
        // a mask of 022, for example, the file should end up as 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(0666 & ~mask)) << name;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    fs::remove_all(dir);
}

// Any name the folder accepts can be written, up to the 255-byte limit, by
// every way of writing a whole file, and nothing but the file is left behind.
TEST(FileIO, NamesAtTheLengthLimitAreWrittenByEveryWriter) {
    using Writer = std::function<bool(const std::string& path, std::string* error)>;
    // Each writer takes a path and an error string, so one loop can run them all. The last two
    // differ in commit's second argument: true replaces an existing file, false takes a name that
    // must be new. The && chain stops at the first failure, so nothing is committed after a failed
    // open or write.
    const std::vector<std::pair<const char*, Writer>> writers{
        {"whole file",
         [](const std::string& path, std::string* error) {
             return foundation::writeFileAtomically(path, std::string_view("data"), error);
         }},
        {"replacing",
         [](const std::string& path, std::string* error) {
             foundation::AtomicFile file;
             return file.open(path, error) && std::fputs("data", file.stream()) >= 0 && file.commit(path, true, error);
         }},
        {"claiming a new name",
         [](const std::string& path, std::string* error) {
             foundation::AtomicFile file;
             return file.open(path, error) && std::fputs("data", file.stream()) >= 0 && file.commit(path, false, error);
         }},
    };
    std::string accented;
    while (accented.size() + 2 <= 254) accented += "\xC3\xA9";  // 127 times U+00E9
    // Each name is exactly 255 bytes: 255 letters, 251 plus ".pdf", and 127 two-byte characters
    // plus "x". A temporary name made by adding to one of these would be over the limit.
    const std::vector<std::string> names{std::string(255, 'n'), std::string(251, 'p') + ".pdf", accented + "x"};
    for (const auto& [what, write] : writers) {
        for (const std::string& name : names) {
            SCOPED_TRACE(std::string(what) + ", " + std::to_string(name.size()) + " bytes");
            ASSERT_EQ(name.size(), 255u);
            char tmpl[] = "/tmp/lotvane-fileio-XXXXXX";
            const fs::path dir = mkdtemp(tmpl);
            const std::string target = (dir / name).string();
            std::string error;
            EXPECT_TRUE(write(target, &error)) << error;
            const auto data = foundation::readWholeFile(target, 1024);
            ASSERT_TRUE(data);
            EXPECT_EQ(std::string(data->begin(), data->end()), "data");
            EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
            fs::remove_all(dir);
        }
    }
}

// A whole file comes back byte for byte at every size around the read
// buffer's, up to a limit equal to its size and not beyond; a system file
// whose size says 0 is still read to its end.
TEST(FileIO, WholeFilesOfEverySizeAreReadToTheirEnd) {
    char tmpl[] = "/tmp/lotvane-fileio-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    // The sizes sit on and one byte either side of 65536, at twice that, and at 0, where an
    // off-by-one in the read loop would show.
    for (const std::size_t size : {0ul, 1ul, 121ul, 65535ul, 65536ul, 65537ul, 131072ul, 200007ul}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        // i * 7 alone repeats every 256 bytes, so 64 KiB blocks would look alike. The slow i / 251
        // term grows by 261 or 262 over such a block, which makes swapped or repeated blocks
        // differ.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
        const std::string path = (dir / "file").string();
        ASSERT_TRUE(foundation::writeFileAtomically(path, std::string_view(bytes)));
        const auto data = foundation::readWholeFile(path, size);
        ASSERT_TRUE(data);
        EXPECT_TRUE(std::string(data->begin(), data->end()) == bytes);
        // For size 0, size - 1 would wrap to the largest value and set no limit at all.
        if (size > 0) {
            std::string error;
            EXPECT_FALSE(foundation::readWholeFile(path, size - 1, &error));
            EXPECT_NE(error.find("is too large"), std::string::npos) << error;
        }
    }
    fs::remove_all(dir);

    struct stat st {};
    ASSERT_EQ(::stat("/proc/self/status", &st), 0);
    // This is the premise of the check: the reported size is 0 although there is content, so the
    // reader must go on until the end of the file.
    ASSERT_EQ(st.st_size, 0);
    const auto status = foundation::readWholeFile("/proc/self/status", 1 << 20);
    ASSERT_TRUE(status);
    const std::string text(status->begin(), status->end());
    // rfind with position 0 tests for a prefix; the closing newline shows that the last line was
    // not cut off.
    EXPECT_EQ(text.rfind("Name:", 0), 0u);
    EXPECT_EQ(text.back(), '\n');
}

// Replacing, durable or not, gives a new name the usual permissions and a
// replaced file its own; a folder or a link at the name is met as before:
// the folder stays and the write fails, the link itself is replaced.
TEST(FileIO, AReplacedFileKeepsItsPermissionsAndOtherEntriesAreMetAsBefore) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    enum class Existing { nothing, file0600, file0751, folder, danglingLink };
    struct Case {
        const char* what;
        Existing existing;
        bool written;
        mode_t mode;  // of the file afterwards
    };
    const std::vector<Case> cases{
        {"a new name", Existing::nothing, true, 0666 & ~mask},
        {"a file 0600", Existing::file0600, true, 0600},
        {"a file 0751", Existing::file0751, true, 0751},
        {"a folder", Existing::folder, false, 0},
        {"a link to nothing", Existing::danglingLink, true, 0666 & ~mask},
    };
    for (const bool durable : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (durable ? ", durable" : ""));
            char tmpl[] = "/tmp/lotvane-fileio-XXXXXX";
            const fs::path dir = mkdtemp(tmpl);
            const std::string target = (dir / "out.pdf").string();
            switch (c.existing) {
                case Existing::nothing: break;
                case Existing::file0600:
                case Existing::file0751:
                    ASSERT_TRUE(foundation::writeFileAtomically(target, std::string_view("old")));
                    // The mode is set after the file is written, since a newly written file gets
                    // its permissions from the umask.
                    ASSERT_EQ(::chmod(target.c_str(), c.existing == Existing::file0600 ? 0600 : 0751), 0);
                    break;
                case Existing::folder: fs::create_directory(target); break;
                case Existing::danglingLink: fs::create_symlink(dir / "nowhere", target); break;
            }
            foundation::AtomicFile file;
            std::string error;
            // Opening is expected to succeed even where a folder has the target's name; that
            // conflict comes out at commit.
            ASSERT_TRUE(file.open(target, &error)) << error;
            std::fputs("new", file.stream());
            file.setDurable(durable);
            EXPECT_EQ(file.commit(target, true, &error), c.written) << error;
            if (c.written) {
                // symlink_status does not follow links, so a link still standing at the name would
                // fail here.
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
                const auto data = foundation::readWholeFile(target, 16);
                ASSERT_TRUE(data);
                EXPECT_EQ(std::string(data->begin(), data->end()), "new");
                struct stat st {};
                ASSERT_EQ(::stat(target.c_str(), &st), 0);
                // The mask drops the file type bits and keeps the permission bits, including
                // set-id and sticky.
                EXPECT_EQ(st.st_mode & 07777, c.mode);
            } else {
                EXPECT_TRUE(fs::is_directory(target));
                EXPECT_NE(error.find("out.pdf"), std::string::npos) << error;
            }
            // Had the write gone through the dangling link, the file it points to would now exist.
            EXPECT_FALSE(fs::exists(dir / "nowhere"));
            fs::remove_all(dir);
        }
    }
}
