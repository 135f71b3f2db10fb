// The InDesign application as a command: starts it beside the simulated
// InDesign and plays a session script.

#include <iostream>
#include <string>
#include <vector>

#include "foundation/ProcessMemory.h"
#include "indesignrunner/Session.h"

int main(int argc, char** argv) {
    // The application's process keeps freed memory for reuse, as the real
    // platform's allocator does.
    foundation::keepFreedMemoryForReuse();
    std::vector<std::string> args(argv + 1, argv + argc);
    return indesignrunner::runIndesignRunner(args, std::cin, std::cout, std::cerr);
}
