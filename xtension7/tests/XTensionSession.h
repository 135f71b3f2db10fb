#pragma once
// The base of the tests that run the generation-7 or generation-6 XTension in
// the simulated QuarkXPress through the qxp runner, as a user does: what the
// session shows (its dumps) is kept in `shown`, what went wrong in `errors`.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "carbon/Files.h"
#include "qxp/Runner.h"
#include "testsupport/ProcessTest.h"
#include "xtension7/UserPrefs.h"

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

    // Writes the settings file `prefsFile` (in the host's preferences folder
    // `prefsFolder`) with `count` documents listed, each a real file in the
    // home's "many" folder: a list at or near its limit without adding them
    // one by one.
    void storeListedDocuments(const xtension7::SettingsGeneration& generation, std::size_t count,
                              const std::string& prefsFolder, const std::string& prefsFile) const {
        const std::string many = home() + "/many";
        std::filesystem::create_directories(many);
        carbon::FSRef folderRef;
        carbon::FSCatalogInfo folder;
        ASSERT_EQ(carbon::FSPathMakeRef(many, &folderRef), carbon::noErr);
        ASSERT_EQ(carbon::FSGetCatalogInfo(folderRef, &folder), carbon::noErr);
        xtension7::SettingsRecord record(generation, *generation.record);
        record.storeDefaults();
        for (std::size_t i = 0; i < count; ++i) {
            const std::string name = "d" + std::to_string(i) + ".qxp";
            std::ofstream(many + "/" + name) << "{}";
            carbon::FSSpec spec;
            ASSERT_EQ(carbon::FSMakeFSSpec(folder.vRefNum, folder.nodeID, foundation::Str63::fromMacRoman(name), &spec),
                      carbon::noErr);
            ASSERT_TRUE(record.setDocument(i, {spec, false, false}));
        }
        record.setNumber("documentCount", static_cast<std::int32_t>(count));
        const std::string prefs = home() + "/Library/Preferences/Quark/" + prefsFolder;
        std::filesystem::create_directories(prefs);
        std::ofstream(prefs + "/" + prefsFile, std::ios::binary)
            .write(reinterpret_cast<const char*>(record.bytes().data()),
                   static_cast<std::streamsize>(record.bytes().size()));
    }

    std::string out = home() + "/out";
    std::string shown;
    std::string errors;

private:
    std::string hostVersion_;
    std::string bundle_;
};

}  // namespace xtension7test
