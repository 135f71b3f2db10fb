// HFS path text and POSIX paths converted into each other (foundation/Path.h),
// as stored destinations and list documents of the older generations are.
// The input is read both as a POSIX path and as an HFS path.
//
// Properties: a converted path is absolute, holds no "." or ".." component
// and stays on the volume its HFS path names; one trip settles a path, so
// converting it there and back again gives the same text each way.

#include "FuzzSupport.h"

#include <string>
#include <string_view>

#include "foundation/Path.h"

namespace {

// An absolute POSIX path without empty, "." or ".." components (a trailing
// slash marks a folder).
bool isPlainPosixPath(std::string_view path) {
    if (path.empty() || path.front() != '/') return false;
    if (path == "/") return true;
    std::string_view rest = path.substr(1);
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    for (;;) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        if (name.empty() || name == "." || name == "..") return false;
        if (slash == std::string_view::npos) return true;
        rest.remove_prefix(slash + 1);
    }
}

// The POSIX path of an HFS path, checked: plain, on the volume it names.
void checkPosixOf(std::string_view hfs, const std::string& posix) {
    FUZZ_CHECK(isPlainPosixPath(posix));
    const std::string_view volume = hfs.substr(0, hfs.find(':'));
    if (volume == foundation::bootVolumeName()) return;
    const std::string root = "/Volumes/" + foundation::posixNameFromHfsName(volume);
    FUZZ_CHECK(posix == root || posix.rfind(root + "/", 0) == 0);
}

// One trip settles a path: HFS -> POSIX -> HFS -> POSIX gives the first
// POSIX path again, and the HFS text is the same the second time.
void checkSettled(const std::string& hfs) {
    const auto posix = foundation::posixPathFromHfsPath(hfs);
    FUZZ_CHECK(posix.has_value());
    checkPosixOf(hfs, *posix);
    const auto hfsAgain = foundation::hfsPathFromPosixPath(*posix);
    FUZZ_CHECK(hfsAgain.has_value());
    FUZZ_CHECK(*hfsAgain == hfs);
    FUZZ_CHECK(foundation::posixPathFromHfsPath(*hfsAgain) == posix);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::text(data, size);

    if (const auto hfs = foundation::hfsPathFromPosixPath(text)) checkSettled(*hfs);

    if (const auto posix = foundation::posixPathFromHfsPath(text)) {
        checkPosixOf(text, *posix);
        const auto hfs = foundation::hfsPathFromPosixPath(*posix);
        FUZZ_CHECK(hfs.has_value());
        checkSettled(*hfs);
    }
    return 0;
}
