/*
 * Chooses between the local file and the server, and holds at most one server connection opened in
 * advance. KeepConnection fills that slot from whatever thread opened it, and the next
 * ConnectToServer for an equal server empties it, so a connection has one owner at a time. A mutex
 * guards the slot.
 */
#include "ArchiveLocation.h"

#include <QFileInfo>
#include <QString>
#include <mutex>

#include "ArchiveKeyring.h"

namespace report {
namespace {

struct Ahead {
    std::mutex mutex;
    ArchiveServer server;
    std::unique_ptr<ArchiveSql> sql;
};

Ahead& OpenedAhead() {
    static Ahead ahead;
    return ahead;
}

std::unique_ptr<ArchiveSql> TakeOpenedAhead(const ArchiveServer& server) {
    Ahead& ahead = OpenedAhead();
    std::unique_ptr<ArchiveSql> sql;
    {
        const std::lock_guard lock(ahead.mutex);
        // Another server's connection stays in the slot; the caller opens its own.
        if (!ahead.sql || !(ahead.server == server)) return nullptr;
        sql = std::move(ahead.sql);
    }
    try {
        // Asked after the lock is released, so a slow server does not block other threads at the
        // slot. On failure the dead connection is dropped and ConnectToServer opens a new one.
        sql->Execute("SELECT 1", {});  // the server may have restarted since
        return sql;
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

std::unique_ptr<ArchiveSql> ConnectToServer(const ArchiveServer& server, int connectTimeoutS) {
    if (std::unique_ptr<ArchiveSql> sql = TakeOpenedAhead(server)) return sql;
    return std::make_unique<PostgresArchiveSql>(server, KeyringPassword(server), connectTimeoutS);
}

void KeepConnection(const ArchiveServer& server, std::unique_ptr<ArchiveSql> sql) {
    Ahead& ahead = OpenedAhead();
    const std::lock_guard lock(ahead.mutex);
    // Set under one lock with the connection, so the pair always match. An earlier kept connection
    // is closed here.
    ahead.server = server;
    ahead.sql = std::move(sql);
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
    if (settings.onServer) return "сервера центра";  // the failure's text names it
    return localPath;
}

}  // namespace report
