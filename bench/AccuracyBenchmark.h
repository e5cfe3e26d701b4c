#pragma once

// The engine's output for the longest response against a direct
// double-precision convolution, at several block sizes.
namespace AccuracyBenchmark
{
void run();
void printSummary();
} // namespace AccuracyBenchmark
