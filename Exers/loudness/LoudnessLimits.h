#pragma once
// dB limits per threshold index 0..5 of the exercises that compare the
// loudness with one limit per threshold. Whole numbers where an exercise
// first compared with an integer table (the conversion to double is exact).
#include <array>

#include "framework/ExerStat.h"

using LoudnessLimits = std::array<double, kThresholdCount>;

// Butterfly, castle, salute; Christmas tree, turnip, sprout; space shooter.
inline constexpr LoudnessLimits kStepLimits = {-59, -50, -40, -30, -20, -10};
// Windmill, lighthouse: the lowest limit just above the silence floor.
inline constexpr LoudnessLimits kFloorStepLimits = {-59.5, -50, -40, -30, -20, -10};
// Teacup, cake.
inline constexpr LoudnessLimits kExhaleLimits = {-59, -55, -45, -35, -25, -20};
