#pragma once

#include <vector>

namespace demo
{

// Levels in dB over time and frequency: one column per stretch of the signal
// (hop = length / columns), rows on a logarithmic frequency axis from
// lowHz (row 0) to highHz. Each cell holds the loudest FFT bin of its band,
// from a Hann-windowed 2048-point transform centred on the column.
class Spectrogram
{
public:
    Spectrogram (const std::vector<float>& mono, double sampleRate, long long framesShown, int columns,
                 int rows, double lowHz, double highHz);

    float levelDb (int column, int row) const
    {
        return levels[static_cast<std::size_t> (column * numRows + row)];
    }
    float loudestDb() const noexcept { return loudest; }
    int columns() const noexcept { return numColumns; }
    int rows() const noexcept { return numRows; }

private:
    int numColumns;
    int numRows;
    std::vector<float> levels;
    float loudest = -200.0f;
};

} // namespace demo
