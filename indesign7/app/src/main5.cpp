// The generation-5 InDesign application: the bundle it lies in holds its
// interface file and the script "UserAction".
#include "indesign7/Generation65.h"
#include "indesign7/Launch7.h"

int main(int argc, char** argv) { return indesign7::applicationMain(argc, argv, indesign7::generation5()); }
