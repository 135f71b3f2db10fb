// Every installer application is this main: the bundle it lies in names
// its build.
#include "installers/InstallerApplication.h"

int main(int argc, char** argv) { return installers::installerMain(argc, argv); }
