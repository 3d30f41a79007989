// F11's files: test.raw (bare little-endian samples) and test.wav beside it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "voice/TestRecording.h"

namespace {

class TestRecordingTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        previous_ = QDir::currentPath();
        // The recording is saved under bare file names, so the current folder decides where it
        // lands. Each test gets an empty folder of its own.
        QDir::setCurrent(folder_.path());
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time it is removed.
    void TearDown() override { QDir::setCurrent(previous_); }

    static QByteArray Read(const char* name) {
        QFile file(QString::fromLatin1(name));
        // A missing file and an empty one both read as an empty array, so tests that must tell
        // them apart ask QFile::exists.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder_;
    QString previous_;
};

// Both limits of the 16-bit range, a negative value, and 0x1234, whose two bytes differ and so
// reveal their order.
const int16_t kSamples[] = {1, -2, 0x1234, -32768, 32767};

TEST_F(TestRecordingTest, WritesBareSamplesAndAWavOfTheSameSamples) {
    const auto outcome = wave::SaveTestRecording(kSamples, 5);
    EXPECT_TRUE(outcome.rawSaved);
    EXPECT_TRUE(outcome.wavSaved);
    // The WAV file is saved without a message of its own; only a failure to write it is reported.
    EXPECT_EQ(outcome.messages, QStringList{QStringLiteral("Файл test.raw сохранён")});

    const QByteArray raw = Read("test.raw");
    // Low byte first: -2 is fe ff, 0x1234 is 34 12 and -32768 is 00 80.
    EXPECT_EQ(raw, QByteArray::fromHex("0100feff34120080ff7f"));
    const QByteArray wav = Read("test.wav");
    ASSERT_EQ(wav.size(), 44 + raw.size());
    EXPECT_TRUE(wav.startsWith("RIFF"));
    EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt "));
    // The sample rate starts at byte 24 of the header, low byte first. Two bytes are enough only
    // while the rate is below 65536.
    const auto rate = static_cast<uint8_t>(wav[24]) | static_cast<uint8_t>(wav[25]) << 8;
    EXPECT_EQ(rate, wave::kTestWavRate);
    EXPECT_EQ(wav.mid(44), raw);
    EXPECT_FALSE(QFile::exists("test.wav.part"));
}

TEST_F(TestRecordingTest, ASecondSaveReplacesTheFirst) {
    wave::SaveTestRecording(kSamples, 5);
    // Shorter than the first on purpose: writing over the old file without cutting it would leave
    // 10 bytes, not 4.
    wave::SaveTestRecording(kSamples, 2);
    EXPECT_EQ(Read("test.raw").size(), 4);
    EXPECT_EQ(Read("test.wav").size(), 48);
}

TEST_F(TestRecordingTest, NothingRecordedWritesNothingAndSaysNothing) {
    const auto outcome = wave::SaveTestRecording(kSamples, 0);
    EXPECT_TRUE(outcome.messages.isEmpty());
    EXPECT_FALSE(QFile::exists("test.raw"));
    EXPECT_FALSE(QFile::exists("test.wav"));
}

TEST_F(TestRecordingTest, AFileThatCannotBeWrittenIsReportedNotClaimed) {
    // A folder where a file should go: neither file can be put in place.
    ASSERT_TRUE(QDir().mkdir("test.raw"));
    ASSERT_TRUE(QDir().mkdir("test.wav"));
    const auto outcome = wave::SaveTestRecording(kSamples, 5);
    EXPECT_FALSE(outcome.rawSaved);
    EXPECT_FALSE(outcome.wavSaved);
    // A failed raw file does not stop the attempt at the WAV file, and each failure has its own
    // message, raw first.
    ASSERT_EQ(outcome.messages.size(), 2);
    EXPECT_TRUE(
        outcome.messages[0].startsWith(QStringLiteral("Не удалось сохранить файл test.raw")));
    EXPECT_TRUE(
        outcome.messages[1].startsWith(QStringLiteral("Не удалось сохранить файл test.wav")));
    EXPECT_FALSE(QFile::exists("test.wav.part"));
}

}  // namespace
