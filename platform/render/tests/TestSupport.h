#pragma once
// Shared helpers of the render tests: a scratch folder that is also HOME,
// and running the outside checkers (pdfinfo, pdftotext, gs) on our files.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "testsupport/ProcessTest.h"

namespace render_test {

namespace fs = std::filesystem;

struct CommandResult {
    int exitCode = -1;
    std::string output;  // stdout; stderr is merged when asked
};

inline std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline CommandResult runCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

inline std::string trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    return s.substr(begin, s.find_last_not_of(" \t\r") - begin + 1);
}

// The non-empty, trimmed lines of one page of text.
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!trim(line).empty()) out.push_back(trim(line));
    return out;
}

// pdftotext's text of each page (it ends every page with a form feed).
inline std::vector<std::vector<std::string>> pdfPageLines(const fs::path& pdf) {
    const CommandResult r = runCommand("pdftotext -enc UTF-8 " + shellQuote(pdf.string()) + " - 2>&1");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::vector<std::string>> pages;
    size_t start = 0;
    for (size_t ff; (ff = r.output.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(lines(r.output.substr(start, ff - start)));
    return pages;
}

// The value of one "Key: value" line of pdfinfo's report.
inline std::string pdfInfo(const fs::path& pdf, const std::string& key, const std::string& options = "") {
    const CommandResult r = runCommand("pdfinfo " + options + " " + shellQuote(pdf.string()) + " 2>&1");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::istringstream in(r.output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0) return trim(line.substr(key.size() + 1));
    return "<no " + key + ">";
}

// Runs the file through ghostscript without output; "" when it passes,
// otherwise what gs said.
inline std::string ghostscriptProblems(const fs::path& ps) {
    const CommandResult r =
        runCommand("gs -dNODISPLAY -dBATCH -dNOPAUSE -dSAFER -q " + shellQuote(ps.string()) + " 2>&1 </dev/null");
    if (r.exitCode == 0 && r.output.empty()) return "";
    return "gs exit " + std::to_string(r.exitCode) + ": " + r.output;
}

// A fresh process whose temporary HOME is the folder for the test's files.
class ScratchFolder : public testsupport::ProcessTest {
protected:
    // Every name in the folder (hidden ones too), recursively.
    std::set<std::string> entries() const {
        std::set<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(dir_)) out.insert(fs::relative(e.path(), dir_).string());
        return out;
    }

    const fs::path dir_ = home();
};

}  // namespace render_test
