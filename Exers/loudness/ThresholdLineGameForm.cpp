/*
 * Passes the window's settings to TAnimatedGameForm and sets missingPictureStopsTimer in the body,
 * since an inherited member cannot stand in the initializer list.
 */
#include "loudness/ThresholdLineGameForm.h"

TThresholdLineGameForm::TThresholdLineGameForm(const QString& caption, int8_t kind,
                                               const char* formClass, const char* background,
                                               int timerMs)
    : TAnimatedGameForm(caption, kind, formClass, background, timerMs) {
    missingPictureStopsTimer = true;
}
