/*
 * Lets objects publish named outlets and actions that can be connected by name at run time. An
 * object fills a Connections table in declareConnections; the table then checks a destination and
 * hands it to the stored setter, or returns an action. The base class versions of the hooks do
 * nothing.
 */
#include "cocoa/Object.h"

#include "cocoa/Types.h"

namespace cocoa {

Object::~Object() = default;

void Object::declareConnections(Connections&) {}

void Object::awakeFromNib() {}

// The accepts test is kept beside the setter so that connectOutlet can refuse a destination before
// the setter sees it. Declaring a name again replaces the earlier binding.
void Connections::addOutlet(const std::string& name, bool (*accepts)(Object*), std::function<void(Object*)> set) {
    outlets_[name] = OutletBinding{accepts, std::move(set)};
}

void Connections::action(const std::string& name, Action action) { actions_[name] = std::move(action); }

bool Connections::canConnectOutlet(const std::string& name, Object* destination) const {
    auto it = outlets_.find(name);
    return it != outlets_.end() && it->second.accepts(destination);
}

bool Connections::connectOutlet(const std::string& name, Object* destination) const {
    auto it = outlets_.find(name);
    if (it == outlets_.end() || !it->second.accepts(destination)) return false;
    it->second.set(destination);
    return true;
}

// An unknown name gives an empty Action, so callers must test it before calling.
Action Connections::actionNamed(const std::string& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? Action() : it->second;
}

const char* colorName(Color c) {
    switch (c) {
        case Color::black: return "black";
        case Color::darkGray: return "darkGray";
        case Color::blue: return "blue";
        case Color::red: return "red";
        case Color::white: return "white";
        case Color::orange: return "orange";
        case Color::disabledControlText: return "disabledControlText";
    }
    // Reached only by a value that matches none of the cases, such as one cast from an integer.
    return "?";
}

}  // namespace cocoa
