#pragma once
// The base of the tests that run the generation-7 or generation-6 XTension in
// the simulated QuarkXPress through the qxp runner, as a user does: what the
// session shows (its dumps) is kept in `shown`, what went wrong in `errors`.

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "qxp/Runner.h"
#include "testsupport/ProcessTest.h"

namespace xtension7test {

inline const std::string kExamples = std::string(LOTVANE_SOURCE_DIR) + "/examples";

class XTensionSession : public testsupport::ProcessTest {
protected:
    // `hostVersion` is the QuarkXPress version ("9", "8"), `bundle` the
    // XTension's bundle name in the build's bundle folder.
    XTensionSession(std::string hostVersion, const std::string& bundle)
        : hostVersion_(std::move(hostVersion)), bundle_(std::string(LOTVANE_BUNDLE_DIR) + "/" + bundle) {
        std::filesystem::create_directories(out);
    }

    int run(const std::string& script, const std::vector<std::string>& options = {}) {
        std::vector<std::string> args = {"--version", hostVersion_, "--home", home(), "--xtension", bundle_};
        args.insert(args.end(), options.begin(), options.end());
        args.emplace_back("-");
        std::istringstream in(script);
        std::ostringstream output;
        std::ostringstream err;
        const int status = qxp::runQxp(args, in, output, err);
        shown = output.str();
        errors = err.str();
        return status;
    }

    static std::string example(const std::string& name) { return "\"" + kExamples + "/" + name + "\""; }

    // The main dialog's steps up to Print: `listed` added and saved as PDF
    // files into `out`.
    std::string savePdf(const std::string& listed) const {
        return "menu \"File/Corvel Lotvane...\"\n"
               "files " +
               listed +
               "\n"
               "click \"Add Files\"\n"
               "set \"Save to File\" on\n"
               "folder " +
               out +
               "\n"
               "click Choose...\n"
               "choose \"File Format\" PDF\n";
    }

    // The names of the files in `out`, sorted.
    std::vector<std::string> written() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(out))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string out = home() + "/out";
    std::string shown;
    std::string errors;

private:
    std::string hostVersion_;
    std::string bundle_;
};

}  // namespace xtension7test
