#pragma once
// Icons on the 100x100 grid (see Glyph.h): big simple shapes with outlines, so
// they stay readable on a 32 px button.
#include <QPainter>

namespace kit::icons {

void Door(QPainter& painter);        // exit: an open door and an arrow going out
void Question(QPainter& painter);    // help
void Notepad(QPainter& painter);     // text field: a lined page and a pencil
void Notes(QPainter& painter);       // control sound: two beamed notes
void VoiceRange(QPainter& painter);  // voice range: a wave between a low and a high line
void BarChart(QPainter& painter);    // statistics
void Eye(QPainter& painter);         // view mode
void Cycle(QPainter& painter);       // working mode: two arrows chasing round
void Play(QPainter& painter);        // sample playback
void Clipboard(QPainter& painter);   // control slice: a clipboard with a tick
void Microphone(QPainter& painter);  // sensitivity threshold
void Clock(QPainter& painter);       // control time
void Hourglass(QPainter& painter);   // pause
void Stopwatch(QPainter& painter);   // run time
void Landscape(QPainter& painter);   // splash: a framed picture of a sunny hill
void Keyboard(QPainter& painter);    // on-screen keyboard
void Minus(QPainter& painter);
void Plus(QPainter& painter);

}  // namespace kit::icons
