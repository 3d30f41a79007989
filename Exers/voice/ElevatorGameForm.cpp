/*
 * Moves a lift up and down with the pitch of the voice and lets a click light one of six windows.
 * PlacePitch turns a pitch into a height and stores it in elevatorY; DrawPitchPicture reads that
 * height back and draws the car. The lit window is separate state, changed by the mouse and
 * cleared by PutAtStart.
 */
#include "voice/ElevatorGameForm.h"

#include "host/ExerciseRegistration.h"
#include "platform/forms/Canvas.h"
#include "platform/forms/Image.h"
#include "voice/ElevatorExercise.h"
#include "voice/PitchPlacement.h"

namespace {

constexpr double kLowestY = 430;
constexpr double kClimb = 410;
constexpr double kTopY = 20;
constexpr double kCarX = 320;
constexpr double kColumnTop = 20;
constexpr double kWindowsX = 447;
constexpr double kWindowsRight = 502;
constexpr double kWindowsY = 59;
constexpr int kWindowWidth = 55;  // ImgWindow, design size
constexpr int kWindowHeight = 388;
// Design-grid bands of the six windows, top to bottom.
constexpr double kWindowBands[TElevatorGameForm::kWindows][2] = {
    {60, 100}, {128, 168}, {198, 238}, {267, 307}, {336, 376}, {405, 445}};

}  // namespace

TElevatorGameForm::TElevatorGameForm()
    : TPitchGameForm(
          {QStringLiteral("Лифт"), "TElevatorGameForm",
           "JPG\\Games\\Elevator\\Elevator_background.bmp", 50, true, RecordLog::WithRange},
          &voice::RingOf<TElevatorGameForm, 2>()),
      windowPictures(MakePictureSet("JPG\\Games\\Elevator\\Windows_%1.bmp", 0, kWindows + 1,
                                    kWindowWidth, kWindowHeight)) {
    ImgWindow = MakeFormImage(QStringLiteral("ImgWindow"), kWindowWidth, kWindowHeight);
    ImgElevator = MakeFormImage(QStringLiteral("ImgElevator"), 60, 99);
    ImgElevatorMask = MakeFormImage(QStringLiteral("ImgElevatorMask"), 60, 99);
}

void TElevatorGameForm::PutAtStart() {
    ForgetPitchHistory();
    elevatorY.Forget();
    // Picture 0 shows no window lit, which is why the set holds one picture more than there are
    // windows.
    litWindow = 0;
}

void TElevatorGameForm::FormShow() {
    // The showing has just copied the background over the picture area.
    ShowWindows(litWindow);
}

// Unlike PutAtStart, this keeps the lit window.
void TElevatorGameForm::ResetAttempt() {
    elevatorY.Forget();
    DropCurrentWaveStat();
}

void TElevatorGameForm::PlacePitch(double pitch) {
    elevatorY.Put(
        voice::PitchToY(pitch, PollingRange(), kLowestY * scaleY, kClimb * scaleY, kTopY * scaleY));
}

// Without a placed pitch the car stands at the bottom.
int TElevatorGameForm::ElevatorY() const { return elevatorY.Get().value_or(ScaledY(kLowestY)); }

void TElevatorGameForm::DrawPitchPicture() {
    // The column is restored without using the car's previous height, so none has to be stored.
    RestoreColumn(ScaledX(kCarX), ScaledY(kColumnTop), ImgElevator->Picture().Width());
    DrawSprite(ImgElevator, ImgElevatorMask, ScaledX(kCarX), ElevatorY());
}

void TElevatorGameForm::ShowWindows(int lit) {
    windowPictures.Draw(ImagePrimaryTop->Canvas(), lit, ScaledX(kWindowsX), ScaledY(kWindowsY));
}

int TElevatorGameForm::WindowAt(int x, int y) const {
    if (!(kWindowsX * scaleX < x && x < kWindowsRight * scaleX)) return 0;
    // At scale 1, y = 150 falls in the second band and gives 2; y = 110 lies between two windows
    // and gives 0.
    for (int n = 0; n < kWindows; ++n)
        if (kWindowBands[n][0] * scaleY < y && y < kWindowBands[n][1] * scaleY) return n + 1;
    return 0;
}

void TElevatorGameForm::ImagePrimaryTopMouseDown(Qt::MouseButton button, forms::TShiftState shift,
                                                 int x, int y) {
    if (const int window = WindowAt(x, y)) {
        // A second click on the lit window puts it out.
        litWindow = window == litWindow ? 0 : window;
        ShowWindows(litWindow);
    }
    // The base gets the click whether or not it hit a window.
    TPitchGameForm::ImagePrimaryTopMouseDown(button, shift, x, y);
}

ORVENA_REGISTER_EXERCISE(ElevatorGameForm, kElevatorExercise);
