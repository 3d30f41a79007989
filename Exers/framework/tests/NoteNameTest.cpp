// Note names as a Russian teacher writes them.
#include <gtest/gtest.h>

#include "framework/NoteName.h"

namespace {

TEST(NoteNameTest, OctavesAndSharps) {
    struct Case {
        double hz;
        const char* text;
    };
    // The name is that of the nearest semitone: 256 Hz lies about 0.38 of a semitone below 261.63,
    // 50 Hz about 0.35 above 49. Zero and negative input give a bare dash.
    const Case cases[] = {
        {261.63, "262 Гц — до¹"},
        {440.0, "440 Гц — ля¹"},
        {220.0, "220 Гц — ля"},
        {277.18, "277 Гц — до♯¹"},
        {98.0, "98 Гц — Соль"},
        {523.25, "523 Гц — до²"},
        {256.0, "256 Гц — до¹"},
        {50.0, "50 Гц — Соль₁"},
        {0.0, "—"},
        {-3.0, "—"},
    };
    for (const Case& c : cases) EXPECT_EQ(PitchText(c.hz).toStdString(), c.text) << c.hz;
}

}  // namespace
