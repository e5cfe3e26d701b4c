#pragma once

// The effect as a DAW session uses it: instances prepared together and
// processed one after another in each audio callback, on one thread, at the
// pace of real time. Also the resident memory an instance adds.
namespace SessionBenchmark
{
// Measures resident memory per instance; best run first, before anything
// else has grown the heap.
void measureMemory();

void registerAll();
void printSummary();
} // namespace SessionBenchmark
