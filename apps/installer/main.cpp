// The installer runner: see installer/Session.h.
#include <iostream>

#include "installer/Session.h"

// Skips argv[0], the program name, so the runner gets only the words after it.
int main(int argc, char** argv) {
    return installer::runInstallerRunner(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                                         std::cerr);
}
