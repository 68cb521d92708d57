#pragma once
// Runs the Google Benchmark benchmarks of a program, then prints each figure
// beside its floor. Exit status 1 when a benchmark stopped with an error (its
// input did not load, its result was wrong...), 0 otherwise: a figure over its
// target is printed as such but fails nothing.

int RunBenchmarks(int argc, char** argv);
