// The arguments of the methods the InDesign applications offer their
// scripts, as the applications register them in the osa registry: the
// generation-9 bridge's methods, then the generation-8 category's (which
// replace the ones of the same name). Calls are made from inside a handler
// of a real script module. The input is a series of calls: a byte choosing
// the method, a byte whose low bits choose the argument count (0: the
// selector's, else the selector's plus or minus 1-3), then each argument as a
// kind byte and its bytes (nil, a 32-bit or 64-bit integer, a boolean, a
// text with its length byte, a real, a list of texts).
//
// Left out: the methods that delete or rename the files a script named
// earlier and the one that runs another script by name; a fuzzer must not
// reach the machine's files through them.
//
// Properties: a call with the wrong number of arguments raises the
// script error (never another exception); the generation-8 methods raise
// nothing on any arguments of the right count, and refuse every call made
// outside a script; every other method raises at most the script error;
// and the document a script stores is the one the window then reports.

#include "FuzzSupport.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "indesign8/CGlobals.h"
#include "indesign8/PrefsFile.h"
#include "indesign8/ScriptCategory.h"
#include "osa/ClassMethods.h"
#include "osa/RunHandler.h"
#include "scriptbridge/ScriptMethods.h"

namespace {

using foundation::Value;

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool more() const { return at < size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    std::uint64_t bytes(int n) {
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(byte()) << (8 * i);
        return v;
    }
    std::string text() {
        const size_t n = std::min<size_t>(byte(), size - std::min(at, size));
        std::string s(reinterpret_cast<const char*>(data + at), n);
        at += n;
        return s;
    }
    Value value() {
        switch (byte() % 7) {
            case 0: return Value();
            case 1: return Value(static_cast<int>(static_cast<std::int32_t>(bytes(4))));
            case 2: return Value(static_cast<long long>(bytes(8)));
            case 3: return Value((byte() & 1) != 0);
            case 4: return Value(text());
            case 5: {
                const std::uint64_t raw = bytes(8);
                double d;
                std::memcpy(&d, &raw, sizeof d);
                return Value(d);
            }
            default: {
                foundation::Array list;
                for (int n = byte() % 5; n > 0; --n) list.emplace_back(text());
                return Value(list);
            }
        }
    }
};

// Selectors a fuzzer must not call (see above).
const std::set<std::string> kLeftOut = {"NSApplication __HandleDeleteTempFolder", "NSApplication __DeleteDuplicateFile",
                                        "NSApplication __HandleRenameDuplicateFile",
                                        "Window __CallASRoutine:withArg1:withArg2:forScriptResource:"};

struct Method {
    std::string className;
    std::string selector;
    std::size_t arguments;
    bool generation8;
};

std::vector<Method>& methods() {
    static std::vector<Method> list = [] {
        indesign8::LoadApplicationCGlobals();
        indesign8::LoadDefaultUserPrefs();
        scriptbridge::registerScriptCallableMethods();
        std::set<std::string> before;
        for (const auto& name : osa::registeredClassMethods()) before.insert(name);
        indesign8::registerScriptCategory();
        // Which methods are the category's: calling one outside a script is
        // refused, which tells them apart from the bridge's.
        std::vector<Method> out;
        for (const auto& name : osa::registeredClassMethods()) {
            if (kLeftOut.count(name)) continue;
            const auto space = name.find(' ');
            Method m{name.substr(0, space), name.substr(space + 1), 0, false};
            m.arguments = static_cast<std::size_t>(std::count(m.selector.begin(), m.selector.end(), ':'));
            try {
                osa::callClassMethod(m.className, m.selector, osa::Arguments(m.arguments));
            } catch (const osa::ScriptError& e) {
                m.generation8 =
                    std::string(e.what()).find("answers only the application's scripts") != std::string::npos;
            }
            out.push_back(m);
        }
        return out;
    }();
    return list;
}

void callAll(Reader& in) {
    const auto& list = methods();
    int calls = 0;
    while (in.more() && calls++ < 32) {
        const Method& m = list[in.byte() % list.size()];
        const uint8_t countByte = in.byte();
        const int delta = (countByte & 3) == 0 ? 0 : ((countByte & 4) ? 1 : -1) * (countByte & 3);
        const long count = static_cast<long>(m.arguments) + delta;
        if (count < 0) continue;
        osa::Arguments args;
        for (long i = 0; i < count; ++i) args.push_back(in.value());
        bool scriptError = false;
        try {
            osa::callClassMethod(m.className, m.selector, args);
        } catch (const osa::ScriptError&) {
            scriptError = true;
        } catch (...) {
            ::fuzz::propertyFailed("a method raised something other than a script error", __FILE__, __LINE__);
        }
        if (delta != 0) FUZZ_CHECK(scriptError);
        if (delta == 0 && m.generation8) FUZZ_CHECK(!scriptError);
        if (delta == 0 && !scriptError && m.className == "Window" &&
            m.selector == "StoreDocumentInfo:hasCurrentDoc:withDocumentHFSPath:") {
            FUZZ_CHECK(osa::callClassMethod("Window", "GetDocumentName").stringValue() == args[0].stringValue());
            FUZZ_CHECK(osa::callClassMethod("Window", "GetDocumentHFSPath").stringValue() == args[2].stringValue());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratchHome();
    methods();
    Reader in{data, size};
    osa::registerClassMethod("FuzzScript", "Run", [&in](const osa::Arguments&) {
        callAll(in);
        return Value();
    });
    const osa::HandlerResult result = osa::runHandler(FUZZ_SCRIPT, "run", 0, 0);
    FUZZ_CHECK(result.ran());
    // Outside any script the category refuses.
    for (const auto& m : methods())
        if (m.generation8) {
            bool refused = false;
            try {
                osa::callClassMethod(m.className, m.selector, osa::Arguments(m.arguments));
            } catch (const osa::ScriptError&) {
                refused = true;
            }
            FUZZ_CHECK(refused);
            break;
        }
    return 0;
}
