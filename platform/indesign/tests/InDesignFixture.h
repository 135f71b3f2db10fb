#pragma once
// What the simulated InDesign's tests share: a fresh process with HOME in a
// temporary folder, document files written there, and the error a call
// answers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "indesign/Scenario.h"
#include "indesign/ScriptingDictionary.h"
#include "testsupport/ProcessTest.h"

namespace indesign_test {

class InDesignTest : public testsupport::ProcessTest {
protected:
    // A document file in HOME; answers its path.
    std::string writeDocument(const std::string& name, const std::string& json) const {
        const std::string path = process.path(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << json;
        return path;
    }

    void launch(const std::string& version = "11.0.1") const {
        indesign::LaunchOptions options;
        options.version = version;
        std::string error;
        ASSERT_TRUE(indesign::scenario::launch(options, &error)) << error;
    }

    // Launches InDesign and opens a document of `pages` pages named
    // "1".."n" with one text line each; answers its id.
    indesign::DocumentId openSimple(const std::string& name = "Brochure.indd", int pages = 3) {
        if (!indesign::scenario::isRunning()) launch();
        std::string list;
        for (int k = 1; k <= pages; ++k)
            list += std::string(k > 1 ? "," : "") + R"({"texts": [{"text": "Body )" + std::to_string(k) +
                    R"(", "x": 72, "y": 200}]})";
        return indesign::openDocument(writeDocument(name, R"({"type": "indesign", "pages": [)" + list + "]}"));
    }
};

// The error number a call answers; 0 when it answers none.
inline int errorOf(const std::function<void()>& call, std::string* message = nullptr) {
    try {
        call();
    } catch (const indesign::ScriptError& e) {
        if (message) *message = e.what();
        return e.number();
    }
    return 0;
}

}  // namespace indesign_test
