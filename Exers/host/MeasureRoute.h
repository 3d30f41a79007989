#pragma once
// What the polling thread reads for an exercise and hands to its window, in
// order: the route column of the exercise catalogue.
#include <span>

namespace vox {

enum class Measure { RawSamples, Amplitude, Frequency, Pitch, Spectrum };
// IfAny: the window hears of a read only when it returned values;
// Always: also with a count of 0 (the spectrum always has 65).
enum class Delivery { IfAny, Always };

struct RouteStep {
    Measure measure;
    Delivery delivery;
};

using Route = std::span<const RouteStep>;

namespace routes {

using M = Measure;
inline constexpr Delivery kIfAny = Delivery::IfAny;
inline constexpr Delivery kAlways = Delivery::Always;

// The puzzles read nothing.
inline constexpr Route kNone{};
inline constexpr RouteStep kLoudness[] = {{M::Amplitude, kIfAny}};
inline constexpr RouteStep kSpectrumLoudness[] = {{M::Spectrum, kAlways}, {M::Amplitude, kAlways}};
inline constexpr RouteStep kFrequencyLoudness[] = {{M::Frequency, kIfAny}, {M::Amplitude, kIfAny}};
inline constexpr RouteStep kLoudnessFrequency[] = {{M::Amplitude, kIfAny}, {M::Frequency, kIfAny}};
inline constexpr RouteStep kPitchLoudness[] = {{M::Pitch, kIfAny}, {M::Amplitude, kIfAny}};
inline constexpr RouteStep kSamplesLoudness[] = {{M::RawSamples, kAlways}, {M::Amplitude, kAlways}};
inline constexpr RouteStep kSamplesLoudnessFrequency[] = {
    {M::RawSamples, kAlways}, {M::Amplitude, kAlways}, {M::Frequency, kAlways}};
inline constexpr RouteStep kSpectrumLoudnessFrequency[] = {
    {M::Spectrum, kAlways}, {M::Amplitude, kAlways}, {M::Frequency, kAlways}};
inline constexpr RouteStep kSamplesLoudnessPitch[] = {
    {M::RawSamples, kAlways}, {M::Amplitude, kAlways}, {M::Pitch, kAlways}};

}  // namespace routes
}  // namespace vox
