/*
 * Scales a coordinate: 5 by 1.5 gives 7, -5 gives -7.
 */
#include "Rect.h"

namespace forms {

int ScaleCoord(int value, double factor) { return static_cast<int>(value * factor); }

}  // namespace forms
