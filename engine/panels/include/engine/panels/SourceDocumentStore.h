#pragma once
// Where the document-list panel keeps its entries. The panel's commands,
// its table and the output run's marks work on entries through this one
// interface; a deliverable decides where the entries live. By default they
// are the settings store's file list (`filePath`, `rowSelected`,
// `successfullyProcessed`); an application that keeps its list inside a
// settings record of its own gives the panel a store over that record.
//
// Entries are addressed by index, 0..count()-1; every member answers
// nothing (or does nothing) for an index outside the list.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SourceDocumentStore {
public:
    enum class Flag { selected, processed };
    enum class Addition { added, alreadyListed, full };

    virtual ~SourceDocumentStore();

    virtual std::size_t count() const = 0;
    // The entry's file as a POSIX path; "" when the entry names no file.
    virtual std::string path(std::size_t index) const = 0;
    // The name the file manager shows for the entry's file; by default the
    // path's last component, a ":" in it shown as "/".
    virtual std::string displayName(std::size_t index) const;
    // Whether the entry's file is there and is no folder.
    virtual bool entryIsUsable(std::size_t index) const;

    virtual bool flag(std::size_t index, Flag which) const = 0;
    virtual void setFlag(std::size_t index, Flag which, bool on) = 0;

    // Whether the list holds the document at this path (in the form the
    // panel lists paths: lexically normal, no trailing "/").
    virtual bool contains(const std::string& path) const = 0;
    // Appends the document, selected and not processed, unless the list
    // holds it already or has no room left.
    virtual Addition append(const std::string& path) = 0;
    // Room for `total` entries, so that adding many moves nothing while the
    // list grows; nothing by default.
    virtual void reserve(std::size_t total);

    // Removes the entries for which `remove(index)` holds; the others keep
    // their order.
    virtual void removeIf(const std::function<bool(std::size_t index)>& remove) = 0;
    virtual void swap(std::size_t a, std::size_t b) = 0;
    // order[i] is the old index of the entry that goes to place i.
    virtual void reorder(const std::vector<std::size_t>& order) = 0;

    // The entry's sort key: keys compare as the list's names sort. By
    // default the path's last component, case-folded.
    virtual std::u32string sortKey(std::size_t index) const;
};

// The settings store's file list.
std::shared_ptr<SourceDocumentStore> settingsStoreDocumentList();

// The key a name sorts by case-insensitively: its case-folded code points.
std::u32string caseFoldedSortKey(const std::string& name);

}  // namespace engine
