#include "framework/NoteName.h"

#include <cmath>

namespace {

const char* const kNotes[12] = {"до",  "до♯",  "ре",    "ре♯", "ми",  "фа",
                                "фа♯", "соль", "соль♯", "ля",  "ля♯", "си"};
// Octave marks from the contra octave (C1) up to the fourth (C7).
const char* const kOctaveMarks[7] = {"₁", "", "", "¹", "²", "³", "⁴"};

}  // namespace

QString NoteName(double hz) {
    if (!(hz > 0.0)) return {};
    const int midi = static_cast<int>(std::lround(69.0 + 12.0 * std::log2(hz / 440.0)));
    const int octave = midi / 12 - 1;  // C4 = 60 is the first octave
    if (octave < 1 || octave > 7) return {};
    QString name = QString::fromUtf8(kNotes[midi % 12]);
    // The great and contra octaves are capitalised, the others not.
    if (octave <= 2) name[0] = name[0].toUpper();
    return name + QString::fromUtf8(kOctaveMarks[octave - 1]);
}

QString PitchText(double hz) {
    const QString note = NoteName(hz);
    if (note.isEmpty()) return QStringLiteral("—");
    return QString::number(std::lround(hz)) + QStringLiteral(" Гц — ") + note;
}
