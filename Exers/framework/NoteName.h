#pragma once
// Names of the notes a voice sings, as a Russian teacher writes them:
// "до¹" (C4, first octave), "ля" (A3, small octave), "Соль" (G2, great octave).
// Threads: a pure function, any thread.
#include <QString>

// The nearest note to hz; empty for 0 (no pitch) or a value outside C1..B7.
QString NoteName(double hz);

// "262 Гц — до¹", or "—" when there is no pitch.
QString PitchText(double hz);
