#pragma once
// A block of bytes passed between the host and an XTension (page lists, text
// line lists, font lists, ...). Records inside a handle are little-endian and
// laid out byte by byte (see HostRecords.h). Reading and writing go through
// foundation's checked readers, so a short or corrupt handle reads as
// "absent", never out of range.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/ByteOrder.h"

namespace xdk {

class Handle {
public:
    Handle() = default;
    explicit Handle(std::size_t size) : bytes_(size, 0) {}
    explicit Handle(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::size_t size() const { return bytes_.size(); }
    void resize(std::size_t size) { bytes_.resize(size, 0); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    void append(const std::vector<std::uint8_t>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }

    foundation::ByteReader reader() const { return foundation::ByteReader(bytes_, foundation::Endian::Little); }
    foundation::ByteWriter writer() { return foundation::ByteWriter(bytes_, foundation::Endian::Little); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace xdk
