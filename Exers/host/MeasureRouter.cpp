/*
 * Carries measures from a source to an exercise window along a route. Pass looks the route up by
 * type or takes it from the caller, and runs its steps in order; Step picks the read, the buffer
 * and the window operation that belong together, and Relay does the transfer. The buffers are
 * allocated once and overwritten by later reads, so a pointer given to the window holds its values
 * only during that call.
 */
#include "host/MeasureRouter.h"

#include "framework/GameForm.h"
#include "host/ExerciseCatalogue.h"
#include "host/MeasureSource.h"

namespace vox {
namespace {

// One read into buffer, handed on when the step's delivery asks for it.
template <class T>
uint32_t Relay(MeasureSource& source, uint32_t (MeasureSource::*read)(T*, uint32_t),
               TGameForm& window, void (TGameForm::*deliver)(const T*, int32_t),
               std::vector<T>& buffer, bool always) {
    // The buffer's size is the read's limit, so the vectors must keep their full length; n alone
    // tells how much of the content is new.
    const uint32_t n = (source.*read)(buffer.data(), static_cast<uint32_t>(buffer.size()));
    if (always || n > 0) (window.*deliver)(buffer.data(), static_cast<int32_t>(n));
    return n;
}

}  // namespace

MeasureRouter::MeasureRouter()
    : amplitude_(kValueBufferSize),
      frequency_(kValueBufferSize),
      pitch_(kValueBufferSize),
      spectrum_(kSpectrumBands),
      samples_(kSampleBufferSize) {}

Route MeasureRouter::RouteOfType(int32_t type) {
    const ExerciseEntry* entry = ExerciseOfType(type);
    return entry ? entry->route : Route{};
}

bool MeasureRouter::Pass(int32_t type, MeasureSource& source, TGameForm& window) {
    return Pass(RouteOfType(type), source, window);
}

bool MeasureRouter::Pass(Route route, MeasureSource& source, TGameForm& window) {
    bool found = false;
    // Step stands left of || so that it runs even after an earlier hit; the other way round,
    // amplitude values found first would skip the frequency read.
    for (const RouteStep& step : route) found = Step(step, source, window) > 0 || found;
    return found;
}

uint32_t MeasureRouter::Step(const RouteStep& step, MeasureSource& source, TGameForm& window) {
    const bool always = step.delivery == Delivery::Always;
    switch (step.measure) {
        case Measure::RawSamples:
            return Relay(source, &MeasureSource::ReadADCData, window, &TGameForm::AddADCData,
                         samples_, always);
        case Measure::Amplitude:
            return Relay(source, &MeasureSource::ReadAmplitudeData, window,
                         &TGameForm::AddAmplitudeData, amplitude_, always);
        case Measure::Frequency:
            return Relay(source, &MeasureSource::ReadFreqData, window, &TGameForm::AddFreqData,
                         frequency_, always);
        case Measure::Pitch:
            return Relay(source, &MeasureSource::ReadF0Data, window, &TGameForm::AddF0Data, pitch_,
                         always);
        case Measure::Spectrum:
            source.ReadSpectre(spectrum_.data());
            // Delivered whatever the step's delivery says, since this read gives no count to test.
            window.AddSpectre(spectrum_.data(), kSpectrumBands);
            return 0;  // the latest spectrum is there whether or not it is new
    }
    return 0;
}

}  // namespace vox
