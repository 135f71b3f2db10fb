#include "foundation/ProcessReset.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace foundation {

namespace {

struct Entry {
    std::string name;
    int layer;
    std::shared_ptr<const std::function<void()>> reset;
};

struct Registry {
    std::mutex mutex;
    std::uint64_t nextId = 1;  // also the order of registration
    std::map<std::uint64_t, Entry> entries;
    std::thread::id resettingThread;  // default while no reset runs
};

// Never destroyed: registrations in static storage of other libraries and of
// plug-in modules unregister during process exit, in an order no one controls.
Registry& registry() {
    static auto* r = new Registry;
    return *r;
}

// (id, entry) pairs in the order they run: lower layers first, the newest
// registration first within a layer.
std::vector<std::pair<std::uint64_t, Entry>> runOrder(const Registry& r) {
    std::vector<std::pair<std::uint64_t, Entry>> order(r.entries.begin(), r.entries.end());
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if (a.second.layer != b.second.layer) return a.second.layer < b.second.layer;
        return a.first > b.first;
    });
    return order;
}

}  // namespace

void resetProcess() {
    Registry& r = registry();
    // Only the ids are kept: a function copied here could belong to a module
    // that an earlier reset unloads, and even destroying it would then run
    // unmapped code.
    std::vector<std::uint64_t> order;
    {
        std::lock_guard lock(r.mutex);
        if (r.resettingThread != std::thread::id())
            throw std::logic_error("resetProcess called while the process is being reset");
        r.resettingThread = std::this_thread::get_id();
        for (const auto& [id, entry] : runOrder(r)) order.push_back(id);
    }
    std::exception_ptr first;
    for (const std::uint64_t id : order) {
        std::shared_ptr<const std::function<void()>> reset;
        {
            std::lock_guard lock(r.mutex);
            const auto it = r.entries.find(id);
            if (it == r.entries.end()) continue;  // ended by an earlier reset
            reset = it->second.reset;
        }
        try {
            (*reset)();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    {
        std::lock_guard lock(r.mutex);
        r.resettingThread = std::thread::id();
    }
    if (first) std::rethrow_exception(first);
}

std::vector<std::string> processResetNames() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    for (const auto& [id, entry] : runOrder(r)) names.push_back(entry.name);
    return names;
}

ProcessResetRegistration::ProcessResetRegistration(std::string_view name, int layer, std::function<void()> reset) {
    if (!reset) throw std::invalid_argument("a process reset needs a function: " + std::string(name));
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    id_ = r.nextId++;
    r.entries.emplace(id_,
                      Entry{std::string(name), layer, std::make_shared<const std::function<void()>>(std::move(reset))});
}

ProcessResetRegistration::~ProcessResetRegistration() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.entries.erase(id_);
}

}  // namespace foundation
