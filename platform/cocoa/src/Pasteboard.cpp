/*
 * Keeps named in-memory pasteboards that are created on first use and shared by everyone asking
 * for the same name. Each board holds an ordered list of types and a map from type to value. A
 * type can be declared before its data exists, so the two may differ. Clearing or declaring raises
 * the change count, while setting data leaves it alone.
 */
#include "cocoa/Pasteboard.h"
#include "CocoaReset.h"

#include <algorithm>
#include <map>
#include <memory>

namespace cocoa {

namespace {
// The boards sit behind unique pointers, so references handed out by withName stay valid as the
// map grows.
std::map<std::string, std::unique_ptr<Pasteboard>>& boards() {
    static std::map<std::string, std::unique_ptr<Pasteboard>> all;
    registerCocoaReset();
    return all;
}
}  // namespace

Pasteboard& Pasteboard::withName(const std::string& name) {
    auto& all = boards();
    auto it = all.find(name);
    if (it == all.end()) it = all.emplace(name, std::unique_ptr<Pasteboard>(new Pasteboard(name))).first;
    return *it->second;
}

Pasteboard& Pasteboard::general() { return withName(GeneralPboard); }

Pasteboard& Pasteboard::drag() { return withName(DragPboard); }

long Pasteboard::clearContents() {
    types_.clear();
    data_.clear();
    return ++changeCount_;
}

long Pasteboard::declareTypes(const std::vector<std::string>& types) {
    types_.clear();
    // The caller's order is kept and repeats are dropped: a, b, a becomes a, b.
    for (const auto& t : types)
        if (std::find(types_.begin(), types_.end(), t) == types_.end()) types_.push_back(t);
    // Data of types that are declared again survives; the rest is removed, so no value is left
    // without a listed type.
    std::erase_if(data_,
                  [this](const auto& kv) { return std::find(types_.begin(), types_.end(), kv.first) == types_.end(); });
    return ++changeCount_;
}

bool Pasteboard::setPropertyList(const foundation::Value& value, const std::string& type) {
    // A type that was not declared is added at the end, which keeps availableTypeFromArray aware
    // of it.
    if (std::find(types_.begin(), types_.end(), type) == types_.end()) types_.push_back(type);
    data_[type] = value;
    return true;
}

bool Pasteboard::setString(const std::string& value, const std::string& type) {
    return setPropertyList(foundation::Value(value), type);
}

// A type that is declared but has no data yet gives the same empty Value as an unknown type.
foundation::Value Pasteboard::propertyListForType(const std::string& type) const {
    auto it = data_.find(type);
    return it == data_.end() ? foundation::Value() : it->second;
}

std::string Pasteboard::stringForType(const std::string& type) const {
    auto it = data_.find(type);
    return it == data_.end() ? std::string() : it->second.stringValue();
}

// The order of the argument decides, not that of the board: asking for b, a on a board with a, b
// returns b. A match says that the type is listed, not that data is there.
std::string Pasteboard::availableTypeFromArray(const std::vector<std::string>& types) const {
    for (const auto& t : types)
        if (std::find(types_.begin(), types_.end(), t) != types_.end()) return t;
    return {};
}

void Pasteboard::setFileNames(const std::vector<std::string>& paths) {
    foundation::Array list;
    for (const auto& p : paths) list.emplace_back(p);
    setPropertyList(foundation::Value(std::move(list)), FilenamesPboardType);
}

std::vector<std::string> Pasteboard::fileNames() const {
    std::vector<std::string> out;
    foundation::Value list = propertyListForType(FilenamesPboardType);
    // Other code can store a value under this type directly, so entries that are not strings are
    // skipped.
    for (const auto& v : list.arrayValue())
        if (v.isString()) out.push_back(v.stringValue());
    return out;
}

void Pasteboard::resetAll() {
    // Emptied, not destroyed: code may hold references to them.
    for (auto& [name, board] : boards()) {
        board->types_.clear();
        board->data_.clear();
        // Back at zero, a count remembered from before the reset can't be compared with later
        // ones.
        board->changeCount_ = 0;
    }
}

}  // namespace cocoa
