/*
 * Finds the period of a voice by comparing the start of a window with later stretches of the same
 * window. PitchFromWindow runs CorrelationSweep over the lags and lets PickPitch choose among the
 * coefficients. The sweep forms the cross product anew at each lag through DotProduct and only
 * slides the sums of the second segment. DotProduct settles on an AVX2 or a plain loop at its
 * first call; both give the same exact integer.
 */
#include "Pitch.h"

#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORVENA_HAVE_X86 1
#endif

namespace driver {

namespace {

constexpr double kSampleRate = 23437.5;

int64_t DotPlain(const int16_t* a, const int16_t* b, int n) {
    int64_t sum = 0;
    for (int i = 0; i < n; ++i) {
        // A product is at most 2^30, so it fits 32 bits; the sum needs 64.
        sum += int32_t{a[i]} * int32_t{b[i]};
    }
    return sum;
}

#ifdef ORVENA_HAVE_X86
// madd_epi16 adds two products per 32-bit lane; the pair sum lies in
// (-2^31, 2^31], so it wraps only at +2^31 (both pairs -32768 * -32768).
// Taking 1 off every pair sum lands it in [-2^31, 2^31 - 1], exact in 32 bits;
// the ones come back after widening.
__attribute__((target("avx2"))) int64_t DotAvx2(const int16_t* a, const int16_t* b, int n) {
    const __m256i one = _mm256_set1_epi32(1);
    __m256i low = _mm256_setzero_si256();
    __m256i high = _mm256_setzero_si256();
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
        const __m256i pairs = _mm256_sub_epi32(_mm256_madd_epi16(va, vb), one);
        // Widened to 64 bits before adding, since a 32-bit lane could overflow after a second pair
        // sum.
        low = _mm256_add_epi64(low, _mm256_cvtepi32_epi64(_mm256_castsi256_si128(pairs)));
        high = _mm256_add_epi64(high, _mm256_cvtepi32_epi64(_mm256_extracti128_si256(pairs, 1)));
    }
    alignas(32) int64_t lanes[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), _mm256_add_epi64(low, high));
    // Each pass took 1 off eight lanes: for n = 480 there are 30 passes and 240 ones to give back.
    // DotPlain adds the last n - i samples, here none.
    const int64_t ones = int64_t{i / 16} * 8;
    return lanes[0] + lanes[1] + lanes[2] + lanes[3] + ones + DotPlain(a + i, b + i, n - i);
}
#endif

using DotFunction = int64_t (*)(const int16_t*, const int16_t*, int);

DotFunction ChooseDot() {
#ifdef ORVENA_HAVE_X86
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        return DotAvx2;
    }
#endif
    return DotPlain;
}

}  // namespace

int64_t DotProduct(const int16_t* a, const int16_t* b, int n) {
    // Initialised once, even with several threads calling, so the processor is queried a single
    // time.
    static const DotFunction dot = ChooseDot();
    return dot(a, b, n);
}

double PearsonFromSums(double n, double sumA, double sumB, double sumAA, double sumBB,
                       double sumAB) {
    const double denominator = std::sqrt((n * sumAA - sumA * sumA) * (n * sumBB - sumB * sumB));
    // For 480 pairs each product above stays below 2^48 and is exact in a double, so a constant
    // segment gives exactly 0 and is caught before a 0 / 0.
    if (denominator == 0.0) {
        return 0.0;
    }
    return (n * sumAB - sumA * sumB) / denominator;
}

double Correlation(const int16_t* a, const int16_t* b, int n) {
    double sumA = 0, sumB = 0, sumAA = 0, sumBB = 0, sumAB = 0;
    for (int i = 0; i < n; ++i) {
        const int32_t x = a[i];
        const int32_t y = b[i];
        sumA += x;
        sumB += y;
        sumAA += static_cast<double>(x * x);
        sumBB += static_cast<double>(y * y);
        sumAB += static_cast<double>(x * y);
    }
    return PearsonFromSums(n, sumA, sumB, sumAA, sumBB, sumAB);
}

void CorrelationSweep(const int16_t* window, double* r) {
    int64_t sumA = 0, sumAA = 0;
    for (int k = 0; k < kCorrelationSpan; ++k) {
        sumA += window[k];
        sumAA += int64_t{window[k]} * window[k];
    }
    int64_t sumB = 0, sumBB = 0;
    for (int k = kMinLag; k < kMinLag + kCorrelationSpan; ++k) {
        sumB += window[k];
        sumBB += int64_t{window[k]} * window[k];
    }
    // The first segment stays put, so sumA and sumAA hold for every lag. The last slide, at lag
    // 479, reads window[959], well inside the window.
    for (int i = 0; i < kLags; ++i) {
        const int16_t* b = window + kMinLag + i;
        const int64_t sumAB = DotProduct(window, b, kCorrelationSpan);
        r[i] = PearsonFromSums(kCorrelationSpan, static_cast<double>(sumA),
                               static_cast<double>(sumB), static_cast<double>(sumAA),
                               static_cast<double>(sumBB), static_cast<double>(sumAB));
        // Slide the second segment one sample on.
        const int64_t leaving = b[0];
        const int64_t entering = b[kCorrelationSpan];
        sumB += entering - leaving;
        sumBB += entering * entering - leaving * leaving;
    }
}

// Takes the first peak, not the highest, because multiples of the period peak as well. A period of
// 100 samples shows at i = 76 and gives 23437.5 / 100 = 234.375 Hz. The ends of r lack a neighbour
// and are not candidates, and two equal top values make no strict peak.
double PickPitch(const double* r) {
    for (int i = 1; i < kLags - 1; ++i) {
        if (r[i] > kPeakThreshold && r[i] > r[i - 1] && r[i] > r[i + 1]) {
            return kSampleRate / (i + kMinLag);
        }
    }
    return 0.0;
}

double PitchFromWindow(const int16_t* window) {
    double r[kLags];
    CorrelationSweep(window, r);
    return PickPitch(r);
}

}  // namespace driver
