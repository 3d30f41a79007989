// The staged pictures of the pitch and frequency exercises against what the
// window lays over them: nothing of the scene under the on-screen "Пробел"
// key, and the kite whole above the button bar where it rests.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Generator.h"

namespace {
namespace fs = std::filesystem;

// Design places of the window: the "Пробел" key image and the bar's top.
constexpr QRect kSpaceKey(712, 88, 65, 33);
constexpr int kBarTop = 547;
// The lowest top of the kite (its frequency on the bottom line).
constexpr int kKiteLowestTop = 370;

QImage Staged(const std::string& path) {
    const char* stage = std::getenv("ORVENA_STAGE_DIR");
    const fs::path dir = (stage && *stage) ? fs::path(stage) : fs::path(ORVENA_BUILD_STAGE_DIR);
    QImage image(QString::fromStdString(kit::Generator::FilePath(dir, path).string()));
    EXPECT_FALSE(image.isNull()) << path;
    return image.convertToFormat(QImage::Format_RGB32);
}

TEST(PitchPicturesTest, UnderTheSpaceKeyTheHelicoptersSkyIsBare) {
    const QImage sky = Staged("JPG\\Games\\Helicopter\\Helicopter_background.bmp");
    ASSERT_FALSE(sky.isNull());
    // The sky is a vertical gradient: a sun or a cloud breaks a row's colour.
    for (int y = kSpaceKey.top(); y <= kSpaceKey.bottom(); ++y) {
        for (int x = kSpaceKey.left(); x <= kSpaceKey.right(); ++x)
            ASSERT_EQ(sky.pixel(x, y), sky.pixel(kSpaceKey.left(), y)) << x << "," << y;
    }
}

TEST(PitchPicturesTest, TheRestingKitesTailEndsAboveTheButtonBar) {
    const QImage mask = Staged("forms\\TKiteGameForm\\ImgKiteMask.bmp");
    ASSERT_FALSE(mask.isNull());
    int lowest = -1;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x)
            if (qGray(mask.pixel(x, y)) > 128) lowest = y;
    }
    ASSERT_GE(lowest, 0);
    EXPECT_LT(kKiteLowestTop + lowest, kBarTop);
}

}  // namespace
