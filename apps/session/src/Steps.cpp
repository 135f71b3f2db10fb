/*
 * Runs a parsed script through the shared scripted user and settles the paths the session uses.
 * runQueuedLines fills the user's queue, enters the run loop, reports the first failure and
 * empties the queue. useHome builds on absolutePath.
 */
#include "session/Steps.h"

#include <cstdlib>
#include <filesystem>

#include "automation/User.h"

namespace session {

int runQueuedLines(const std::vector<Command>& commands, std::size_t first,
                   const std::function<void(const Command&)>& perform, const std::function<void()>& runLoop,
                   const std::string& scriptName, const std::string& quitter, std::ostream& err) {
    automation::User& user = automation::User::shared();
    for (std::size_t i = first; i < commands.size(); ++i) {
        const Command& c = commands[i];
        // The command is copied but perform is held by reference, so no step may outlive this
        // call; clearSteps below sees to that.
        user.enqueue("line " + std::to_string(c.line) + ": " + c.text,
                     [c, &perform](automation::User&) { performLine(c.line, [&] { perform(c); }); });
    }
    int status = 0;
    try {
        runLoop();
    } catch (const StepError& e) {
        // This handler must precede the general one, which would also catch a StepError and lose
        // its line.
        err << scriptName << ":" << e.line() << ": " << e.what() << "\n";
        status = 1;
    } catch (const std::exception& e) {
        err << scriptName << ": " << e.what() << "\n";
        status = 1;
    }
    // Lines left after the application quit never ran.
    if (status == 0 && !quitter.empty() && user.pendingStepCount() > 0) {
        err << scriptName << ": the " << quitter << " quit before " << user.pendingStepDescriptions().front() << "\n";
        status = 1;
    }
    user.clearSteps();
    return status;
}

std::string absolutePath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ec;
    const auto full = std::filesystem::absolute(path, ec);
    // Normalizing works on the text alone: "docs/../a/" in /tmp becomes "/tmp/a/", then "/tmp/a".
    std::string result = ec ? path : full.lexically_normal().string();
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

std::string useHome(const std::string& folder) {
    std::string home = absolutePath(folder);
    if (!home.empty()) ::setenv("HOME", home.c_str(), 1);
    return home;
}

}  // namespace session
