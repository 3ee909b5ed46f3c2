/*
 * Hands the command line to RunDemo and returns its exit code.
 */
#include "qvt/demo/program.h"

int main(int argc, char** argv) {
    return qvt::RunDemo(argc, argv);
}
