/*
 * Packs paths into one string with the end offset of each, and builds separate strings only when
 * get() first needs them, keeping them for later calls.
 */
#include <utility>

#include "automation/Records.h"

namespace automation {

PathList::PathList(const std::vector<std::string>& paths) {
    auto held = std::make_shared<Held>();
    std::size_t length = 0;
    for (const std::string& path : paths) length += path.size();
    held->text.reserve(length);
    held->ends.reserve(paths.size());
    for (const std::string& path : paths) {
        held->text += path;
        held->ends.push_back(held->text.size());
    }
    held_ = std::move(held);
}

std::string_view PathList::view(std::size_t i) const {
    const std::size_t start = i == 0 ? 0 : held_->ends[i - 1];
    // With "/a" and "/bc" the ends are 2 and 5, so view(1) starts at 2 and takes 3 characters.
    return std::string_view(held_->text).substr(start, held_->ends[i] - start);
}

const std::vector<std::string>& PathList::get() const {
    static const std::vector<std::string> none;
    if (!held_) return none;
    if (!held_->expanded) {
        auto expanded = std::make_unique<std::vector<std::string>>();
        expanded->reserve(size());
        for (std::size_t i = 0; i < size(); ++i) expanded->emplace_back(view(i));
        held_->expanded = std::move(expanded);
    }
    return *held_->expanded;
}

// An index past the end throws from at(). The change goes into a new Held, so a list sharing the
// old one keeps its paths.
void PathList::set(std::size_t i, std::string path) {
    std::vector<std::string> changed = get();
    changed.at(i) = std::move(path);
    *this = PathList(changed);
}

}  // namespace automation
