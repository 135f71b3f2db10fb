/*
 * Keeps a map from class name and selector to a callable and sends script calls through it. The
 * typed callers all go through callClassMethod, which finds the entry, checks the argument count
 * and runs the method; they then read its result as the kind asked for. Nothing locks the map, so
 * registering and calling must stay on one thread.
 */
#include "osa/ClassMethods.h"

#include "foundation/ProcessReset.h"

#include <algorithm>
#include <map>
#include <utility>

namespace osa {
namespace {

using Key = std::pair<std::string, std::string>;

std::map<Key, ClassMethod>& registry() {
    static std::map<Key, ClassMethod> methods;
    // Set up on the first use of the map. The lambda enters registry() again, so it must not run
    // before this initialization has finished.
    static const foundation::ProcessResetRegistration reset{"osa.classMethods", foundation::ResetLayer::Host + 50,
                                                            [] { registry().clear(); }};
    return methods;
}

// Each colon stands for one argument: "SetReturnRecord:message:" gives 2, "Print" gives 0.
std::size_t argumentCount(const std::string& selector) {
    return static_cast<std::size_t>(std::count(selector.begin(), selector.end(), ':'));
}

std::string fullName(const std::string& className, const std::string& selector) {
    return "+[" + className + " " + selector + "]";
}

}  // namespace

void registerClassMethod(const std::string& className, const std::string& selector, ClassMethod method) {
    registry()[{className, selector}] = std::move(method);
}

void unregisterClassMethod(const std::string& className, const std::string& selector) {
    registry().erase({className, selector});
}

bool hasClassMethod(const std::string& className, const std::string& selector) {
    return registry().count({className, selector}) > 0;
}

std::vector<std::string> registeredClassMethods() {
    std::vector<std::string> names;
    // The map's key order does the sorting: by class name, then by selector within a class.
    for (const auto& [key, method] : registry()) names.push_back(key.first + " " + key.second);
    return names;
}

foundation::Value callClassMethod(const std::string& className, const std::string& selector,
                                  const Arguments& arguments) {
    auto it = registry().find({className, selector});
    // An entry holding an empty function is refused like a missing one; calling it would throw
    // std::bad_function_call instead of ScriptError.
    if (it == registry().end() || !it->second)
        throw ScriptError("the application does not understand " + fullName(className, selector));
    if (arguments.size() != argumentCount(selector))
        throw ScriptError(fullName(className, selector) + " takes " + std::to_string(argumentCount(selector)) +
                          " arguments, not " + std::to_string(arguments.size()));
    // A copy: the method may register or unregister methods while it runs.
    const ClassMethod method = it->second;
    // Whatever the method throws passes unchanged to the caller.
    return method(arguments);
}

std::string callString(const std::string& className, const std::string& selector, const Arguments& arguments) {
    return callClassMethod(className, selector, arguments).stringValue();
}

std::int32_t callInt(const std::string& className, const std::string& selector, const Arguments& arguments) {
    return static_cast<std::int32_t>(callClassMethod(className, selector, arguments).integerValue());
}

bool callBool(const std::string& className, const std::string& selector, const Arguments& arguments) {
    return callClassMethod(className, selector, arguments).boolValue();
}

foundation::Value callOptionalString(const std::string& className, const std::string& selector,
                                     const Arguments& arguments) {
    foundation::Value v = callClassMethod(className, selector, arguments);
    // A number or boolean result becomes null here, not its text form.
    if (v.isString()) return v;
    return {};
}

foundation::Value textList(const std::vector<std::string>& texts) {
    foundation::Array list;
    list.reserve(texts.size());
    for (const auto& t : texts) list.emplace_back(t);
    return foundation::Value(std::move(list));
}

}  // namespace osa
