#pragma once

// Moves a value to a new target over a fixed number of samples along a cubic
// path that starts at the value's current speed and arrives at the target at
// rest: no corner where it leaves, none where it lands. A new target during a
// glide starts a new glide from where the value is, at the speed it has, so
// a value automated block by block follows smoothly, about two thirds of a
// glide behind. The last step lands exactly on the target.
class ParameterGlide
{
public:
    // The glide's length; the value jumps to its target.
    void prepare (int lengthInSamples) noexcept;

    // Sets the value at once, with no glide.
    void jumpTo (float value) noexcept;

    // Starts a glide when the target differs from the current one.
    void setTarget (float value) noexcept;

    bool isGliding() const noexcept { return position < length; }
    float target() const noexcept { return end; }
    int samplesToGo() const noexcept { return length - position; }
    float current() const noexcept { return (float) valueAt (position); }

    // Moves numSamples along and returns the value there.
    float advance (int numSamples) noexcept;

private:
    double valueAt (int samples) const noexcept;
    double speedAt (int samples) const noexcept; // per sample

    double start = 0.0, startSpeed = 0.0;
    float end = 0.0f;
    int length = 1, position = 1;
};
