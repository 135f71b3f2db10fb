/*
 * Replaces placeholders in a format text with strings the caller has already converted, taken in
 * order whatever the conversion letter says. The span overload does the work; the other two only
 * view their arguments as a span, without copying the strings.
 */
#include "foundation/TextFormat.h"

namespace foundation {
namespace {

// The length of the placeholder that `rest` (the text after a "%") starts
// with, without the "%"; 0 when it starts none.
std::size_t placeholderLength(std::string_view rest) {
    if (rest.starts_with('@')) return 1;
    std::size_t modifier = 0;
    if (rest.starts_with("ll"))
        modifier = 2;
    else if (rest.starts_with('l'))
        modifier = 1;
    // A modifier with nothing after it is no placeholder; "lld" gives 2 + 1 = 3.
    if (rest.size() <= modifier) return 0;
    const char conversion = rest[modifier];
    return conversion == 'd' || conversion == 'i' || conversion == 'u' ? modifier + 1 : 0;
}

}  // namespace

std::string formatText(std::string_view format, std::span<const std::string> arguments) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        const std::string_view rest = format.substr(i + 1);
        if (rest.front() == '%') {
            out += '%';
            ++i;
            continue;
        }
        const std::size_t length = placeholderLength(rest);
        if (length == 0) {
            // Only the "%" is emitted; the next passes copy what follows, so "%s" stays "%s".
            out += '%';
            continue;
        }
        // A placeholder beyond the last argument vanishes from the text; surplus arguments are
        // ignored.
        if (next < arguments.size()) out += arguments[next];
        ++next;
        i += length;
    }
    return out;
}

std::string formatText(std::string_view format, std::initializer_list<std::string> arguments) {
    return formatText(format, std::span<const std::string>(arguments.begin(), arguments.size()));
}

std::string formatText(std::string_view format, const std::vector<std::string>& arguments) {
    return formatText(format, std::span<const std::string>(arguments));
}

}  // namespace foundation
