// The simulated QuarkXPress as a command: starts the host, loads the
// XTensions and plays a session script.

#include <iostream>
#include <string>
#include <vector>

#include "qxp/Runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return qxp::runQxp(args, std::cin, std::cout, std::cerr);
}
