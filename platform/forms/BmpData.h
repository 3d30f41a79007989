#pragma once
// Whether a BMP file holds all the pixel data its header promises. Qt reads a
// cut file without complaint and paints the missing rows black.
#include <QByteArray>

namespace forms {

// True for a BMP whose data reaches as far as its header says, and for any
// file that is not a BMP (its own reader judges it).
bool BmpDataComplete(const QByteArray& file);

}  // namespace forms
