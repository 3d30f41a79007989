#pragma once
// The soft, bright colours every picture shares, so the exercises look like one book.
#include <QColor>

namespace kit {

inline const QColor kOutline{52, 40, 64};  // dark plum: outlines read softer than black
inline const QColor kSkyTop{120, 196, 240};
inline const QColor kSkyHorizon{206, 238, 252};
inline const QColor kGrassLight{150, 214, 96};
inline const QColor kGrassDark{92, 170, 70};
inline const QColor kSun{255, 214, 72};
inline const QColor kSunRay{255, 236, 140};
inline const QColor kCloud{255, 255, 255};
inline const QColor kCloudShade{222, 236, 248};
inline const QColor kWater{92, 170, 224};
inline const QColor kEarth{176, 124, 82};
inline const QColor kWood{196, 140, 88};
inline const QColor kRed{240, 96, 88};
inline const QColor kOrange{255, 160, 64};
inline const QColor kYellow{255, 220, 80};
inline const QColor kGreen{110, 196, 90};
inline const QColor kBlue{86, 150, 230};
inline const QColor kViolet{160, 118, 214};
inline const QColor kPink{248, 150, 190};
inline const QColor kCream{255, 246, 222};
inline const QColor kMaroon{128, 0, 0};  // the labels' colour on the forms
// Button faces of the bottom bar.
inline const QColor kButtonFace{250, 226, 150};
inline const QColor kButtonFacePressed{226, 188, 100};
// White where a sprite's figure is, black elsewhere.
inline const QColor kMaskFigure{255, 255, 255};
inline const QColor kMaskGround{0, 0, 0};

}  // namespace kit
