/*
 * Stores one block of samples twice, as bare bytes and then as WAV, and collects the messages for
 * the user. The two writes are independent, so a failed raw file does not keep the WAV from being
 * tried. QSaveFile handles the temporary file of the first; the second does it by hand with a
 * ".part" file and a rename.
 */
#include "TestRecording.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <vector>

#include "platform/audio/WavWriter.h"
#include "platform/system/Paths.h"

namespace wave {
namespace {

QString Failed(const char* name) {
    return QStringLiteral(
               "Не удалось сохранить файл %1. Проверьте, что в папке программы "
               "можно создавать файлы и на диске есть место.")
        .arg(QLatin1String(name));
}

bool WriteRaw(const QString& path, const int16_t* samples, int32_t count) {
    std::vector<char> bytes(static_cast<size_t>(count) * 2);
    for (int32_t i = 0; i < count; ++i) {
        // The unsigned copy makes the shift bring in zeros, and splitting by hand fixes the byte
        // order whatever the machine: -2 is 0xFFFE and is stored as FE, FF.
        const auto v = static_cast<uint16_t>(samples[i]);
        bytes[2 * static_cast<size_t>(i)] = static_cast<char>(v & 0xFF);
        bytes[2 * static_cast<size_t>(i) + 1] = static_cast<char>(v >> 8);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool WriteWav(const QString& path, const int16_t* samples, int32_t count) {
    const QString part = path + QStringLiteral(".part");
    bool ok = false;
    {
        // The inner block destroys the writer before its file is renamed or removed.
        audio::WavWriter writer;
        ok = writer.Open(part.toStdString(), kTestWavRate, 1) &&
             writer.Append(samples, static_cast<size_t>(count));
    }
    // rename replaces an earlier file in one step.
    ok = ok && std::rename(part.toLocal8Bit().constData(), path.toLocal8Bit().constData()) == 0;
    if (!ok) QFile::remove(part);
    return ok;
}

}  // namespace

SaveOutcome SaveTestRecording(const int16_t* samples, int32_t count) {
    SaveOutcome outcome;
    // Null or empty input touches no file and returns both flags false with no message.
    if (!samples || count <= 0) return outcome;
    const QString raw = QString::fromStdString(platform::ResolvePath("test.raw"));
    const QString wav = QString::fromStdString(platform::ResolvePath("test.wav"));
    outcome.rawSaved = WriteRaw(raw, samples, count);
    outcome.messages << (outcome.rawSaved ? QStringLiteral("Файл test.raw сохранён")
                                          : Failed("test.raw"));
    outcome.wavSaved = WriteWav(wav, samples, count);
    // A saved WAV shows only in wavSaved; the messages mention it just when it fails.
    if (!outcome.wavSaved) outcome.messages << Failed("test.wav");
    return outcome;
}

}  // namespace wave
