/*
 * Maps the archive settings to and from text values in one ini section. Reading falls back on the
 * defaults of ArchiveServer for absent keys, and writing stores the server's fields even when the
 * local place is chosen, so they are there when the teacher switches back.
 */
#include "ArchiveSettings.h"

#include "platform/system/IniFile.h"

namespace report {
namespace {

constexpr const char* kSection = "archive";

// Text that is no number, or a number outside 1 to 65535, gives the default: "abc" and "70000"
// both become 5432.
int PortOf(const std::string& text) {
    try {
        const int port = std::stoi(text);
        return port > 0 && port < 65536 ? port : ArchiveServer::kDefaultPort;
    } catch (const std::exception&) {
        return ArchiveServer::kDefaultPort;
    }
}

}  // namespace

ArchiveSettings ReadArchiveSettings(const std::string& iniPath) {
    const platform::IniFile ini(iniPath);
    const ArchiveServer defaults;
    ArchiveSettings settings;
    // Only the exact word "server" selects the server; other text means the local file. The TLS
    // key works alike with "verify-full".
    settings.onServer = ini.ReadString(kSection, "place", "local") == "server";
    ArchiveServer& server = settings.server;
    server.host = ini.ReadString(kSection, "host", defaults.host);
    server.port = PortOf(ini.ReadString(kSection, "port", std::to_string(defaults.port)));
    server.database = ini.ReadString(kSection, "database", defaults.database);
    server.user = ini.ReadString(kSection, "user", defaults.user);
    server.verifiedTls = ini.ReadString(kSection, "tls", "off") == "verify-full";
    server.caFile = ini.ReadString(kSection, "cafile", defaults.caFile);
    return settings;
}

bool WriteArchiveSettings(const ArchiveSettings& settings, const std::string& iniPath) {
    platform::IniFile ini(iniPath);
    const ArchiveServer& server = settings.server;
    const std::pair<const char*, std::string> values[] = {
        {"place", settings.onServer ? "server" : "local"},
        {"host", server.host},
        {"port", std::to_string(server.port)},
        {"database", server.database},
        {"user", server.user},
        {"tls", server.verifiedTls ? "verify-full" : "off"},
        {"cafile", server.caFile},
    };
    bool written = true;
    for (const auto& [key, value] : values)
        written = ini.WriteString(kSection, key, value) && written;
    return written;
}

std::string ServerName(const ArchiveServer& server) {
    return server.host + ":" + std::to_string(server.port) + "/" + server.database;
}

}  // namespace report
