/*
 * Turns each sung pitch into one of five bells and shows that bell swinging. PlacePitch picks the
 * bell on the polling thread and publishes it together with a count of silences. DrawPitchPicture
 * takes both as one value on the UI thread and alternates the bell between its swung and rest
 * pictures.
 */
#include "voice/BellsGameForm.h"

#include "host/ExerciseRegistration.h"
#include "platform/forms/Image.h"
#include "voice/BellsExercise.h"

namespace {

struct BellPlace {
    int x, y;           // design grid
    int width, height;  // picture size
};
// Largest (lowest band) to smallest (highest band).
constexpr BellPlace kBellPlaces[TBellsGameForm::kBells] = {{40, 272, 200, 217},
                                                           {233, 300, 170, 184},
                                                           {400, 315, 143, 153},
                                                           {547, 332, 117, 126},
                                                           {666, 336, 79, 90}};

}  // namespace

TBellsGameForm::TBellsGameForm()
    : TPitchGameForm({QStringLiteral("Колокольчики"), "TBellsGameForm",
                      "JPG\\Games\\Bells\\Bells_background.bmp", 100, true, RecordLog::None},
                     &voice::RingOf<TBellsGameForm, 3>()) {
    // The ring starts empty with each lesson's window and then keeps its values.
    pitchHistory->Clear();
    for (int b = 0; b < kBells; ++b) {
        const BellPlace& place = kBellPlaces[b];
        ImgBellRest[b] = MakeFormImage(QStringLiteral("ImgBell%1%2").arg(b + 1).arg(1), place.width,
                                       place.height);
        ImgBellSwung[b] = MakeFormImage(QStringLiteral("ImgBell%1%2").arg(b + 1).arg(2),
                                        place.width, place.height);
    }
}

void TBellsGameForm::ResetAttempt() { DropCurrentWaveStat(); }

void TBellsGameForm::PlacePitch(double pitch) {
    heard.bell = voice::BellOfPitch(pitch, voice::MakeBellBounds(PollingRange()), heard.bell);
    // A count, not a flag: a silence that begins and ends between two draws still leaves a changed
    // number for the UI thread to notice.
    if (heard.bell == voice::kNoBell) ++heard.silences;
    ringing.Put(heard);
}

void TBellsGameForm::DrawPitchPicture() {
    // Every bell is drawn at rest first, which also wipes the swung picture of the previous draw.
    for (int b = 0; b < kBells; ++b)
        CopyPicture(ImgBellRest[b], ScaledX(kBellPlaces[b].x), ScaledY(kBellPlaces[b].y));
    const Ringing now = ringing.Get();
    // After a swung draw bellPhase is true, so the next draw shows rest. If silences went from 4
    // to 5 meanwhile, the phase is cleared and that draw is swung again.
    if (now.silences != silencesDrawn) bellPhase = false;
    silencesDrawn = now.silences;
    const bool swingNow = !bellPhase;
    bellPhase = swingNow;
    const int bell = now.bell;
    if (swingNow && bell != voice::kNoBell)
        CopyPicture(ImgBellSwung[bell], ScaledX(kBellPlaces[bell].x), ScaledY(kBellPlaces[bell].y));
}

ORVENA_REGISTER_EXERCISE(BellsGameForm, kBellsExercise);
