// The drawing kit and the generator: sprite pairs that draw correctly with
// SRCPAINT/SRCAND, the exact WAV header, pictures written at their sizes.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>

#include "Generator.h"
#include "StagedFiles.h"
#include "kit/AssetRegistry.h"
#include "kit/Glyph.h"
#include "kit/Icons.h"
#include "kit/Shapes.h"
#include "kit/Sprite.h"
#include "kit/Synth.h"
#include "kit/WavFile.h"

namespace {
namespace fs = std::filesystem;

// Shared sample for the two sprite tests: a disc 20 pixels across in a 40x30 picture. It covers x
// and y from 5 to 25, so (15, 15) is its centre and (35, 15) lies well outside it.
kit::SpritePair Ball() {
    return kit::DrawSprite({40, 30}, [](QPainter& p, const QSize&) {
        kit::DrawEllipse(p, QRectF(5, 5, 20, 20), QColor(200, 40, 40));
    });
}

// The mask is white where the figure is and black elsewhere. Every pixel must be one or the other,
// because a grey edge would mix background and figure bits when the pair is combined.
TEST(DrawSprite, MaskIsBlackAndWhiteAndFigureIsWhiteOutsideIt) {
    const kit::SpritePair sprite = Ball();
    int figurePixels = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Cutting off the alpha byte leaves plain RGB, so white compares as 0xFFFFFF whatever
            // the alpha is.
            const QRgb mask = sprite.mask.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(mask == 0xFFFFFF || mask == 0) << x << "," << y;
            if (mask == 0) {
                ASSERT_EQ(sprite.figure.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
            } else {
                ++figurePixels;
            }
        }
    }
    // The exact area is pi * 10 * 10, about 314 pixels; the lower bound leaves room for how the
    // edge is rounded.
    EXPECT_GT(figurePixels, 250);                         // about a 20 px disc
    EXPECT_EQ(sprite.mask.pixel(35, 15) & 0xFFFFFF, 0u);  // right of the ball
}

// Outside the figure the mask is 0 and the figure is white, so OR and AND both keep the
// background. Inside it the mask is white, so OR gives white and AND then leaves exactly the
// figure's colour.
TEST(DrawSprite, PaintThenAndLeavesTheBackgroundAroundTheFigure) {
    // What the exercises do: background OR mask, then AND figure.
    const kit::SpritePair sprite = Ball();
    const QRgb background = qRgb(30, 160, 220);
    const auto drawn = [&](int x, int y) {
        const QRgb painted = background | sprite.mask.pixel(x, y);
        return (painted & sprite.figure.pixel(x, y)) & 0xFFFFFF;
    };
    EXPECT_EQ(drawn(35, 15), background & 0xFFFFFF);
    EXPECT_EQ(drawn(15, 15), sprite.figure.pixel(15, 15) & 0xFFFFFF);
    // The ball is drawn with red 200, so this catches a figure that came out black, which the
    // comparison above would accept.
    EXPECT_GT(qRed(drawn(15, 15)), 150);
}

// Averages qGray over all pixels. The image must not be empty, since the sum is divided by the
// pixel count.
double MeanBrightness(const QImage& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            sum += qGray(image.pixel(x, y));
        }
    }
    return sum / (image.width() * image.height());
}

TEST(DrawGlyph, TheDownFaceIsDarkerAndItsIconMoved) {
    const QImage up = kit::DrawGlyph({32, 32}, false, kit::icons::Question);
    const QImage down = kit::DrawGlyph({32, 32}, true, kit::icons::Question);
    // The margin of 10 grey levels means that moving the icon alone, with the face left unchanged,
    // is not meant to pass.
    EXPECT_LT(MeanBrightness(down), MeanBrightness(up) - 10.0);
    // The icon sits one pixel lower and to the right: the blue disc's leftmost column moves.
    const auto firstBlueColumn = [](const QImage& image) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, 16);
            if (qBlue(pixel) > qRed(pixel) + 60) {
                return x;
            }
        }
        return -1;
    };
    EXPECT_EQ(firstBlueColumn(down), firstBlueColumn(up) + 1);
}

TEST(EncodeWav, WritesTheCanonicalHeader) {
    // The negative sample checks two's complement and 0x1234 the byte order: they must appear as
    // FE FF and 34 12 at the end of the data.
    const std::vector<std::uint8_t> bytes = kit::EncodeWav({1, -2, 0x1234}, 22050);
    const std::vector<std::uint8_t> expected = {
        'R',  'I',  'F', 'F', 42,   0,    0, 0, 'W', 'A', 'V',  'E',  // 36 + 6 data bytes
        'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,    0,    // PCM, mono
        0x22, 0x56, 0,   0,   0x44, 0xAC, 0, 0, 2,   0,   16,   0,    // 22050 Hz, 44100 B/s
        'd',  'a',  't', 'a', 6,    0,    0, 0, 1,   0,   0xFE, 0xFF, 0x34, 0x12};
    EXPECT_EQ(bytes, expected);
}

