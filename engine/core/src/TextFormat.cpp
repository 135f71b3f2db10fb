/*
 * Expands a format text by replacing each %@, %i, %d, %li, %lu and %ld with the next argument.
 * Arguments arrive already as text, so the letters decide only how many characters are skipped; %%
 * gives one percent sign.
 */
#include "engine/core/TextFormat.h"

#include <vector>

namespace engine {

std::string formatText(std::string_view format, std::initializer_list<std::string> arguments) {
    const std::vector<std::string> args(arguments);
    std::size_t next = 0;
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        const std::string_view rest = format.substr(i + 1);
        std::size_t length = 0;
        if (rest[0] == '%') {
            out += '%';
            ++i;
            continue;
        }
        if (rest[0] == '@' || rest[0] == 'i' || rest[0] == 'd')
            length = 1;
        else if (rest.size() >= 2 && rest[0] == 'l' && (rest[1] == 'i' || rest[1] == 'u' || rest[1] == 'd'))
            length = 2;
        if (length == 0) {
            out += c;
            continue;
        }
        // A placeholder without an argument left is dropped, not kept: "%@-%@" with the one
        // argument "a" gives "a-".
        if (next < args.size()) out += args[next];
        ++next;
        i += length;
    }
    return out;
}

}  // namespace engine
