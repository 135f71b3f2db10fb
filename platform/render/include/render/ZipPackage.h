#pragma once
// ZIP packages whose entries are stored without compression, as formats
// built on ZIP (IDML) need for their first entry "mimetype", which a reader
// finds at a fixed offset. Every entry is stored, so any ZIP reader
// (`unzip`, Python's zipfile) lists and extracts them. The file is written
// under a temporary name and moved into place when complete.

#include <string>
#include <vector>

namespace render {

struct ZipEntry {
    std::string name;  // "/"-separated path inside the package
    std::string data;
};

// Writes the entries in the order given. Fails (false with a reason) for no
// entries, an empty or absolute name, a name with a ".." component, two
// entries of one name, an archive past the 4 GiB the classic format holds,
// or a file that cannot be written.
bool writeZipPackage(const std::string& path, const std::vector<ZipEntry>& entries, std::string* error);

// CRC-32 as ZIP uses it (the IEEE polynomial, reflected).
unsigned long zipCrc32(const std::string& data);

}  // namespace render
