/*
 * Builds a ZIP archive in a single pass over the entries. All names, counts and sizes are checked
 * before the file is opened, which is what lets later code narrow them to 16 and 32 bits. Each
 * entry's header and data go straight to the file, while its central-directory entry is collected
 * in memory with the offset reached so far. The directory and the end record follow, and the
 * commit puts the archive in place.
 */
#include "render/ZipPackage.h"

#include "foundation/AtomicFile.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <set>

namespace render {

namespace {

constexpr std::uint64_t kMaxArchiveSize = 0xFFFFFFFFull;
constexpr std::size_t kMaxEntries = 0xFFFF;
// 1980-01-01 00:00, the earliest DOS date: packages do not change with the
// clock, so the same document gives the same bytes.
constexpr std::uint16_t kDosTime = 0, kDosDate = (0 << 9) | (1 << 5) | 1;

// Holds, for each byte value, the result of eight single-bit CRC steps, so that zipCrc32 can take
// a byte at a time. For 128, seven shifts leave 1 and the eighth gives 0xEDB88320.
const std::array<std::uint32_t, 256>& crcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// ZIP numbers are little-endian: through put32, the signature 0x04034b50 becomes the bytes 50 4B
// 03 04.
void put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

bool validName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.size() > 0xFFFF) return false;
    std::size_t start = 0;
    // The bound includes size() so that the empty part after a trailing slash is looked at as
    // well. Only a whole ".." part is refused: "a/../b" fails, "a..b" passes.
    while (start <= name.size()) {
        const std::size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == ".." || part.find('\0') != std::string::npos) return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

// The fields a local header and its central-directory entry share, from
// "version needed" to the name's length.
void putCommon(std::string& out, const ZipEntry& e, std::uint32_t crc) {
    put16(out, 10);  // version needed: 1.0, stored
    put16(out, 0);   // flags
    put16(out, 0);   // method: stored
    put16(out, kDosTime);
    put16(out, kDosDate);
    put32(out, crc);
    // Compressed and uncompressed size are equal for stored data.
    put32(out, static_cast<std::uint32_t>(e.data.size()));
    put32(out, static_cast<std::uint32_t>(e.data.size()));
    put16(out, static_cast<std::uint32_t>(e.name.size()));
}

}  // namespace

unsigned long zipCrc32(const std::string& data) {
    // Starting from all ones makes leading zero bytes count; with the final inversion, empty data
    // gives 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char byte : data) c = crcTable()[(c ^ byte) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool writeZipPackage(const std::string& path, const std::vector<ZipEntry>& entries, std::string* error) {
    auto refuse = [&](const std::string& reason) {
        if (error) *error = reason;
        return false;
    };
    if (entries.empty()) return refuse("a package needs at least one entry");
    if (entries.size() > kMaxEntries) return refuse("too many entries for a package");
    std::set<std::string> names;
    std::uint64_t total = 22;
    for (const auto& e : entries) {
        if (!validName(e.name)) return refuse("\"" + e.name + "\" is not a name inside a package");
        if (!names.insert(e.name).second) return refuse("\"" + e.name + "\" is in the package twice");
        // Fixed sizes of a local header and a directory entry, plus the name in both. One entry
        // "mimetype" with 20 bytes of data makes 22 + 76 + 16 + 20 = 134.
        total += 30 + 46 + 2 * e.name.size() + e.data.size();
    }
    if (total > kMaxArchiveSize) return refuse("the package would be larger than 4 GiB");

    std::string central;
    std::uint32_t offset = 0;
    foundation::AtomicFile file;
    if (!file.open(path, error)) return false;
    for (const auto& e : entries) {
        // The checksum stands in the header ahead of the data, so it is needed before anything is
        // written.
        const auto crc = static_cast<std::uint32_t>(zipCrc32(e.data));
        std::string local;
        put32(local, 0x04034b50);
        putCommon(local, e, crc);
        put16(local, 0);  // extra field length
        local += e.name;
        if (std::fwrite(local.data(), 1, local.size(), file.stream()) != local.size() ||
            std::fwrite(e.data.data(), 1, e.data.size(), file.stream()) != e.data.size())
            return refuse(foundation::fileError("Cannot write", path, errno));

        put32(central, 0x02014b50);
        put16(central, 20);  // made by: 2.0
        putCommon(central, e, crc);
        put16(central, 0);  // extra field length
        put16(central, 0);  // comment length
        put16(central, 0);  // disk number
        put16(central, 0);  // internal attributes
        put32(central, 0);  // external attributes
        // Still the start of this entry's local header; offset moves on only afterwards.
        put32(central, offset);
        central += e.name;
        offset += static_cast<std::uint32_t>(local.size() + e.data.size());
    }
    std::string end;
    put32(end, 0x06054b50);
    put16(end, 0);
    put16(end, 0);
    put16(end, static_cast<std::uint32_t>(entries.size()));
    put16(end, static_cast<std::uint32_t>(entries.size()));
    put32(end, static_cast<std::uint32_t>(central.size()));
    // After the loop, offset is the end of the last entry's data, which is where the central
    // directory begins.
    put32(end, offset);
    put16(end, 0);  // comment length
    if (std::fwrite(central.data(), 1, central.size(), file.stream()) != central.size() ||
        std::fwrite(end.data(), 1, end.size(), file.stream()) != end.size())
        return refuse(foundation::fileError("Cannot write", path, errno));
    return file.commit(path, true, error);
}

}  // namespace render
