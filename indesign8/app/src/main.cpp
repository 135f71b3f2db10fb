// The generation-8 InDesign application: the bundle it lies in holds its
// interface file and the script "UserAction".
#include "indesign8/Launch.h"

int main(int argc, char** argv) { return indesign8::applicationMain(argc, argv); }
