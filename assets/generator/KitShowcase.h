#pragma once
#include <QImage>

namespace kit {

// One picture with a sample of every scenery piece and icon of the kit, for
// whoever draws a new family.
QImage KitShowcase();

}  // namespace kit
