// The staged pictures of the loudness exercises, checked the way the exercises
// use them: a face or steam patch copied over its background must leave no
// seam, frames played in a row must visibly differ, a sprite's mask must cover
// its own figure, and the cake's flames must land on the candles' wicks.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Generator.h"

namespace {
namespace fs = std::filesystem;

fs::path StageDir() {
    const char* stage = std::getenv("ORVENA_STAGE_DIR");
    return (stage && *stage) ? fs::path(stage) : fs::path(ORVENA_BUILD_STAGE_DIR);
}

QImage Staged(const std::string& path) {
    const fs::path file = kit::Generator::FilePath(StageDir(), path);
    QImage image(QString::fromStdString(file.string()));
    EXPECT_FALSE(image.isNull()) << path << " is not staged at " << file;
    return image.convertToFormat(QImage::Format_RGB32);
}

std::string Numbered(const std::string& prefix, int number) {
    return prefix + std::to_string(number) + ".bmp";
}

bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Share of pixels that a viewer would see change between two pictures.
double ChangedShare(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) {
        return 0.0;
    }
    long changed = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            changed += Near(a.pixel(x, y), b.pixel(x, y), 24) ? 0 : 1;
        }
    }
    return static_cast<double>(changed) / (static_cast<double>(a.width()) * a.height());
}

// ---------------------------------------------------------------------------
// Patches copied whole over the background (faces by loudness band, steam).

struct Patch {
    const char* background;
    const char* prefix;  // the patches are prefix0.bmp ... prefix<count-1>.bmp
    int count;
    int x, y;  // where the exercise copies them, design grid
};

const Patch kPatches[] = {
    {"JPG\\Games\\Hippo\\Hippo_background.bmp", "forms\\THippoGameForm\\ImgSmile_", 4, 161, 71},
    {"JPG\\Games\\Kolobok\\Kolobok_background.bmp", "forms\\TKolobokGameForm\\ImgSmile_", 4, 302,
     97},
    {"JPG\\Games\\Teacup\\Teacup_background.bmp", "forms\\TTeacupGameForm\\ImgTea_", 4, 344, 93},
};

// Edge pixels of image that differ from the background under it.
std::vector<QPoint> EdgeSeams(const QImage& image, const QImage& under) {
    std::vector<QPoint> seams;
    const QRect all = image.rect();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool edge = x == 0 || y == 0 || x == all.right() || y == all.bottom();
            if (edge && !Near(image.pixel(x, y), under.pixel(x, y), 8)) {
                seams.emplace_back(x, y);
            }
        }
    }
    return seams;
}

class Patches : public ::testing::TestWithParam<Patch> {};

