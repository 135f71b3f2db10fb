/*
 * Delivers notifications synchronously to registered observers, in the order they were added. Each
 * entry is known by a token, which serves both for removal and for finding the entry again during
 * a delivery. Observers may therefore add or remove entries while post is running.
 */
#include "cocoa/Notification.h"
#include "CocoaReset.h"

#include <algorithm>

namespace cocoa {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    registerCocoaReset();
    return center;
}

NotificationCenter::Token NotificationCenter::addObserver(const std::string& name, Object* object, Observer observer,
                                                          const void* owner) {
    // Tokens count upwards and are not tied to a position, so removing one entry leaves the
    // others' tokens valid.
    Token token = next_++;
    observers_.push_back(Entry{token, name, object, std::move(observer), owner});
    return token;
}

void NotificationCenter::removeObserver(Token token) {
    std::erase_if(observers_, [token](const Entry& e) { return e.token == token; });
}

void NotificationCenter::removeObserversOwnedBy(const void* owner) {
    // Entries without an owner store null, so a null argument would otherwise remove all of them.
    if (owner == nullptr) return;
    std::erase_if(observers_, [owner](const Entry& e) { return e.owner == owner; });
}

void NotificationCenter::removeAllObservers() { observers_.clear(); }

void NotificationCenter::post(const Notification& notification) {
    // Deliver to the observers present now; one removed by an earlier
    // observer during this delivery is skipped.
    std::vector<Token> tokens;
    for (const Entry& e : observers_) {
        // An empty name or a null object in the entry acts as a wildcard for that half of the
        // test.
        if ((e.name.empty() || e.name == notification.name) && (e.object == nullptr || e.object == notification.object))
            tokens.push_back(e.token);
    }
    for (Token t : tokens) {
        // Looked up afresh each time, because an observer may have changed the vector and made
        // iterators stale. Observers added during the delivery have no token in the list and wait
        // for the next post.
        auto it = std::find_if(observers_.begin(), observers_.end(), [t](const Entry& e) { return e.token == t; });
        if (it == observers_.end()) continue;
        Observer observer = it->observer;  // the entry may go away while it runs
        observer(notification);
    }
}

void NotificationCenter::post(const std::string& name, Object* object, foundation::Dictionary userInfo) {
    post(Notification{name, object, std::move(userInfo)});
}

}  // namespace cocoa
