#pragma once
// Pitch by normalised autocorrelation of one 2560-sample window.
#include <cstdint>

namespace driver {

constexpr int kPitchWindow = 2560;     // samples per pitch value
constexpr int kCorrelationSpan = 480;  // samples compared at each lag
constexpr int kMinLag = 24;
constexpr int kLags = 456;  // lags 24..479
constexpr double kPeakThreshold = 0.9;

// Pearson's coefficient of a[0..n) and b[0..n): sample products as 32-bit
// integers, sums as doubles; 0 when either sequence is constant.
double Correlation(const int16_t* a, const int16_t* b, int n);

// Pearson's coefficient from the five sums of n pairs, all exact integers.
double PearsonFromSums(double n, double sumA, double sumB, double sumAA, double sumBB,
                       double sumAB);

// r[i] for lags 24 + i, i = 0..455: the window's first 480 samples against
// the 480 from the lag on. Every sum is formed exactly in integers, so each
// r[i] equals Correlation() at that lag bit for bit.
void CorrelationSweep(const int16_t* window, double* r);

// The first strict local maximum above 0.9 among r[1..454], in Hz; 0.0 if none.
double PickPitch(const double* r);

// F0 of a full window (kPitchWindow samples) in Hz, 0.0 when none is found.
double PitchFromWindow(const int16_t* window);

// Dot product of two int16 sequences, exact. Uses AVX2 when the processor has it.
int64_t DotProduct(const int16_t* a, const int16_t* b, int n);

}  // namespace driver
