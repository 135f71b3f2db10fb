// The simulated QuarkXPress as a command: starts the host, loads the
// XTensions and plays a session script.

#include <iostream>
#include <string>
#include <vector>

#include "foundation/ProcessMemory.h"
#include "qxp/Runner.h"

int main(int argc, char** argv) {
    // The host's process keeps freed memory for reuse, as the real host's
    // allocator does.
    foundation::keepFreedMemoryForReuse();
    std::vector<std::string> args(argv + 1, argv + argc);
    return qxp::runQxp(args, std::cin, std::cout, std::cerr);
}
