// The InDesign application as a command: starts it beside the simulated
// InDesign and plays a session script.

#include <iostream>
#include <string>
#include <vector>

#include "indesignrunner/Session.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return indesignrunner::runIndesignRunner(args, std::cin, std::cout, std::cerr);
}
