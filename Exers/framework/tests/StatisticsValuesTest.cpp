// The numbers stored beside a statistics text, from filled counters.
#include <gtest/gtest.h>

#include "framework/StatisticsText.h"
#include "framework/StatisticsValues.h"

namespace {

// The exhalation counter is in days while the JSON holds seconds, so 62.5 * kSecond must come back
// as 62.5.
constexpr double kSecond = 1.0 / 86400.0;

TEST(StatisticsValuesTest, EachKindKeepsWhatItCounts) {
    // Threshold index 0 is 10, and pause indices 0 and 1 are the pauses 0 and 2.
    ExerStatFields windmill;
    windmill.thresholdUsed[0] = windmill.pauseUsed[0][0] = windmill.pauseUsed[0][1] = true;

    ExerStatFields cake;
    cake.thresholdUsed[1] = true;
    cake.goodCount[1] = 3;
    cake.badCount[1] = 1;
    cake.maxExhale[1] = 62.5 * kSecond;  // the text shows 2.5: its minutes are dropped

    // No thresholdUsed flag is set here: the used cell [2][4] alone brings in threshold 30 with
    // control time 5.
    ExerStatFields tree;
    AttemptCell& cell = tree.attemptStat[2][4];
    cell.used = cell.pauseUsed[0] = true;
    cell.good = 2;
    cell.bad = 5;

    struct Case {
        const char* name;
        int kind;
        const ExerStatFields* stat;
        std::string json;
    } cases[] = {
        {"pauses", vox::kStatPauses, &windmill,
         R"({"kind":4,"thresholds":[{"pauses":[0,2],"threshold":10}]})"},
        {"exhalations", vox::kStatExhaleAttempts, &cake,
         R"({"kind":1,"thresholds":[{"bad":1,"good":3,"longestExhale":62.5,"pauses":[],"threshold":20}]})"},
        {"good only", vox::kStatGoodAttempts, &cake,
         R"({"kind":2,"thresholds":[{"good":3,"threshold":20}]})"},
        {"timed cells", vox::kStatTimedAttempts, &tree,
         R"({"kind":8,"thresholds":[{"controlTimes":[{"bad":5,"controlTime":5,"good":2,"pauses":[0]}],"threshold":30}]})"},
        {"nothing used", vox::kStatThresholdList, &tree,
         R"({"kind":6,"thresholds":[{"controlTimes":[{"controlTime":5}],"threshold":30}]})"},
    };
    // The comparison is of whole strings, so key order (alphabetical), the absence of spaces and
    // the number format all count, and a field the kind does not keep must be absent.
    for (const Case& c : cases)
        EXPECT_EQ(vox::StatisticsValues(c.kind, *c.stat, {}), c.json) << c.name;
}

// Slot 0 becomes control time 1 and threshold flag 1 becomes 20. The second range has no used slot
// but is still listed, with its bounds and an empty slots array, and the order of the list is
// kept.
TEST(StatisticsValuesTest, VoiceRangesKeepTheirBoundsAndSlots) {
    WaveStatList ranges;
    ranges.push_back(std::make_unique<WaveStatData>());
    ranges[0]->rangeLow = 220;
    ranges[0]->rangeHigh = 600;
    ranges[0]->slot[0].used = ranges[0]->slot[0].thresholdUsed[1] = true;
    ranges.push_back(std::make_unique<WaveStatData>());
    ranges[1]->rangeLow = 180;
    ranges[1]->rangeHigh = 450;
    // The thresholds array is present even though default counters leave it empty, and a used slot
    // writes both graph flags, false included.
    EXPECT_EQ(
        vox::StatisticsValues(vox::kStatVoiceRanges, ExerStatFields{}, ranges),
        R"({"kind":5,"thresholds":[],"voiceRanges":[{"high":600,"low":220,"slots":)"
        R"([{"controlTime":1,"thresholds":[20],"volumeFreqGraph":false,"volumeGraph":false}]},)"
        R"({"high":450,"low":180,"slots":[]}]})");
}

}  // namespace
