#pragma once
// A PostgreSQL server of the test's own, from the Debian package's initdb
// and pg_ctl, in a temporary folder and listening only on a socket there (no
// port shared with other runs). The program connects as "therapist", a plain
// login role; the databases belong to the group role "orvena_centre" it is a
// member of, as the README sets a centre up. Run as root, the server runs as
// the system user "postgres". A watchdog stops it should the test die.
#include <string>
#include <vector>

#include "report/ArchiveSettings.h"

namespace report::testing {

class PostgresServer {
public:
    static constexpr const char* kProgramRole = "therapist";

    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    void Start();
    void Stop();
    // Restarted listening on a free loopback port too (TLS is never used on a socket).
    void ListenOnLoopback();
    int Port() const { return port_; }

    // A new empty database owned by the centre's role.
    void CreateDatabase(const std::string& name);
    // Runs statements as the server's superuser.
    void AsAdmin(const std::string& database, const std::string& sql);
    // Where the program finds the server: the socket folder, the program's role.
    ArchiveServer ServerFor(const std::string& database) const;
    // A ~/.pgpass-style file with the program role's password, or a wrong one;
    // $PGPASSFILE points at the right one from the start.
    std::string PassFile(bool right = true) const;

private:
    void Run(const std::vector<std::string>& command) const;
    void StartWatchdog();

    std::string folder_;
    std::string adminPassword_;
    std::string programPassword_;
    bool asRoot_ = false;
    int port_ = ArchiveServer::kDefaultPort;
    bool loopback_ = false;
};

}  // namespace report::testing
