#pragma once

// Moves a value to a new target along a raised-cosine path, half a period of
// a cosine, so that it leaves the old value and arrives at the new one without
// a corner, over a fixed number of samples. A new target during a glide
// starts a new glide from where the value is. The last step lands exactly on
// the target.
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
    float current() const noexcept { return valueAt (position); }
    float target() const noexcept { return end; }
    int samplesToGo() const noexcept { return length - position; }

    // Moves numSamples along and returns the value there.
    float advance (int numSamples) noexcept;

private:
    float valueAt (int samples) const noexcept;

    float start = 0.0f, end = 0.0f;
    int length = 1, position = 1;
};
