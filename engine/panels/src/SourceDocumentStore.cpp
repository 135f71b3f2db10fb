// The document-list store's defaults and the settings store's file list as
// a store.

#include "engine/panels/SourceDocumentStore.h"

#include <unicode/stringoptions.h>
#include <unicode/ustring.h>

#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/LotvaneGlobals.h"
#include "foundation/Path.h"
#include "foundation/Strings.h"

namespace engine {

namespace {

constexpr const char* kPathKey = "filePath";
constexpr const char* kSelectedKey = "rowSelected";
constexpr const char* kProcessedKey = "successfullyProcessed";

const char* flagKey(SourceDocumentStore::Flag which) {
    return which == SourceDocumentStore::Flag::selected ? kSelectedKey : kProcessedKey;
}

class SettingsStoreList final : public SourceDocumentStore {
public:
    std::size_t count() const override { return LotvaneGlobals::fileList().size(); }

    std::string path(std::size_t index) const override {
        const auto& list = LotvaneGlobals::fileList();
        if (index >= list.size()) return {};
        const foundation::Value* value = list[index].find(kPathKey);
        return value && value->isString() ? value->stringValue() : std::string();
    }

    bool flag(std::size_t index, Flag which) const override {
        const auto& list = LotvaneGlobals::fileList();
        if (index >= list.size()) return false;
        const foundation::Value* value = list[index].find(flagKey(which));
        return value && value->boolValue();
    }

    void setFlag(std::size_t index, Flag which, bool on) override {
        LotvaneGlobals::setFileListEntryValue(index, flagKey(which), on);
    }

    bool contains(const std::string& path) const override { return LotvaneGlobals::fileListContainsPath(path); }

    Addition append(const std::string& path) override {
        if (contains(path)) return Addition::alreadyListed;
        // The keys in their order, each placed at the end without a search.
        static_assert(std::string_view(kPathKey) < kSelectedKey && std::string_view(kSelectedKey) < kProcessedKey);
        foundation::Dictionary entry;
        entry.emplace_hint(entry.end(), kPathKey, path);
        entry.emplace_hint(entry.end(), kSelectedKey, true);
        entry.emplace_hint(entry.end(), kProcessedKey, false);
        LotvaneGlobals::appendFileListEntry(foundation::Value(std::move(entry)));
        return Addition::added;
    }

    void reserve(std::size_t total) override { LotvaneGlobals::reserveFileListEntries(total); }

    void removeIf(const std::function<bool(std::size_t)>& remove) override {
        LotvaneGlobals::removeFileListEntriesIf(
            [&remove](std::size_t index, const foundation::Value&) { return remove(index); });
    }

    void swap(std::size_t a, std::size_t b) override { LotvaneGlobals::swapFileListEntries(a, b); }

    void reorder(const std::vector<std::size_t>& order) override { LotvaneGlobals::reorderFileList(order); }
};

}  // namespace

SourceDocumentStore::~SourceDocumentStore() = default;

std::string SourceDocumentStore::displayName(std::size_t index) const {
    std::string name = foundation::lastPathComponent(path(index));
    for (char& c : name)
        if (c == ':') c = '/';
    return name;
}

bool SourceDocumentStore::entryIsUsable(std::size_t index) const {
    const std::string file = path(index);
    std::error_code ec;
    return !file.empty() && std::filesystem::exists(file, ec) && !std::filesystem::is_directory(file, ec);
}

void SourceDocumentStore::reserve(std::size_t) {}

std::u32string SourceDocumentStore::sortKey(std::size_t index) const {
    return caseFoldedSortKey(foundation::lastPathComponent(path(index)));
}

std::shared_ptr<SourceDocumentStore> settingsStoreDocumentList() {
    static const std::shared_ptr<SourceDocumentStore> list = std::make_shared<SettingsStoreList>();
    return list;
}

// Names sort case-insensitively over Unicode: case-folded, then compared in
// code point order, so "abc" and "ABC" are equal. The key is the folded name
// as code points, made once per entry, so that the sort compares plain
// strings instead of folding both names at every comparison.
std::u32string caseFoldedSortKey(const std::string& name) {
    const std::u16string units = foundation::utf16FromUtf8(name);
    // Full case folding turns one unit into at most three.
    std::u16string folded(units.size() * 3 + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = u_strFoldCase(folded.data(), static_cast<int32_t>(folded.size()), units.data(),
                                         static_cast<int32_t>(units.size()), U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status))
        folded = units;
    else
        folded.resize(static_cast<std::size_t>(length));
    // Pairs become one code point; a lone surrogate stands for itself, as it
    // does in ICU's code point order.
    std::u32string key;
    key.reserve(folded.size());
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const char16_t unit = folded[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < folded.size() && folded[i + 1] >= 0xDC00 &&
            folded[i + 1] <= 0xDFFF) {
            key.push_back(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (folded[i + 1] - 0xDC00));
            ++i;
        } else {
            key.push_back(unit);
        }
    }
    return key;
}

}  // namespace engine
