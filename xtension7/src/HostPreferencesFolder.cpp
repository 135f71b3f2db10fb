/*
 * Carries out file operations on preferences files through the host's function group and hands its
 * answers back as File Manager error codes. Names are turned into host strings for the length of
 * one call. Callers create or open a file by name, read and write through the reference number
 * that open gives, and close it; replace and remove go by name again. Sizes and offsets are
 * checked before they are narrowed to the host's 32-bit numbers.
 */
#include "xtension7/HostPreferencesFolder.h"

#include <limits>

#include "MyLibrariesQ8XT/XTDialogs.h"
#include "xdk/Kit.h"
#include "xtension7/PrefsFileName.h"

namespace xtension7 {

std::string preferencesFileNameFromStringList() {
    foundation::Str255 entry;
    mylib::GETSTRING(entry, kPreferencesFileNameEntry);
    return entry.utf8();
}

namespace {

// Host answers are Mac statuses; they fit the File Manager's 16 bits.
carbon::OSErr status(xdk::XTError err) { return static_cast<carbon::OSErr>(err); }

// The host takes offsets and counts as signed 32-bit numbers. Larger values are refused with
// paramErr, since a cast would turn them into wrong or negative positions.
constexpr auto kMaxOffset = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());

// A host string for one call, released when the call is done.
class NameString {
public:
    NameString(const xdk::XTStringGroup& strings, std::string_view utf8)
        : strings_(strings), ref_(xdk::newHostString(strings, utf8)) {}
    ~NameString() { strings_.release(ref_); }
    // Two copies would release the same host string twice.
    NameString(const NameString&) = delete;
    NameString& operator=(const NameString&) = delete;
    xdk::HostStringRef get() const { return ref_; }

private:
    // Held by reference, so the string group must outlive this object.
    const xdk::XTStringGroup& strings_;
    xdk::HostStringRef ref_;
};

}  // namespace

carbon::OSErr HostPreferencesFolder::open(std::string_view name, PrefsRefNum* refNum) {
    if (refNum == nullptr) return carbon::paramErr;
    *refNum = kNoPrefsFile;
    NameString n(strings_, name);
    // The host fills a local number, and the caller's is set only on success; after a failure it
    // stays at kNoPrefsFile.
    std::int16_t ref = kNoPrefsFile;
    const xdk::XTError err = files_.openPrefsFile(n.get(), xdk::kPrefsReadWritePermission, &ref);
    if (err == xdk::kNoErr) *refNum = ref;
    return status(err);
}

carbon::OSErr HostPreferencesFolder::create(std::string_view name) {
    NameString n(strings_, name);
    return status(files_.createPrefsFile(n.get()));
}

// A failed call or a negative answer gives length 0, so the caller gets no stale value.
carbon::OSErr HostPreferencesFolder::length(PrefsRefNum refNum, std::uint64_t* length) {
    if (length == nullptr) return carbon::paramErr;
    std::int32_t n = 0;
    const xdk::XTError err = files_.getLength(refNum, &n);
    *length = err == xdk::kNoErr && n > 0 ? static_cast<std::uint64_t>(n) : 0;
    return status(err);
}

carbon::OSErr HostPreferencesFolder::read(PrefsRefNum refNum, std::uint64_t offset, std::span<std::uint8_t> bytes,
                                          std::size_t* actual) {
    if (actual != nullptr) *actual = 0;
    if (offset > kMaxOffset || bytes.size() > kMaxOffset) return carbon::paramErr;
    auto count = static_cast<std::int32_t>(bytes.size());
    const xdk::XTError err = files_.read(refNum, static_cast<std::int32_t>(offset), &count, bytes.data());
    // Set after a failed read too, so a caller can tell how many bytes arrived before the error.
    if (actual != nullptr && count > 0) *actual = static_cast<std::size_t>(count);
    return status(err);
}

carbon::OSErr HostPreferencesFolder::write(PrefsRefNum refNum, std::uint64_t offset,
                                           std::span<const std::uint8_t> bytes) {
    if (offset > kMaxOffset || bytes.size() > kMaxOffset) return carbon::paramErr;
    auto count = static_cast<std::int32_t>(bytes.size());
    const xdk::XTError err = files_.write(refNum, static_cast<std::int32_t>(offset), &count, bytes.data());
    // A short write counts as a failure even if the host reports none: 60 of 100 bytes written
    // gives ioErr.
    if (err == xdk::kNoErr && static_cast<std::size_t>(count) != bytes.size()) return carbon::ioErr;
    return status(err);
}

carbon::OSErr HostPreferencesFolder::setLength(PrefsRefNum refNum, std::uint64_t length) {
    if (length > kMaxOffset) return carbon::paramErr;
    return status(files_.setLength(refNum, static_cast<std::int32_t>(length)));
}

carbon::OSErr HostPreferencesFolder::close(PrefsRefNum refNum) { return status(files_.close(refNum)); }

// Both strings live until the host call has returned, and are then released.
carbon::OSErr HostPreferencesFolder::replace(std::string_view from, std::string_view to) {
    NameString f(strings_, from);
    NameString t(strings_, to);
    return status(files_.replacePrefsFile(f.get(), t.get()));
}

carbon::OSErr HostPreferencesFolder::remove(std::string_view name) {
    NameString n(strings_, name);
    return status(files_.deletePrefsFile(n.get()));
}

void HostPreferencesFolder::reportError(carbon::OSErr error) { errors_.reportError(error); }

}  // namespace xtension7
