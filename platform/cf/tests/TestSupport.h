#pragma once
// Temporary folders and small file helpers for the cf tests.

#include "cf/PropertyList.h"
#include "foundation/Value.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace cf::testing {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cf-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline void writeText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What `plistutil` prints for the file, converted to XML.
inline std::string plistutilXml(const std::string& path) {
    std::string command = "plistutil -f xml -i '" + path + "' 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// The binary list of `value` with the first run of bytes `from` replaced by
// `to`, of the same length: a way to make lists the writer would never make.
// Empty when `from` is not found.
inline foundation::Data patchedBinary(const foundation::Value& value, const foundation::Data& from,
                                      const foundation::Data& to) {
    foundation::Data data = *cf::propertyListData(value, cf::PlistFormat::Binary);
    auto at = std::search(data.begin(), data.end(), from.begin(), from.end());
    if (at == data.end() || from.size() != to.size()) return {};
    std::copy(to.begin(), to.end(), at);
    return data;
}

inline foundation::Data bytes(const std::string& s) { return foundation::Data(s.begin(), s.end()); }

struct NamedList {
    const char* name;
    foundation::Data data;
};

// Well-formed lists holding text the writer refuses: a string or key that is
// not UTF-8, or holds an encoded surrogate. Each has a dictionary at its root
// and is shaped like a preference domain.
inline std::vector<NamedList> listsThatCannotBeWrittenBack() {
    const auto xml = [](const std::string& body) {
        return bytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n");
    };
    using foundation::Dictionary;
    return {
        {"binary string marked ASCII with a byte past ASCII",
         patchedBinary(Dictionary{{"a", "Z"}}, {0x51, 'Z'}, {0x51, 0xFF})},
        {"binary key marked ASCII with a byte past ASCII",
         patchedBinary(Dictionary{{"kZ", 1}}, {0x52, 'k', 'Z'}, {0x52, 'k', 0xE9})},
        {"binary UTF-16 string with a lone surrogate",
         patchedBinary(Dictionary{{"a", "\u00e9"}}, {0x61, 0x00, 0xE9}, {0x61, 0xD8, 0x00})},
        {"XML string with a Latin-1 byte", xml("<dict><key>a</key><string>\xE9</string></dict>")},
        {"XML key with a Latin-1 byte", xml("<dict><key>caf\xE9</key><integer>1</integer></dict>")},
        {"XML string with an encoded surrogate", xml("<dict><key>a</key><string>\xED\xA0\x80</string></dict>")},
        {"XML string with a surrogate pair encoded apart",
         xml("<dict><key>a</key><string>\xED\xA0\xBD\xED\xB8\x80</string></dict>")},
        {"XML string with a NUL character", xml("<dict><key>a</key><string>a&#0;b</string></dict>")},
        {"destination folder not UTF-8",
         xml("<dict><key>Preferences</key><dict><key>destFolderPath</key><string>/Volumes/Caf\xE9</string>"
             "<key>pageType</key><integer>1</integer></dict></dict>")},
        {"document-list entry with an extra key not UTF-8",
         xml("<dict><key>File List</key><array><dict><key>filePath</key><string>/jobs/a.qxp</string>"
             "<key>note\xFF</key><true/></dict></array></dict>")},
    };
}

}  // namespace cf::testing
