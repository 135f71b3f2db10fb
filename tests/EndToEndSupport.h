#pragma once
// What the end-to-end tests share: a temporary HOME, the simulated host with
// the real "Corvel Lotvane 9.xnt" bundle loaded by dlopen, project files
// written on the fly, the main window run as the user runs it, and readers of
// what came out (pdfinfo, pdftotext, gs, the spool, the window's tables).

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "automation/User.h"
#include "cocoa/Find.h"
#include "cocoa/TableView.h"
#include "cocoa/TextField.h"
#include "qxphost/Documents.h"
#include "qxphost/Host.h"
#include "qxphost/HostPrint.h"
#include "render/Spool.h"
#include "testsupport/ProcessTest.h"

namespace e2e {

namespace fs = std::filesystem;

inline const std::string kBundle = std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 9.xnt";

// Runs a command and answers its standard output; *status gets its exit status.
inline std::string commandOutput(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    const int rc = pclose(pipe);
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

inline std::string quoted(const std::string& path) {
    std::string q = "'";
    for (char c : path) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline int pdfPageCount(const std::string& path) {
    const std::string info = commandOutput("pdfinfo " + quoted(path) + " 2>/dev/null");
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// The text of each page (pdftotext separates pages by form feeds).
inline std::vector<std::string> pdfPageTexts(const std::string& path) {
    const std::string text = commandOutput("pdftotext -layout " + quoted(path) + " - 2>/dev/null");
    std::vector<std::string> pages;
    std::size_t start = 0;
    for (std::size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(text.substr(start, ff - start));
    return pages;
}

// Whether Ghostscript reads the PostScript file through without an error.
inline bool ghostscriptAccepts(const std::string& path) {
    int status = -1;
    commandOutput("gs -dNODISPLAY -dBATCH -dNOPAUSE -dSAFER -q " + quoted(path) + " >/dev/null 2>&1", &status);
    return status == 0;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The files of a folder, by name.
inline std::vector<std::string> fileNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A project of one layout whose pages are named 1..n and say so.
inline std::string pagesProject(int pages, const std::string& layoutName = "Layout 1") {
    std::string json = R"({"type": "project", "layouts": [{"name": ")" + layoutName + R"(", "pages": [)";
    for (int i = 1; i <= pages; ++i) {
        if (i > 1) json += ", ";
        json += R"({"texts": [{"text": "Text of page )" + std::to_string(i) + R"(", "x": 72, "y": 200}]})";
    }
    return json + "]}]}";
}

class HostSession : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        documents = home() + "/Documents";
        output = home() + "/Output";
        fs::create_directories(documents);
        fs::create_directories(output);
    }
    void TearDown() override {
        user().clearSteps();
        host.reset();
    }

    // Starts the host with the bundle loaded and the menus built.
    void start(qxphost::HostOptions options = {}) {
        host = std::make_unique<qxphost::Host>(std::move(options));
        const qxphost::LoadResult loaded = host->loadXTension(kBundle);
        ASSERT_TRUE(loaded.loaded()) << loaded.message;
        host->buildMenus();
    }

    std::string writeDocument(const std::string& name, const std::string& json) {
        std::string path = documents + "/" + name;
        std::ofstream(path) << json;
        return path;
    }

    void open(const std::string& path) {
        ASSERT_EQ(host->documents().openFile(path, xdk::kOpenFlagsNormal), xdk::kNoErr) << path;
    }

    static automation::User& user() { return automation::User::shared(); }

    // Opens the main window from the Utilities menu; the steps queued by
    // `steps` run inside its modal session, and Done ends it.
    void session(const std::function<void(automation::User::Steps&)>& steps) {
        automation::User::Steps later = user().later();
        steps(later);
        later.click("doneButton");
        user().chooseMenuItem("Utilities/Corvel Lotvane...");
    }

    // The queued steps that add files to the document list.
    static void addFiles(automation::User::Steps& s, const std::vector<std::string>& paths) {
        s.run("answer the open panel", [paths](automation::User& a) { a.answerNextOpenPanel(paths); });
        s.click("fileListAddButton");
    }

    // Save to File into a folder, PDF (or PostScript) output.
    static void saveToFolder(automation::User::Steps& s, const std::string& folder, bool pdf = true) {
        s.run("answer the folder panel", [folder](automation::User& a) { a.answerNextOpenPanel({folder}); });
        s.click("destFolderButton");
        s.setCheckBox("activateSaveToFileButton", true);
        s.choosePopUpItem("saveOutputTypePopUp", pdf ? "PDF" : "PostScript");
    }

    // Print (or Simulate), then enough ticks for `documents` documents.
    static void run(automation::User::Steps& s, int documentCount, bool simulate = false) {
        s.click(simulate ? "simulatePrintButtonButton" : "printButton");
        s.wait(0.3 * (documentCount + 2));
    }

    // The rows of a table of the main window: each row's cells joined by " | ".
    static std::vector<std::string> tableRows(const std::string& table) {
        auto& view = cocoa::findControl<cocoa::TableView>(table, "mainWindow");
        std::vector<std::string> rows;
        for (long r = 0; r < view.numberOfRows(); ++r) {
            std::string row;
            for (const auto& column : view.tableColumns()) {
                if (!row.empty()) row += " | ";
                row += view.objectValue(column->identifier(), r).plainString();
            }
            rows.push_back(row);
        }
        return rows;
    }

    static std::string text(const std::string& control) {
        return cocoa::findControl<cocoa::Control>(control, "mainWindow").stringValue();
    }

    std::vector<render::SpoolRecord> spool(const std::string& printer = qxphost::defaultPrinter().name) const {
        return render::readSpool(qxphost::spoolFolder(printer));
    }

    std::string documents;
    std::string output;
    std::unique_ptr<qxphost::Host> host;
};

}  // namespace e2e
