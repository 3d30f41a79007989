/*
 * Formats the date, name, length and size of a kept recording as Russian text. Caption and title
 * both build on RecordingName, which falls back to the exercise when the label is blank.
 */
#include "RecordingTexts.h"

#include <QDate>
#include <QLocale>

namespace report {
namespace {
constexpr int64_t kKilobyte = 1024;
constexpr int64_t kMegabyte = 1024 * kKilobyte;

QString Decimal(double value) { return QLocale(QLocale::Russian).toString(value, 'f', 1); }
}  // namespace

QString DisplayDate(const std::string& isoTime) {
    return QDate::fromString(QString::fromStdString(isoTime.substr(0, 10)), Qt::ISODate)
        .toString(QStringLiteral("dd.MM.yyyy"));
}

QString RecordingName(const KeptRecordingInfo& info) {
    const QString label = QString::fromStdString(info.label).simplified();
    return label.isEmpty() ? QString::fromStdString(info.exercise)
                           : QStringLiteral("«") + label + QStringLiteral("»");
}

// Checks the label itself, because with a blank one RecordingName returns the exercise and it
// would appear twice.
QString RecordingCaption(const KeptRecordingInfo& info) {
    const QString exercise = QString::fromStdString(info.exercise);
    return QString::fromStdString(info.label).simplified().isEmpty()
               ? exercise
               : exercise + QStringLiteral(": ") + RecordingName(info);
}

QString RecordingTitle(const KeptRecordingInfo& info) {
    return DisplayDate(info.lessonTime) + QLatin1Char(' ') + RecordingName(info);
}

QString RecordingLength(const KeptRecordingInfo& info) {
    // An unknown rate gives a length of 0 instead of a division by zero.
    const double seconds =
        info.sampleRate > 0 ? static_cast<double>(info.sampleCount) / info.sampleRate : 0.0;
    return Decimal(seconds) + QStringLiteral(" с");
}

QString StoredSize(int64_t bytes) {
    // Kilobytes are rounded up, so 1 byte shows as 1 КБ and 1025 bytes as 2 КБ.
    if (bytes < kMegabyte)
        return QString::number((bytes + kKilobyte - 1) / kKilobyte) + QStringLiteral(" КБ");
    return Decimal(static_cast<double>(bytes) / kMegabyte) + QStringLiteral(" МБ");
}

}  // namespace report
