#pragma once
// The driver's module-wide state: one unit, one caller, one acquisition thread.
#include <atomic>

#include "CommandLink.h"
#include "LinkGate.h"
#include "Measures.h"
#include "SampleRing.h"
#include "ScanFlag.h"
#include "Spectrum.h"
#include "StreamDecoder.h"
#include "Transform.h"
#include "ValueRing.h"
#include "Wakeup.h"

namespace driver {

struct DriverState {
    DriverState()
        : link(gate, opened),
          decoder(adcRing),
          measures(adcRing, transform, MeasureOutputs{amplitudeRing, freqRing, f0Ring, spectrum}) {}

    std::atomic<bool> opened{false};
    ScanFlag scanning;
    // The acquisition ended by itself (a read failed) since the last Open.
    std::atomic<bool> acquisitionLost{false};
    LinkGate gate;
    CommandLink link;

    // Written by the acquisition thread; reset by StartScan while it is held off.
    SampleRing adcRing;
    StreamDecoder decoder;
    ValueRing amplitudeRing;
    ValueRing freqRing;
    ValueRing f0Ring;
    Spectrum spectrum;
    Transform transform;  // made by Open, released by Close
    Measures measures;
    ValuesReady valuesReady;    // every pass that read from the unit (raw samples)
    ValuesReady measuresReady;  // only those that computed measures too
};

}  // namespace driver
