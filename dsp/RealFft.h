#pragma once

#include "AlignedBuffer.h"

// Real transforms of one power-of-two size through the platform's FFT library:
// FFTW on Linux, Accelerate on macOS. Spectra are packed and split: size/2 real
// parts and size/2 imaginary parts, with the Nyquist bin's value (real, like
// the DC bin's) kept in im[0], where DC's zero imaginary part would be. The
// split form lets the multiply-accumulate run on plain float arrays.
//
// Plans are made once per size for the whole process and shared; a RealFft
// holds only its own scratch, so instances on different threads never share
// writable memory. Every array handed in must be 64-byte aligned or offset
// from such an address by a multiple of 16 floats.
class RealFft
{
public:
    // Allocates and plans: never on the audio thread.
    explicit RealFft (int size);

    int size() const noexcept { return length; }

    // input: size floats, left as they are. re, im: size/2 floats each.
    void forward (const float* input, float* re, float* im) noexcept;

    // re, im: size/2 floats each, left as they are. output: size floats.
    void inverse (const float* re, const float* im, float* output) noexcept;

    // The factor by which a response's spectrum is scaled once, so that
    // inverse (forward (x) * forward (h) * scale) is the circular convolution
    // of x and h: the library's unnormalised transforms fold into it.
    float convolutionScale() const noexcept;

private:
    struct Plans;
    static const Plans& sharedPlans (int size);

    int length;
    const Plans* plans;
    AlignedBuffer scratch;
};