TEST(Synth, TonesHaveTheirLengthAndStartSilently) {
    const kit::Signal tone = kit::Tone(440.0, 0.5, {1.0f}, 0.01, 0.05, 8000);
    // Half a second at 8000 samples per second is 4000 samples.
    ASSERT_EQ(tone.size(), 4000u);
    EXPECT_NEAR(tone.front(), 0.0f, 1e-6);
    // The last sample only has to be close to zero, while the first must be zero to within 1e-6.
    EXPECT_LT(std::abs(tone.back()), 0.01f);
    EXPECT_NEAR(kit::NoteFrequency(69), 440.0, 1e-9);
    // Note 48 is 21 semitones below note 69: 440 * 2^(-21/12) is about 130.81 Hz.
    EXPECT_NEAR(kit::NoteFrequency(48), 130.81, 0.01);
}

// Full scale is 32767 on both sides, so -1.5 gives -32767 and not -32768. The value 0.5 scales to
// 16383.5 and is expected rounded up to 16384.
TEST(Synth, PcmIsClampedNotWrapped) {
    EXPECT_EQ(kit::ToPcm({1.5f, -1.5f, 0.5f}), (std::vector<std::int16_t>{32767, -32767, 16384}));
}

class GeneratorTest : public ::testing::Test {
protected:
    // The seed and the test name form the folder name, so tests of this fixture do not share one.
    // Leftovers of an interrupted run are removed first. The folder itself is not created here;
    // writing the files has to do that.
    void SetUp() override {
        dir_ =
            fs::temp_directory_path() /
            ("orvena_assets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(GeneratorTest, WritesPicturesAs24BitBitmapsUnderTheirFolders) {
    kit::AssetRegistry registry;
    // The size is odd on purpose: 37 pixels of 3 bytes make 111 bytes, and a BMP row is padded to
    // a multiple of four, here 112.
    registry.AddPicture("JPG\\Games\\Test\\Test_background.bmp", {37, 21},
                        [](QPainter& p, const QSize&) { p.fillRect(0, 0, 10, 10, Qt::red); });
    registry.AddSound("SOUNDS\\Test.wav", [] { return kit::Tone(440, 0.1); });
    registry.AddText("help\\Test Book\\page.html", [] { return std::string("<p>т</p>"); });
    const auto problems = kit::Generator({dir_, dir_ / "preview", {}}).Run(registry.Assets());
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    ASSERT_TRUE(problems.empty()) << problems.front();

    const auto bmp = manifest::ReadBmpInfo(dir_ / "JPG/Games/Test/Test_background.bmp");
    ASSERT_TRUE(bmp.has_value());
    EXPECT_EQ(bmp->width, 37);  // an odd width needs row padding
    EXPECT_EQ(bmp->height, 21);
    EXPECT_EQ(bmp->bitsPerPixel, 24);
    const QImage back(
        QString::fromStdString((dir_ / "JPG/Games/Test/Test_background.bmp").string()));
    // One point inside the red 10x10 square and one outside it: what the painter leaves untouched
    // must come out white.
    EXPECT_EQ(back.pixel(2, 2) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(back.pixel(30, 15) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_TRUE(fs::exists(dir_ / "preview/JPG/Games/Test/Test_background.png"));

    const auto wav = manifest::ReadCanonicalWav(dir_ / "SOUNDS/Test.wav");
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(wav->sampleRate, kit::kSoundRate);
    // A tenth of a second of samples at two bytes each.
    EXPECT_EQ(wav->dataBytes, static_cast<std::uint32_t>(kit::kSoundRate / 10 * 2));
    EXPECT_TRUE(fs::exists(dir_ / "help/Test Book/page.html"));
}

TEST_F(GeneratorTest, RefusesAPictureDrawnAtAnotherSize) {
    kit::AssetRegistry registry;
    // The registered size is 32x32 but the image is 30 wide. The problem must name the size
    // actually drawn, and no file may be left behind.
    registry.AddImage("jpg\\buttons\\Wrong.bmp", {32, 32}, [] {
        QImage image(30, 32, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    });
    const auto problems = kit::Generator({dir_, {}, {}}).Run(registry.Assets());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("30x32"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "jpg/buttons/Wrong.bmp"));
}

TEST(AssetRegistry, ReportsAPathRegisteredTwice) {
    kit::AssetRegistry registry;
    registry.SetFamily("first");
    registry.AddText("help\\a.html", [] { return std::string(); });
    registry.SetFamily("second");
    registry.AddText("help\\a.html", [] { return std::string(); });
    // The size is asserted before element 0 is read. The message has to name both families so that
    // either registration can be found, and only one asset remains for the path.
    ASSERT_EQ(registry.Errors().size(), 1u);
    EXPECT_NE(registry.Errors()[0].find("first"), std::string::npos);
    EXPECT_NE(registry.Errors()[0].find("second"), std::string::npos);
    EXPECT_EQ(registry.Assets().size(), 1u);
}

// Covers names with backslashes, names that already use forward slashes, and a name without a
// folder, which lands directly under the root.
TEST(GeneratorPaths, TurnWindowsSeparatorsIntoFolders) {
    EXPECT_EQ(kit::Generator::FilePath("/s", "jpg\\buttons\\ExitUp.bmp"),
              fs::path("/s/jpg/buttons/ExitUp.bmp"));
    EXPECT_EQ(kit::Generator::FilePath("/s", "forms/TForm1/IScrollTop.bmp"),
              fs::path("/s/forms/TForm1/IScrollTop.bmp"));
    EXPECT_EQ(kit::Generator::FilePath("/s", "Orvena-7 v1.4.chm"),
              fs::path("/s/Orvena-7 v1.4.chm"));
}

}  // namespace
