#pragma once
// The archive the settings choose: the local file or the centre's server.
#include <memory>
#include <optional>
#include <string>

#include "ArchiveSettings.h"
#include "LessonArchive.h"
#include "PostgresArchiveSql.h"

namespace report {

// The password from the desktop's keyring when it holds one, else ~/.pgpass.
// Takes the connection opened ahead for this server when it still answers.
std::unique_ptr<ArchiveSql> ConnectToServer(
    const ArchiveServer& server, int connectTimeoutS = PostgresArchiveSql::kConnectTimeoutS);

// Keeps a connection (its schema up to date) for the next ConnectToServer:
// a new one costs tens of milliseconds of login and start on the server.
// Any thread.
void KeepConnection(const ArchiveServer& server, std::unique_ptr<ArchiveSql> sql);

enum class ArchiveUse { Reading, Writing };

// The server's archive (migrated), or the file's; nothing while the file does
// not exist, so that looking leaves no empty archive behind. Throws what the
// engine throws.
std::optional<LessonArchive> OpenChosenArchive(const ArchiveSettings& settings,
                                               const std::string& localPath, ArchiveUse use,
                                               int busyTimeoutMs = LessonArchive::kBusyTimeoutMs);

// "сервера центра" or the file's path, after "архив занятий".
std::string ArchivePlace(const ArchiveSettings& settings, const std::string& localPath);

}  // namespace report