TEST_P(Patches, FitTheBackgroundAtTheirPlace) {
    const Patch& patch = GetParam();
    const QImage background = Staged(patch.background);
    ASSERT_FALSE(background.isNull());
    for (int n = 0; n < patch.count; ++n) {
        const std::string name = Numbered(patch.prefix, n);
        const QImage image = Staged(name);
        ASSERT_FALSE(image.isNull());
        const QRect place(QPoint(patch.x, patch.y), image.size());
        ASSERT_TRUE(QRect(0, 0, 800, 545).contains(place)) << name << " leaves the picture area";
        const QImage under = background.copy(place);
        if (n == 0) {
            // The quiet state is what the background already shows.
            EXPECT_EQ(ChangedShare(image, under), 0.0) << name;
        }
        // A mood or a wisp that ran over the patch's edge would be cut off there.
        const std::vector<QPoint> seams = EdgeSeams(image, under);
        EXPECT_TRUE(seams.empty())
            << name << " differs from the background on its edge at " << seams.size()
            << " pixels, first at " << seams.front().x() << "," << seams.front().y();
        if (n > 0) {
            EXPECT_GT(ChangedShare(image, under), 0.02)
                << name << " hardly differs from the quiet state";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FacesAndSteam, Patches, ::testing::ValuesIn(kPatches));

// ---------------------------------------------------------------------------
// Frames in the order the exercises show them.

struct Sequence {
    const char* name;
    std::vector<std::string> pictures;
};

std::vector<std::string> Range(const std::string& prefix, int first, int last) {
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) {
        names.push_back(Numbered(prefix, n));
    }
    return names;
}

std::vector<Sequence> Sequences() {
    const std::string volcano = "JPG\\Games\\Volcano\\Volcano_";
    auto windmill = Range("JPG\\Games\\Windmill\\Windmill_", 0, 7);
    windmill.push_back(windmill.front());  // the turn closes on itself
    auto castle = Range("JPG\\Games\\Castle\\Castle_", 0, 3);
    castle.push_back(castle.front());
    castle.insert(castle.begin(), "JPG\\Games\\Castle\\Castle_background.bmp");
    return {
        {"windmill", windmill},
        {"castle", castle},
        {"salute",
         {"JPG\\Games\\Salute\\Salute_0.bmp", "JPG\\Games\\Salute\\Salute_1.bmp",
          "JPG\\Games\\Salute\\Salute_2.bmp", "JPG\\Games\\Salute\\Salute_1.bmp"}},
        // Quiet, smoke, glow, welling lava, eruption, and back down a band.
        {"volcano",
         {volcano + "background.bmp", volcano + "11.bmp", volcano + "12.bmp", volcano + "13.bmp",
          volcano + "21.bmp", volcano + "22.bmp", volcano + "31.bmp", volcano + "32.bmp",
          volcano + "41.bmp", volcano + "42.bmp", volcano + "43.bmp", volcano + "42.bmp",
          volcano + "31.bmp"}},
        {"butterfly", Range("forms\\TButterflyGameForm\\ImgButterfly_", 0, 3)},
        {"tea", Range("forms\\TTeacupGameForm\\ImgTea_", 1, 3)},
        {"cake flames", Range("forms\\TCakeGameForm\\ImgFire_", 0, 2)},
        {"hippo", Range("forms\\THippoGameForm\\ImgSmile_", 0, 3)},
        {"kolobok", Range("forms\\TKolobokGameForm\\ImgSmile_", 0, 3)},
    };
}

class Animations : public ::testing::TestWithParam<Sequence> {};

TEST_P(Animations, EachStepVisiblyChangesThePicture) {
    const Sequence& sequence = GetParam();
    for (std::size_t i = 1; i < sequence.pictures.size(); ++i) {
        const QImage before = Staged(sequence.pictures[i - 1]);
        const QImage after = Staged(sequence.pictures[i]);
        ASSERT_EQ(before.size(), after.size()) << sequence.pictures[i];
        EXPECT_GT(ChangedShare(before, after), 0.01)
            << sequence.pictures[i - 1] << " -> " << sequence.pictures[i] << " barely changes";
    }
}

INSTANTIATE_TEST_SUITE_P(Loudness, Animations, ::testing::ValuesIn(Sequences()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// The eruption covers the strip behind the button bar too.
TEST(Volcano, EruptionReachesTheStripBelowThePicture) {
    const QImage calm = Staged("JPG\\Games\\Volcano\\Volcano_background.bmp");
    const QImage eruption = Staged("JPG\\Games\\Volcano\\Volcano_43.bmp");
    const QRect strip(0, 545, 800, 55);
    EXPECT_GT(ChangedShare(calm.copy(strip), eruption.copy(strip)), 0.02);
}

// ---------------------------------------------------------------------------
// Sprite halves: SRCPAINT of the mask, then SRCAND of the figure.

struct SpriteName {
    std::string figure, mask;
};

std::vector<SpriteName> SpriteNames() {
    std::vector<SpriteName> names;
    for (int n = 0; n < 4; ++n) {
        names.push_back({Numbered("forms\\TButterflyGameForm\\ImgButterfly_", n),
                         Numbered("forms\\TButterflyGameForm\\ImgButterflyMask_", n)});
    }
    for (int n = 0; n < 3; ++n) {
        names.push_back({Numbered("forms\\TCakeGameForm\\ImgFire_", n),
                         Numbered("forms\\TCakeGameForm\\ImgFireMask_", n)});
    }
    return names;
}

TEST(Sprites, EachMaskCoversItsOwnFigureAndNothingElse) {
    for (const SpriteName& name : SpriteNames()) {
        const QImage figure = Staged(name.figure);
        const QImage mask = Staged(name.mask);
        ASSERT_EQ(figure.size(), mask.size()) << name.figure;
        long outside = 0, inside = 0, bare = 0;
        for (int y = 0; y < figure.height(); ++y) {
            for (int x = 0; x < figure.width(); ++x) {
                const QRgb m = mask.pixel(x, y) & 0xFFFFFF;
                const bool white = (figure.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
                if (m == 0) {
                    outside += white ? 0 : 1;  // would darken the background around the figure
                } else {
                    ++inside;
                    bare += white ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(outside, 0) << name.figure << " has figure pixels where its mask is black";
        EXPECT_GT(inside, figure.width() * figure.height() / 10) << name.mask << " is nearly empty";
        // White inside the mask shows as a hole: only eye shines may be white.
        EXPECT_LT(bare, inside / 20) << name.mask << " does not fit " << name.figure;
    }
}

// ---------------------------------------------------------------------------

// Where the cake exercise draws its flames (top left corner of the sprite).
const QPoint kCandlePlaces[] = {{464, 30},  {410, 30},  {352, 30},  {519, 158},
                                {464, 176}, {397, 182}, {339, 176}, {286, 149}};

TEST(Cake, EveryFlameStandsOnAWick) {
    const QImage cake = Staged("JPG\\Games\\Cake\\Cake_background.bmp");
    const QImage flame = Staged("forms\\TCakeGameForm\\ImgFire_0.bmp");
    ASSERT_FALSE(cake.isNull());
    ASSERT_FALSE(flame.isNull());
    for (const QPoint& place : kCandlePlaces) {
        // Just below the flame's foot the background shows the dark wick.
        const QPoint wick = place + QPoint(flame.width() / 2, flame.height() + 2);
        const QRgb pixel = cake.pixel(wick);
        EXPECT_LT(qGray(pixel), 90)
            << "no wick under the flame at " << place.x() << "," << place.y();
    }
}

}  // namespace
