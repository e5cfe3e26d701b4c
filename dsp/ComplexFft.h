#pragma once

#include "AlignedBuffer.h"

#include <memory>

// Complex transforms of one power-of-two size through the platform's FFT
// library: FFTW on Linux, Accelerate on macOS. A stereo pair travels as one
// complex signal, the left channel in the real part and the right channel in
// the imaginary part, so one transform carries both channels. Time signals
// are interleaved (re, im pairs: each frame's two samples side by side);
// spectra are split (a re array and an im array) for the multiply-accumulate.
//
// A long transform is cut into steps that can run apart, in order (FFTW: the
// four-step algorithm, short transforms down the columns of the signal laid
// out as a matrix, twiddle factors, short transforms along its rows). The
// steps keep their state in the object, so one transform must finish before
// the object starts another. Plans are shared by the whole process.
class ComplexFft
{
public:
    // Allocates and plans: never on the audio thread.
    explicit ComplexFft (int size);
    ~ComplexFft();

    int size() const noexcept { return length; }
    int numSteps() const noexcept;

    // False when the library could not plan the size (out of memory); such a
    // transform must not be used.
    bool isValid() const noexcept;

    // How many steps a transform of the size takes.
    static int numStepsFor (int size);

    // time: size interleaved complex values (2 * size floats); re, im: size
    // floats each. The arrays must stay the same through the steps of one transform.
    void forwardStep (int step, const float* time, float* re, float* im) noexcept;
    void inverseStep (int step, const float* re, const float* im, float* time) noexcept;

    void forward (const float* time, float* re, float* im) noexcept;
    void inverse (const float* re, const float* im, float* time) noexcept;

    // The factor by which a response's spectrum is scaled once, so that
    // inverse (forward (x) * forward (h) * scale) is the circular convolution
    // of x and h: the library's unnormalised transforms fold into it.
    float convolutionScale() const noexcept { return 1.0f / (float) length; }

    struct Plans;

private:
    static const Plans* sharedPlans (int size);

    int length;
    const Plans* plans;
    AlignedBuffer rows;     // the matrix between the two passes (padded rows)
    AlignedBuffer spectrum; // the interleaved spectrum
};
