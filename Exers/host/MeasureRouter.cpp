#include "host/MeasureRouter.h"

#include <array>

#include "framework/GameForm.h"
#include "host/ExerciseCatalogue.h"
#include "host/MeasureSource.h"

namespace vox {
namespace {

using M = Measure;
constexpr Delivery kIfAny = Delivery::IfAny;
constexpr Delivery kAlways = Delivery::Always;

constexpr RouteStep kLoudness[] = {{M::Amplitude, kIfAny}};
constexpr RouteStep kSpectrumLoudness[] = {{M::Spectrum, kAlways}, {M::Amplitude, kAlways}};
constexpr RouteStep kRailtrain[] = {{M::Frequency, kIfAny}, {M::Amplitude, kIfAny}};
constexpr RouteStep kKite[] = {{M::Amplitude, kIfAny}, {M::Frequency, kIfAny}};
constexpr RouteStep kWave2[] = {
    {M::RawSamples, kAlways}, {M::Amplitude, kAlways}, {M::Frequency, kAlways}};
constexpr RouteStep kSpectre[] = {
    {M::Spectrum, kAlways}, {M::Amplitude, kAlways}, {M::Frequency, kAlways}};
constexpr RouteStep kPitch[] = {{M::Pitch, kIfAny}, {M::Amplitude, kIfAny}};
constexpr RouteStep kWave[] = {{M::RawSamples, kAlways}, {M::Amplitude, kAlways}};
constexpr RouteStep kIntonograph[] = {
    {M::RawSamples, kAlways}, {M::Amplitude, kAlways}, {M::Pitch, kAlways}};

constexpr std::array<std::span<const RouteStep>, kExerciseCount> kRoutes{{
    {},                 // 0 Matroska
    {},                 // 1 Threads
    kLoudness,          // 2 Teacup
    kLoudness,          // 3 Cake
    kLoudness,          // 4 Fire
    kLoudness,          // 5 ChristmasTree
    kLoudness,          // 6 Repka
    kLoudness,          // 7 Rostok
    kLoudness,          // 8 Salute
    kLoudness,          // 9 SpaceFighter
    kSpectrumLoudness,  // 10 Garden
    kSpectrumLoudness,  // 11 City
    kLoudness,          // 12 Kolobok
    kLoudness,          // 13 Hippo
    kLoudness,          // 14 Volcano
    kLoudness,          // 15 Butterfly
    kLoudness,          // 16 Castle
    kLoudness,          // 17 Windmill
    {},                 // 18 Cars
    kLoudness,          // 19 Lighthouse
    kRailtrain,         // 20
    kKite,              // 21
    kWave2,             // 22
    kSpectre,           // 23
    kPitch,             // 24 Helicopter
    kPitch,             // 25 Submarine
    kPitch,             // 26 Elevator
    kPitch,             // 27 Bells
    kPitch,             // 28 Swing
    kPitch,             // 29 Boat
    kWave,              // 30
    kIntonograph,       // 31
}};

// One read into buffer, handed on when the step's delivery asks for it.
template <class T>
void Relay(MeasureSource& source, uint32_t (MeasureSource::*read)(T*, uint32_t), TGameForm& window,
           void (TGameForm::*deliver)(const T*, int32_t), std::vector<T>& buffer, bool always) {
    const uint32_t n = (source.*read)(buffer.data(), static_cast<uint32_t>(buffer.size()));
    if (always || n > 0) (window.*deliver)(buffer.data(), static_cast<int32_t>(n));
}

}  // namespace

MeasureRouter::MeasureRouter()
    : amplitude_(kValueBufferSize),
      frequency_(kValueBufferSize),
      pitch_(kValueBufferSize),
      spectrum_(kSpectrumBands),
      samples_(kSampleBufferSize) {}

std::span<const RouteStep> MeasureRouter::RouteOfType(int32_t type) {
    if (type < 0 || type >= kExerciseCount) return {};
    return kRoutes[type];
}

void MeasureRouter::Pass(int32_t type, MeasureSource& source, TGameForm& window) {
    for (const RouteStep& step : RouteOfType(type)) Step(step, source, window);
}

void MeasureRouter::Step(const RouteStep& step, MeasureSource& source, TGameForm& window) {
    const bool always = step.delivery == Delivery::Always;
    switch (step.measure) {
        case Measure::RawSamples:
            Relay(source, &MeasureSource::ReadADCData, window, &TGameForm::AddADCData, samples_,
                  always);
            break;
        case Measure::Amplitude:
            Relay(source, &MeasureSource::ReadAmplitudeData, window, &TGameForm::AddAmplitudeData,
                  amplitude_, always);
            break;
        case Measure::Frequency:
            Relay(source, &MeasureSource::ReadFreqData, window, &TGameForm::AddFreqData, frequency_,
                  always);
            break;
        case Measure::Pitch:
            Relay(source, &MeasureSource::ReadF0Data, window, &TGameForm::AddF0Data, pitch_,
                  always);
            break;
        case Measure::Spectrum:
            source.ReadSpectre(spectrum_.data());
            window.AddSpectre(spectrum_.data(), kSpectrumBands);
            break;
    }
}

}  // namespace vox
