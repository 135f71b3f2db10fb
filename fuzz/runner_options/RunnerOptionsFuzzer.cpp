// Any command line for the three runners (qxp, indesign, installer): the
// input split at NUL bytes into at most 24 words.
//
// Properties: a refusal says why; an accepted line has exactly the runner's
// positional words (one script; the installer's bundle and script), and no
// option the runner does not know or without its value; what qxp accepts
// holds only known XTensions, function groups from 1 and a dialog-code count
// from 0; and the options written back as a command line read back the same.

#include "FuzzSupport.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "indesignrunner/Session.h"
#include "installer/Session.h"
#include "qxp/Runner.h"
#include "qxphost/OtherXTensions.h"

namespace {

using Words = std::vector<std::string>;

Words wordsOf(const uint8_t* data, size_t size) {
    Words words;
    std::string word;
    for (size_t i = 0; i < size && words.size() < 24; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (words.size() < 24 && (!word.empty() || size == 0 || data[size - 1] != 0)) words.push_back(word);
    return words;
}

// What any sound reading of the line must find: the positional words, or
// nothing when an option is unknown or lacks its value.
struct Shape {
    bool wellFormed = true;
    std::size_t positional = 0;
};

template <class IsOption>
Shape shapeOf(const Words& words, const std::set<std::string>& withValue, const std::set<std::string>& flags,
              IsOption isOption) {
    Shape shape;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (withValue.count(w)) {
            if (i + 1 >= words.size()) shape.wellFormed = false;
            ++i;
        } else if (flags.count(w)) {
        } else if (isOption(w)) {
            shape.wellFormed = false;
        } else {
            ++shape.positional;
        }
    }
    return shape;
}

void checkQxp(const Words& words) {
    std::string error;
    const auto o = qxp::parseArguments(words, error);
    const Shape shape = shapeOf(words,
                                {"--version", "--home", "--app-folder", "--xtensions", "--xtension", "--without",
                                 "--without-group", "--dialog-codes", "--printer"},
                                {"--trace"}, [](const std::string& w) { return w.starts_with("--"); });
    if (!o) {
        FUZZ_CHECK(!error.empty());
        return;
    }
    FUZZ_CHECK(shape.wellFormed && shape.positional == 1);
    FUZZ_CHECK(o->script == "-" || !o->script.starts_with("--"));
    for (const auto& name : o->withheld) FUZZ_CHECK(qxphost::findOtherXTension(name) != nullptr);
    for (const auto group : o->withheldGroups) FUZZ_CHECK(group != 0);
    FUZZ_CHECK(!o->dialogCodes || *o->dialogCodes >= 0);

    Words again;
    auto add = [&again](const char* option, const std::string& value) {
        again.emplace_back(option);
        again.push_back(value);
    };
    if (!o->version.empty()) add("--version", o->version);
    add("--home", o->home);
    add("--app-folder", o->applicationFolder);
    add("--xtensions", o->xtensionsFolder);
    for (const auto& x : o->xtensions) add("--xtension", x);
    for (const auto& w : o->withheld) add("--without", w);
    for (const auto g : o->withheldGroups) add("--without-group", std::to_string(g));
    if (o->dialogCodes) add("--dialog-codes", std::to_string(*o->dialogCodes));
    for (const auto& p : o->printers) add("--printer", p);
    if (o->trace) again.emplace_back("--trace");
    again.push_back(o->script);
    const auto b = qxp::parseArguments(again, error);
    FUZZ_CHECK(b.has_value());
    FUZZ_CHECK(b->version == o->version && b->home == o->home && b->applicationFolder == o->applicationFolder);
    FUZZ_CHECK(b->xtensionsFolder == o->xtensionsFolder && b->xtensions == o->xtensions);
    FUZZ_CHECK(b->withheld == o->withheld && b->withheldGroups == o->withheldGroups);
    FUZZ_CHECK(b->dialogCodes == o->dialogCodes && b->printers == o->printers && b->trace == o->trace);
    FUZZ_CHECK(b->script == o->script);
}

void checkIndesign(const Words& words) {
    std::string error;
    const auto o = indesignrunner::parseArguments(words, error);
    const Shape shape = shapeOf(words, {"--home", "--bundle"}, {},
                                [](const std::string& w) { return w.size() > 1 && w.starts_with("-"); });
    if (!o) {
        FUZZ_CHECK(!error.empty());
        return;
    }
    FUZZ_CHECK(shape.wellFormed && shape.positional == 1);
    FUZZ_CHECK(!o->bundle.empty());
    const auto b = indesignrunner::parseArguments({"--home", o->home, "--bundle", o->bundle, o->script}, error);
    FUZZ_CHECK(b && b->home == o->home && b->bundle == o->bundle && b->script == o->script);
}

void checkInstaller(const Words& words) {
    std::string error;
    const auto o = installer::parseArguments(words, error);
    const Shape shape = shapeOf(words, {"--home", "--running"}, {},
                                [](const std::string& w) { return w.size() > 1 && w.starts_with("-") && w != "-"; });
    if (!o) {
        FUZZ_CHECK(!error.empty());
        return;
    }
    FUZZ_CHECK(shape.wellFormed && shape.positional == 2);
    Words again{"--home", o->home};
    for (const auto& r : o->running) again.insert(again.end(), {"--running", r});
    again.insert(again.end(), {o->bundle, o->script});
    const auto b = installer::parseArguments(again, error);
    FUZZ_CHECK(b && b->home == o->home && b->running == o->running && b->bundle == o->bundle && b->script == o->script);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Words words = wordsOf(data, size);
    checkQxp(words);
    checkIndesign(words);
    checkInstaller(words);
    return 0;
}
