#include "ArchiveLocation.h"

#include <QFileInfo>
#include <QString>

#include "ArchiveKeyring.h"

namespace report {

std::unique_ptr<ArchiveSql> ConnectToServer(const ArchiveServer& server, int connectTimeoutS) {
    return std::make_unique<PostgresArchiveSql>(server, KeyringPassword(server), connectTimeoutS);
}

std::optional<LessonArchive> OpenChosenArchive(const ArchiveSettings& settings,
                                               const std::string& localPath, ArchiveUse use,
                                               int busyTimeoutMs) {
    if (settings.onServer) return LessonArchive(ConnectToServer(settings.server));
    if (!QFileInfo::exists(QString::fromStdString(localPath))) return std::nullopt;
    if (use == ArchiveUse::Reading) return LessonArchive::OpenForReading(localPath, busyTimeoutMs);
    return LessonArchive(localPath, busyTimeoutMs);
}

std::string ArchivePlace(const ArchiveSettings& settings, const std::string& localPath) {
    if (settings.onServer) return "сервера центра " + ServerName(settings.server);
    return localPath;
}

}  // namespace report
