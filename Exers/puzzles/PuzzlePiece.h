#pragma once
// One draggable part of a picture puzzle, in screen pixels of the picture area.
#include <cstdint>

#include "platform/forms/Bitmap.h"
#include "platform/forms/Rect.h"

struct PuzzlePiece {
    int32_t startX = 0;  // home: where it lies loose and returns after a miss
    int32_t startY = 0;
    int32_t targetX = 0;  // its place in the assembled picture
    int32_t targetY = 0;
    int32_t curX = 0;  // where it is drawn now
    int32_t curY = 0;
    int32_t grabX = 0;  // pointer position when it was grabbed
    int32_t grabY = 0;
    forms::TBitmap picture;  // the part on a white surround
    forms::TBitmap mask;     // white where the part is, black elsewhere
    int32_t width = 0;
    int32_t height = 0;
    bool placed = false;  // on its place; cannot be grabbed any more

    forms::TRect StartRect() const { return forms::Bounds(startX, startY, width, height); }
    forms::TRect CurrentRect() const { return forms::Bounds(curX, curY, width, height); }
};
