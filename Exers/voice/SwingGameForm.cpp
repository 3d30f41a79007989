/*
 * Turns the pitch into a lean of 0 to 23 steps and shows the matching swing picture. PlacePitch
 * publishes the lean from the polling thread; DrawPitchPicture gives it a side on the UI thread,
 * so swingPos and swingDir need no lock.
 */
#include "voice/SwingGameForm.h"

#include "host/ExerciseRegistration.h"
#include "platform/forms/Image.h"
#include "voice/PitchPlacement.h"
#include "voice/SwingExercise.h"

namespace {

constexpr int kSwingWidth = 754;  // ImgSwing, design size of a frame
constexpr int kSwingHeight = 434;
constexpr double kSwingX = 21;
constexpr double kSwingY = 21;

}  // namespace

TSwingGameForm::TSwingGameForm()
    : TPitchGameForm({QStringLiteral("Качели"), "TSwingGameForm",
                      "JPG\\Games\\Swing\\Swing_background.bmp", 50, true, RecordLog::None},
                     &voice::RingOf<TSwingGameForm, 4>()),
      swingFrames(MakePictureSet("JPG\\Games\\Swing\\Swing_%1.bmp", 1, kFrames, kSwingWidth,
                                 kSwingHeight)) {
    ImgSwing = MakeFormImage(QStringLiteral("ImgSwing"), kSwingWidth, kSwingHeight);
}

void TSwingGameForm::PutAtStart() {
    swingPos = 0;
    swingDir = 1;
}

void TSwingGameForm::PlacePitch(double pitch) {
    swingLevel.Put(voice::SwingLevel(pitch, PollingRange()));
}

void TSwingGameForm::DrawPitchPicture() {
    // Read once, since the polling thread may put a new level between two reads.
    const int level = swingLevel.Get();
    // Back at rest: the next note leans to the other side.
    if (level == 0 && swingPos != 0) swingDir = -swingDir;
    // Levels 5, 0, 0, 7 from the right side give 5, 0, 0, -7: the second 0 finds swingPos already
    // 0 and does not turn the side again.
    swingPos = level * swingDir;
    swingFrames.Draw(ImagePrimaryTop->Canvas(), swingPos + kMaxLean, ScaledX(kSwingX),
                     ScaledY(kSwingY));
}

ORVENA_REGISTER_EXERCISE(SwingGameForm, kSwingExercise);
