#pragma once

#include <functional>

// Runs work (0) to work (count - 1) on the calling thread and on as many
// worker threads as the machine has further cores, and returns when all are
// done; the workers exist only for the call. Rethrows the first exception
// that any of them threw. For one-off work outside the audio thread, such as
// building the rooms' spectra when a host prepares the plug-in.
void runInParallel (int count, const std::function<void (int)>& work);
