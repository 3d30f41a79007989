#pragma once
// One pass of the polling thread: the reads of the current exercise type and
// the window operations that receive them, in the order of its route.
#include <cstdint>
#include <vector>

#include "host/MeasureRoute.h"

class TGameForm;

namespace vox {

class MeasureSource;

class MeasureRouter {
public:
    static constexpr uint32_t kValueBufferSize = 2048;
    static constexpr uint32_t kSampleBufferSize = 360000;
    static constexpr int32_t kSpectrumBands = 65;

    MeasureRouter();

    // The route of a type's catalogue row: empty for the puzzles (0, 1, 18)
    // and unknown types.
    static Route RouteOfType(int32_t type);

    // Polling thread only: reads the measures of the type's route from
    // source and hands each batch to window. The buffers are reused by the
    // next pass, so the window copies what it keeps. True when a read found
    // new values (the spectrum, always there, does not count).
    bool Pass(int32_t type, MeasureSource& source, TGameForm& window);
    // The same along a route given by the caller (tools replaying a recording).
    bool Pass(Route route, MeasureSource& source, TGameForm& window);

private:
    // The number of new values read.
    uint32_t Step(const RouteStep& step, MeasureSource& source, TGameForm& window);

    std::vector<double> amplitude_;
    std::vector<double> frequency_;
    std::vector<double> pitch_;
    std::vector<double> spectrum_;
    std::vector<int16_t> samples_;
};

}  // namespace vox
