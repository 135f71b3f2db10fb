#pragma once
// What the InDesign application's end-to-end tests share: a session script
// played through the indesign runner in the test's HOME (with the
// generation-9 application, or the bundle named), and document files written
// there.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "indesignrunner/Session.h"
#include "testsupport/ProcessTest.h"

namespace e2e {

struct Played {
    int status = -1;
    std::string out;
    std::string err;
};

class InDesignRunnerTest : public testsupport::ProcessTest {
protected:
    Played play(const std::string& script, const std::string& bundle = {}) {
        std::istringstream in(script);
        std::ostringstream out, err;
        std::vector<std::string> arguments{"--home", home()};
        if (!bundle.empty()) arguments.insert(arguments.end(), {"--bundle", bundle});
        arguments.emplace_back("-");
        Played played;
        played.status = indesignrunner::runIndesignRunner(arguments, in, out, err);
        played.out = out.str();
        played.err = err.str();
        return played;
    }

    // Writes `json` as the document file HOME/<name>; answers its path.
    std::string document(const std::string& name, const std::string& json) {
        std::string path = home() + "/" + name;
        std::ofstream(path) << json;
        return path;
    }
};

}  // namespace e2e
