/*
 * Checks how a unit selection is read from text, written back and kept in unit.conf. The parse,
 * format and message tests work on strings alone. The tests on the UnitSelectionResolve fixture
 * use a temporary folder: WriteConf or a store call sets the file's state, then
 * ResolveUnitSelection, StoredMicGain or ReadConf shows what came of it. ORVENA_UNIT overrides the
 * file, so the fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "UnitSelection.h"

namespace {

using usblink::ParseUnitSelection;
using usblink::UnitScheme;
using usblink::UnitSelection;

struct ParseCase {
    const char* text;
    std::optional<UnitSelection> expected;
};

TEST(UnitSelectionParse, KnownValuesAndTheirArguments) {
    // The scheme word is case-sensitive, the dB unit is not. Outer whitespace is dropped, and a
    // decimal comma counts as a point, so +6,5 DB is 6.5. serial and wav need an argument after
    // the colon, auto refuses one, and mic works with or without.
    const ParseCase cases[] = {
        {"auto", UnitSelection{UnitScheme::Auto, ""}},
        {"  serial:/dev/ttyUSB0 \n", UnitSelection{UnitScheme::Serial, "/dev/ttyUSB0"}},
        {"sim:/dev/pts/7", UnitSelection{UnitScheme::Sim, "/dev/pts/7"}},
        {"mic", UnitSelection{UnitScheme::Mic, ""}},
        {"mic:USB Headset", UnitSelection{UnitScheme::Mic, "USB Headset"}},
        {"wav:voice a.wav", UnitSelection{UnitScheme::Wav, "voice a.wav"}},
        {"wav-once:/tmp/x.wav", UnitSelection{UnitScheme::WavOnce, "/tmp/x.wav"}},
        {"tone:300", UnitSelection{UnitScheme::Tone, "300"}},
        {"script:silence 0.5 s; tone 300 Hz -10 dB 1 s",
         UnitSelection{UnitScheme::Script, "silence 0.5 s; tone 300 Hz -10 dB 1 s"}},
        {"serial:", std::nullopt},
        {"wav:", std::nullopt},
        {"auto:/dev/ttyUSB0", std::nullopt},
        {"Serial:/dev/ttyUSB0", std::nullopt},
        {"", std::nullopt},
        {"usb", std::nullopt},
        {"mic:USB Headset gain 12 dB", UnitSelection{UnitScheme::Mic, "USB Headset", 12.0}},
        {"mic gain -3.5 dB", UnitSelection{UnitScheme::Mic, "", -3.5}},
        {"mic:Built-in gain +6,5 DB", UnitSelection{UnitScheme::Mic, "Built-in", 6.5}},
        {"mic:X gain 40 dB", UnitSelection{UnitScheme::Mic, "X", 40.0}},
        // Without all three gain words the text stays the device's name.
        {"mic:Studio gain", UnitSelection{UnitScheme::Mic, "Studio gain"}},
        {"mic:Studio 12 dB", UnitSelection{UnitScheme::Mic, "Studio 12 dB"}},
        // Only a microphone has a gain of ours; a tone keeps its own words.
        {"tone:300 gain 6 dB", UnitSelection{UnitScheme::Tone, "300 gain 6 dB"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseUnitSelection(c.text), c.expected) << c.text;
        if (c.expected) {
            // The formatted text need not equal the input, since spaces and spellings like +6,5 DB
            // are not kept; it only has to parse to the same selection.
            EXPECT_EQ(ParseUnitSelection(FormatUnitSelection(*c.expected)), c.expected) << c.text;
        }
    }
}

// A refused gain leaves the microphone usable without one, and says why.
TEST(UnitSelectionParse, AGainOutOfRangeOrNotANumberIsRefusedWithAMessage) {
    // 41 dB is just past the 40 dB that the test above accepts. Words, trailing letters, nan and
    // inf count as no number, not as out of range.
    const struct {
        const char* text;
        const char* problemHolds;
    } cases[] = {
        {"mic:USB gain 41 dB", "вне допустимого диапазона"},
        {"mic gain -20.5 dB", "вне допустимого диапазона"},
        {"mic:USB gain loud dB", "не число"},
        {"mic:USB gain 12x dB", "не число"},
        {"mic:USB gain nan dB", "не число"},
        {"mic:USB gain inf dB", "не число"},
    };
    for (const auto& c : cases) {
        std::string problem;
        const auto selection = ParseUnitSelection(c.text, &problem);
        // ASSERT, because the lines below dereference the selection.
        ASSERT_TRUE(selection) << c.text;
        EXPECT_EQ(selection->scheme, UnitScheme::Mic) << c.text;
        EXPECT_EQ(selection->gainDb, std::nullopt) << c.text;
        EXPECT_NE(problem.find(c.problemHolds), std::string::npos) << c.text << ": " << problem;
    }
}

// Any name reads back as written; plain names stay plain, so older lines
// and the ones written now look alike.
TEST(UnitSelectionFormat, EveryMicrophoneNameRoundTripsAndOnlyAwkwardOnesAreQuoted) {
    // A name is quoted when it would read back differently. "X gain 1 dB" alone would lose its
    // last three words to the gain. With a real gain written after it, "X gain 1 dB gain %" can
    // stay plain, as only the last three words are taken. Outer spaces would be trimmed and a
    // newline would split the line in unit.conf. A quote at the start matters only if the text
    // also ends with one.
    const struct {
        std::string name;
        std::optional<double> gain;
        const char* written;
    } cases[] = {
        {"USB Headset", 12.0, "mic:USB Headset gain 12 dB"},
        {"alsa_input.usb-Logitech-00.mono-fallback", std::nullopt,
         "mic:alsa_input.usb-Logitech-00.mono-fallback"},
        {"X gain 1 dB", std::nullopt, "mic:\"X gain 1 dB\""},
        {"X gain 1 dB gain %", 1.0, "mic:X gain 1 dB gain % gain 1 dB"},
        {" padded ", 3.0, "mic:\" padded \" gain 3 dB"},
        {"\"quoted\" \\ back", std::nullopt, "mic:\"quoted\" \\ back"},
        {"\"quoted\"", std::nullopt, "mic:\"\\\"quoted\\\"\""},
        {"two\nlines", -2.5, "mic:\"two\\x0alines\" gain -2.5 dB"},
    };
    for (const auto& c : cases) {
        const UnitSelection microphone{UnitScheme::Mic, c.name, c.gain};
        EXPECT_EQ(usblink::FormatUnitSelection(microphone), c.written) << c.name;
        EXPECT_EQ(ParseUnitSelection(c.written), microphone) << c.written;
    }
    // An unclosed or unknown escape is an old plain name.
    EXPECT_EQ(ParseUnitSelection("mic:\"half"), (UnitSelection{UnitScheme::Mic, "\"half"}));
    // \q is no known escape, so the whole text stays the name, with its quotes and backslash.
    EXPECT_EQ(ParseUnitSelection("mic:\"a\\qb\""), (UnitSelection{UnitScheme::Mic, "\"a\\qb\""}));
}

TEST(UnitSelectionMessage, AHugeValueIsCutToAReadablePieceWithItsLength) {
    const std::string huge = std::string(200 * 1024, 'x');
    // 200 * 1024 = 204800, the full length, is reported after the piece that is kept.
    EXPECT_EQ(usblink::AbridgedForMessage(huge),
              std::string(usblink::kMessageTextLimit, 'x') + "… (всего 204800 знаков)");
    // Cut between whole characters; line breaks do not break the message.
    std::string russian;
    for (int i = 0; i < 100; ++i) russian += "я";
    const std::string cut = usblink::AbridgedForMessage(russian);
    // The limit counts characters, not bytes: я takes two bytes in UTF-8, so the piece kept is
    // twice the limit in bytes. The ellipsis, three bytes long, must follow directly.
    EXPECT_EQ(cut.substr(0, usblink::kMessageTextLimit * 2),
              russian.substr(0, usblink::kMessageTextLimit * 2));
    EXPECT_EQ(cut.substr(usblink::kMessageTextLimit * 2, 3), "…");
    EXPECT_EQ(usblink::AbridgedForMessage("a\nb"), "a b");
    std::string problem;
    // The selection survives the refused gain, and the huge value reaches the message only in its
    // cut form.
    EXPECT_TRUE(ParseUnitSelection("mic gain " + huge + " dB", &problem));
    EXPECT_LT(problem.size(), 400u);
    EXPECT_NE(problem.find("не число"), std::string::npos);
}

class UnitSelectionResolve : public ::testing::Test {
protected:
    void SetUp() override {
        // The variable may be inherited from the shell that runs the tests and would then win over
        // the file.
        unsetenv("ORVENA_UNIT");
        folder_ =
            std::filesystem::temp_directory_path() / ("unitsel-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        unsetenv("ORVENA_UNIT");
        std::filesystem::remove_all(folder_);
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is written before the next call reads it.
    void WriteConf(const std::string& text) { std::ofstream(folder_ / "unit.conf") << text; }
    // A file that does not exist reads as an empty string.
    std::string ReadConf() const {
        std::ifstream file(folder_ / "unit.conf");
        return {std::istreambuf_iterator<char>(file), {}};
    }
    void Store(const UnitSelection& microphone) {
        std::string error;
        ASSERT_TRUE(usblink::StoreMicSelection(folder_, microphone, &error)) << error;
    }

    std::filesystem::path folder_;
};

TEST_F(UnitSelectionResolve, EnvironmentComesFirstThenUnitConfThenAuto) {
    auto resolved = usblink::ResolveUnitSelection(folder_);
    EXPECT_EQ(resolved.source, "auto");
    EXPECT_EQ(resolved.selection, UnitSelection{});

    // The first line that is neither blank nor a comment is the selection, so the mic line below
    // it does not count here.
    WriteConf("# the therapist's headset\n\n  wav:/srv/a.wav\nmic\n");
    resolved = usblink::ResolveUnitSelection(folder_);
    EXPECT_EQ(resolved.source, "unit.conf");
    EXPECT_EQ(resolved.selection, (UnitSelection{UnitScheme::Wav, "/srv/a.wav"}));

    // unit.conf still holds the wav line, so this shows that the variable wins over a valid file.
    setenv("ORVENA_UNIT", "tone:220", 1);
    resolved = usblink::ResolveUnitSelection(folder_);
    EXPECT_EQ(resolved.source, "ORVENA_UNIT");
    EXPECT_EQ(resolved.selection, (UnitSelection{UnitScheme::Tone, "220"}));
}

TEST_F(UnitSelectionResolve, AnUnknownValueIsKeptForTheMessage) {
    // The selection is empty instead of falling back to auto, and the text is kept so that a
    // message can quote it.
    WriteConf("usb0\n");
    const auto resolved = usblink::ResolveUnitSelection(folder_);
    EXPECT_FALSE(resolved.selection.has_value());
    EXPECT_EQ(resolved.text, "usb0");
}

}  // namespace

namespace {

// What the signal check writes: the chosen microphone becomes the selection,
// every microphone keeps its gain, the teacher's comments stay.
TEST_F(UnitSelectionResolve, StoringAMicrophoneKeepsCommentsAndEveryDevicesGain) {
    // The wav line is the selection here, and storing a microphone replaces it, while the comment
    // above it stays.
    WriteConf("# the therapist's notes\nwav:/srv/a.wav\n");
    Store({UnitScheme::Mic, "USB Headset", 12.0});
    EXPECT_EQ(ReadConf(), "# the therapist's notes\nmic:USB Headset gain 12 dB\n");

    // The new choice goes first, since the first line is the selection. The headset's line moves
    // below it and from then on only remembers that device's gain.
    Store({UnitScheme::Mic, ""});
    EXPECT_EQ(ReadConf(), "# the therapist's notes\nmic\nmic:USB Headset gain 12 dB\n");
    EXPECT_EQ(usblink::StoredMicGain(folder_, ""), std::nullopt);

    Store({UnitScheme::Mic, "", -4.5});
    // Chosen again, the headset finds its own gain.
    Store({UnitScheme::Mic, "USB Headset"});
    // The headset was stored without a gain, so the 12 dB come from its older line, which moves to
    // the top and is not doubled.
    EXPECT_EQ(ReadConf(),
              "# the therapist's notes\nmic:USB Headset gain 12 dB\nmic gain -4.5 dB\n");
    EXPECT_EQ(usblink::StoredMicGain(folder_, ""), -4.5);

    // A restart reads the selection with its gain.
    EXPECT_EQ(usblink::ResolveUnitSelection(folder_).selection,
              (UnitSelection{UnitScheme::Mic, "USB Headset", 12.0}));
}

TEST_F(UnitSelectionResolve, AMicrophoneIsStoredInAFolderWithoutUnitConf) {
    Store({UnitScheme::Mic, "Built-in", 3.0});
    EXPECT_EQ(ReadConf(), "mic:Built-in gain 3 dB\n");
    std::string error;
    // The missing folder is not created: the call fails and says why.
    EXPECT_FALSE(usblink::StoreMicSelection((folder_ / "gone").string(),
                                            {UnitScheme::Mic, "Built-in"}, &error));
    EXPECT_NE(error.find("Не удалось записать файл"), std::string::npos);
}

// A calibrated gain changes no unit choice: with "auto" a serial unit
// attached later still wins; a chosen microphone's line takes the gain.
TEST_F(UnitSelectionResolve, StoringAGainKeepsTheSelection) {
    // An empty file gets an explicit auto line first, because a mic line standing alone would
    // become the selection. The empty device is the plain mic line. A line that already names the
    // device is changed in place; otherwise a new one is added after the selection.
    const struct {
        const char* before;
        const char* device;
        double gain;
        const char* after;
    } cases[] = {
        {"", "", 14.5, "auto\nmic gain 14.5 dB\n"},
        {"# notes\n", "", 3, "# notes\nauto\nmic gain 3 dB\n"},
        {"auto\nmic gain 3 dB\n", "", -2, "auto\nmic gain -2 dB\n"},
        {"mic:USB\n", "USB", 6, "mic:USB gain 6 dB\n"},
        {"mic:USB gain 1 dB\nmic gain 3 dB\n", "", 9, "mic:USB gain 1 dB\nmic gain 9 dB\n"},
        {"serial:/dev/ttyUSB0\n", "", 12, "serial:/dev/ttyUSB0\nmic gain 12 dB\n"},
    };
    for (const auto& c : cases) {
        WriteConf(c.before);
        std::string error;
        ASSERT_TRUE(usblink::StoreMicGain(folder_, c.device, c.gain, &error)) << error;
        EXPECT_EQ(ReadConf(), c.after) << c.before;
        // Exact comparison of doubles holds because these gains have short decimal forms that read
        // back to the same value.
        EXPECT_EQ(usblink::StoredMicGain(folder_, c.device), c.gain) << c.before;
    }
}

TEST_F(UnitSelectionResolve, ARefusedGainIsKeptForTheMessage) {
    WriteConf("mic:USB gain 99 dB\n");
    const auto resolved = usblink::ResolveUnitSelection(folder_);
    // 99 dB is above the 40 dB limit, so the microphone is selected without a gain and the refused
    // number has to appear in the problem text.
    EXPECT_EQ(resolved.selection, (UnitSelection{UnitScheme::Mic, "USB"}));
    EXPECT_NE(resolved.problem.find("99"), std::string::npos);
}

}  // namespace
