#pragma once
// Where the lesson archive is kept: on this computer (the default) or on the
// centre's PostgreSQL server, in section "archive" of orvena.ini. The
// password is never among them: the server's ~/.pgpass or the desktop's
// keyring holds it.
#include <string>

namespace report {

struct ArchiveServer {
    static constexpr int kDefaultPort = 5432;
    std::string host;  // a name, an address, or a folder of the server's socket
    int port = kDefaultPort;
    std::string database = "orvena";
    std::string user;
    bool verifiedTls = false;  // sslmode=verify-full
    std::string caFile;        // the centre's CA certificate; empty: ~/.postgresql/root.crt
    bool operator==(const ArchiveServer&) const = default;
};

struct ArchiveSettings {
    bool onServer = false;
    ArchiveServer server;
    bool operator==(const ArchiveSettings&) const = default;
};

inline constexpr const char* kSettingsFile = ".\\orvena.ini";

ArchiveSettings ReadArchiveSettings(const std::string& iniPath = kSettingsFile);
// False when the file could not be written.
bool WriteArchiveSettings(const ArchiveSettings& settings,
                          const std::string& iniPath = kSettingsFile);

// "host:port/database" for the teacher's messages.
std::string ServerName(const ArchiveServer& server);

}  // namespace report
