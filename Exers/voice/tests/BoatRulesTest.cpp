/*
 * Checks the rules that turn pitch and loudness into the boat's position and an attempt's outcome,
 * and the statistics that count those outcomes. Pitch goes through BoatPlaceOfPitch to an offset
 * from the middle of the channel, and HearPitch stores that offset in a BoatVoice. HearLoudness
 * works on the same kind of state: the first loud value marks the onset, and a long enough break
 * after it fails the attempt. The statistics tests feed BoatStatistics by hand, so they depend on
 * neither path.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include "voice/BoatRules.h"
#include "voice/BoatStatistics.h"

namespace {

using voice::BoatPlaceOfPitch;

TEST(BoatRulesTest, PitchPlacesTheBoatInTheChannel) {
    // The deviation counts semitones to each side: three below 262 Hz gives 220 and three above
    // gives 311.
    const ControlTone c4 = TControlSoundForm::ToneOf(7, 3);  // 262 Hz, 220 ... 311
    const ControlTone c4Exact = TControlSoundForm::ToneOf(7, 0);
    struct Case {
        ControlTone tone;
        int pitch;
        double scaleY;
        int offset;
        bool offBand;
    };
    // Inside the band the offset is 210 * (pitch - lower edge) div band width - 105, so the
    // channel runs from -105 to 105. Outside it the boat goes to the edge plus a push of 30, and
    // only the push is scaled: at 1.28 it is 38, which gives 105 + 38 = 143.
    const Case cases[] = {
        {c4, 220, 1.0, -105, false},  // exactly at the lower edge: still in
        {c4, 311, 1.0, 105, false},   // exactly at the upper edge
        {c4, 219, 1.0, -135, true},   // one hertz outside: onto the lower bank
        {c4, 312, 1.0, 135, true},
        {c4, 312, 1.28, 143, true},  // the push is 30 design pixels
        {c4, 262, 1.0, -9, false},   // the note: (210 * 42) div 91 - 105
        {c4Exact, 262, 1.0, 0, false},
        {c4Exact, 263, 1.0, 30, true},  // deviation 0: every other pitch is off the band
        {c4Exact, 261, 1.0, -30, true},
    };
    for (const Case& c : cases) {
        const auto place = BoatPlaceOfPitch(c.pitch, c.tone, c.scaleY);
        // Stops the test before the lines below read an empty optional.
        ASSERT_TRUE(place.has_value()) << c.pitch;
        EXPECT_EQ(place->offset, c.offset) << c.pitch << " Hz, deviation " << c.tone.deviation;
        EXPECT_EQ(place->offBand, c.offBand) << c.pitch;
    }
    EXPECT_FALSE(BoatPlaceOfPitch(0, c4, 1.0).has_value()) << "no pitch found moves nothing";
}

// With a pause of 4 the attempt ends at 50 ms and with 20 at 210 ms, ten milliseconds per unit
// plus ten more. A pause of 0 has no such margin and ends at 0 ms.
TEST(BoatRulesTest, ABreakEndsTheAttemptAfterThePause) {
    const struct {
        int pause;
        uint32_t breakMs;
        bool ends;
    } cases[] = {{0, 0, true},     {4, 0, false},   {4, 49, false}, {4, 50, true},
                 {20, 209, false}, {20, 210, true}, {2, 55, true}};
    for (const auto& c : cases)
        EXPECT_EQ(voice::BreakEndsAttempt(c.pause, c.breakMs), c.ends)
            << c.pause << " " << c.breakMs;
}

// The expected text is written with a decimal comma, but the report follows the system locale.
// Every comma is replaced, so the text may hold commas only as decimal separators.
QString Tones(const char* text) {
    return QString::fromUtf8(text).replace(',', QLocale::system().decimalPoint());
}

TEST(BoatStatisticsTest, OneBlockPerNoteWithItsSettingsInFirstUseOrder) {
    // The second argument is the deviation in semitones, printed in whole tones (3 gives 1,5). The
    // third is an index: 0 is printed as threshold 10 and 1 as 20.
    BoatStatistics stats;
    EXPECT_TRUE(stats.Empty());
    stats.Count(262, 3, 0, 0, true);
    stats.Count(262, 3, 1, 0, false);  // a second threshold: a second "Порог" line
    stats.Count(262, 3, 0, 0, true);
    stats.Count(262, 3, 0, 4, false);
    stats.Count(294, 0, 0, 0, true);
    EXPECT_EQ(
        stats.Text(),
        Tones("Контрольный звук: 262\r\n"
              "  Отклонение по высоте: 1,5\r\n"
              "    Порог: 10\r\n"
              "      Пауза: 0\r\n        Удачных попыток: 2\r\n        Неудачных попыток: 0\r\n"
              "      Пауза: 4\r\n        Удачных попыток: 0\r\n        Неудачных попыток: 1\r\n"
              "    Порог: 20\r\n"
              "      Пауза: 0\r\n        Удачных попыток: 0\r\n        Неудачных попыток: 1\r\n"
              "Контрольный звук: 294\r\n"
              "  Отклонение по высоте: 0\r\n"
              "    Порог: 10\r\n"
              "      Пауза: 0\r\n        Удачных попыток: 1\r\n        Неудачных попыток: 0"));
    // Per threshold, the attempts of every tone and pause together.
    const QJsonObject values =
        QJsonDocument::fromJson(QByteArray::fromStdString(stats.Values(10))).object();
    const QJsonArray thresholds = values["thresholds"].toArray();
    ASSERT_EQ(thresholds.size(), 2);
    // The three good attempts are two at 262 Hz and one at 294 Hz; the bad one is that with pause
    // 4.
    EXPECT_EQ(thresholds[0].toObject(), (QJsonObject{{"threshold", 10}, {"good", 3}, {"bad", 1}}));
    EXPECT_EQ(thresholds[1].toObject(), (QJsonObject{{"threshold", 20}, {"good", 0}, {"bad", 1}}));
    EXPECT_EQ(values["controlSounds"].toArray().size(), 2);
    EXPECT_EQ(values["kind"].toInt(), 10);
    stats.Clear();
    EXPECT_TRUE(stats.Empty());
    EXPECT_EQ(stats.Text(), QString());
    EXPECT_EQ(stats.Values(10), R"({"controlSounds":[],"kind":10,"thresholds":[]})");
}

TEST(BoatRulesTest, TheVoiceStartsOnceAndABreakLongerThanThePauseSpoilsTheAttempt) {
    // Loudness values (dB) every 10 ms against the limit -50; v voiced, q quiet.
    struct Case {
        int pause;
        const char* heard;
        bool failed;
    } cases[] = {
        {0, "vvv", false}, {0, "vq", true},    {0, "q", false},  // before the onset: waiting
        {2, "vqq", false}, {2, "vqqqq", true}, {2, "vqqvqqv", false},
    };
    // Two quiet runs of two values do not add up in "vqqvqqv", because the voice between them ends
    // the first break.
    for (const Case& c : cases) {
        const voice::BoatSetup setup{
            .attempt = 1, .running = true, .voiceLimit = -50, .pause = c.pause, .tone = {}};
        voice::BoatVoice voice{.attempt = 1};
        int onsets = 0;
        uint32_t now = 1000;
        // The clock moves 10 ms per letter, so a first 'v' is heard at exactly 1000.
        for (const char* h = c.heard; *h; ++h, now += 10)
            onsets += voice::HearLoudness(voice, setup, *h == 'v' ? -30 : -60, now) ? 1 : 0;
        EXPECT_EQ(voice.failed, c.failed) << c.pause << " " << c.heard;
        EXPECT_EQ(onsets, c.heard[0] == 'v' ? 1 : 0) << c.heard;
        if (c.heard[0] == 'v') {
            EXPECT_EQ(voice.voiceStart, 1000u) << c.heard;
        }
    }
}

// The offset follows each pitch found, while offTune stays set once a pitch has left the band.
TEST(BoatRulesTest, OnceOffTheBandTheAttemptStaysOffTune) {
    const voice::BoatSetup setup{.tone = TControlSoundForm::ToneOf(7, 3)};  // 220 ... 311 Hz
    voice::BoatVoice voice;
    voice::HearPitch(voice, setup, 400, 1.0);
    EXPECT_TRUE(voice.offTune);
    voice::HearPitch(voice, setup, 262, 1.0);
    EXPECT_EQ(voice.boatOffset, -9) << "back in the channel";
    EXPECT_TRUE(voice.offTune);
    voice::HearPitch(voice, setup, 0, 1.0);
    EXPECT_EQ(voice.boatOffset, -9) << "no pitch found: the boat stays";
}

}  // namespace
