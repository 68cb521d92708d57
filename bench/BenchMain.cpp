// The main of the benchmark programs that need no application object.

#include "BenchRunner.h"

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
