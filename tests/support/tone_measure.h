// Measures of a sound's samples for the sound tests: its peak and its loudest frequency.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace tonetest {

/// Samples per second of the sounds measured: the game's clips and the captures.
constexpr int SAMPLE_RATE = 44100;

inline float Peak(const std::vector<float>& samples, int begin, int end) {
    float peak = 0.0f;
    for (int i = begin; i < end; ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// Samples [begin, end) under a Hann window, so that a frequency's power does not leak far.
inline std::vector<double> Windowed(const std::vector<float>& samples, int begin, int end) {
    std::vector<double> windowed(end - begin);
    double last = static_cast<double>(end - begin - 1);
    for (int i = begin; i < end; ++i)
        windowed[i - begin] = (0.5 - 0.5 * std::cos(2.0 * M_PI * (i - begin) / last)) * samples[i];
    return windowed;
}

// The power of `hertz` in the samples (Goertzel's recurrence).
inline double Power(const std::vector<double>& windowed, double hertz) {
    double coefficient = 2.0 * std::cos(2.0 * M_PI * hertz / SAMPLE_RATE);
    double s1 = 0.0;
    double s2 = 0.0;
    for (double sample : windowed) {
        double s = sample + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

inline double LoudestHertz(const std::vector<double>& windowed, double low, double high,
                           double step) {
    double best = low;
    double bestPower = -1.0;
    for (double hertz = low; hertz <= high; hertz += step) {
        double power = Power(windowed, hertz);
        if (power > bestPower) {
            bestPower = power;
            best = hertz;
        }
    }
    return best;
}

// The loudest frequency of samples [begin, end) between 50 Hz and 8 kHz: a coarse sweep,
// then a fine one around it.
inline double DominantHertz(const std::vector<float>& samples, int begin, int end) {
    std::vector<double> windowed = Windowed(samples, begin, end);
    double coarse = LoudestHertz(windowed, 50.0, 8000.0, 5.0);
    return LoudestHertz(windowed, coarse - 5.0, coarse + 5.0, 0.25);
}

/// The same over all the samples.
inline float Peak(const std::vector<float>& samples) {
    return Peak(samples, 0, static_cast<int>(samples.size()));
}
inline double DominantHertz(const std::vector<float>& samples) {
    return DominantHertz(samples, 0, static_cast<int>(samples.size()));
}

}  // namespace tonetest
