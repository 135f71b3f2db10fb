#pragma once
// The registry of script-callable class methods: what the application offers
// its scripts. The application registers each method under its class name
// and selector ("Print", "SetReturnRecord:message:"); a script calls it by
// the same names with its arguments as foundation Values (text, integers,
// booleans, lists of text; a null Value is nil) and gets a Value back (null
// for a method without result, or one answering nil).
//
// Contract:
// - Main thread only; calls may nest (a method may run a handler whose script
//   calls methods again).
// - Calling a method nobody registered, or with a number of arguments other
//   than the selector's count of ":", raises ScriptError: in a script that is
//   an error that ends the handler with NO.
// - Registering a name again replaces the earlier method. A process reset
//   empties the registry; the application registers its methods at start.

#include "foundation/Value.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace osa {

// An error raised in a script (or by what it called); ends the handler with NO.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Arguments = std::vector<foundation::Value>;
using ClassMethod = std::function<foundation::Value(const Arguments& arguments)>;

void registerClassMethod(const std::string& className, const std::string& selector, ClassMethod method);
void unregisterClassMethod(const std::string& className, const std::string& selector);
bool hasClassMethod(const std::string& className, const std::string& selector);
// "Class selector" of every registered method, sorted.
std::vector<std::string> registeredClassMethods();

foundation::Value callClassMethod(const std::string& className, const std::string& selector,
                                  const Arguments& arguments = {});

// Typed forms for scripts. A result of another kind reads as the empty value
// of the asked kind (nil text reads as "", see callOptionalString).
std::string callString(const std::string& className, const std::string& selector, const Arguments& arguments = {});
std::int32_t callInt(const std::string& className, const std::string& selector, const Arguments& arguments = {});
bool callBool(const std::string& className, const std::string& selector, const Arguments& arguments = {});
// Text or nil.
foundation::Value callOptionalString(const std::string& className, const std::string& selector,
                                     const Arguments& arguments = {});

// A list of texts as one argument.
foundation::Value textList(const std::vector<std::string>& texts);

}  // namespace osa
