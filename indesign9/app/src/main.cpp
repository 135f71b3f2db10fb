// The InDesign application: the bundle it lies in holds its interface file
// and its script.
#include "indesign9/Launch.h"

int main(int argc, char** argv) { return indesign9::applicationMain(argc, argv); }
