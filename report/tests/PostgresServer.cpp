/*
 * Builds a throwaway PostgreSQL cluster, starts it and hands out the addresses and password files
 * to reach it. The constructor's order matters: the folder and its owner come before initdb, the
 * running server before the roles made through AsAdmin. Start and Stop go through Run, which
 * throws when a command fails. Start and ServerFor both read the port and the loopback flag, so an
 * ArchiveServer obtained before ListenOnLoopback names the old place and must be fetched again.
 */
#include "PostgresServer.h"

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QUuid>
#include <fstream>
#include <stdexcept>

#include "report/PostgresArchiveSql.h"

namespace report::testing {
namespace {

const std::string kBin = "/usr/lib/postgresql/15/bin/";
constexpr const char* kSystemUser = "postgres";

std::string RandomText() { return QUuid::createUuid().toString(QUuid::Id128).toStdString(); }

// The stream is a temporary, closed at the end of its statement, so the text is written out before
// the mode changes.
void WriteFile(const std::string& path, const std::string& text, mode_t mode) {
    std::ofstream(path) << text;
    chmod(path.c_str(), mode);
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Binding to port 0 lets the kernel pick a free port, which getsockname then reads back. The
// socket is closed so that the server can bind the same number.
int FreeLoopbackPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(s, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    close(s);
    return ntohs(address.sin_port);
}

}  // namespace

PostgresServer::PostgresServer() {
    asRoot_ = geteuid() == 0;
    // Short: the socket's path must fit in 107 bytes.
    char pattern[] = "/tmp/orvena-pg-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
    folder_ = pattern;
    adminPassword_ = RandomText();
    programPassword_ = RandomText();
    WriteFile(folder_ + "/admin-password", adminPassword_ + "\n", 0600);
    if (asRoot_) {
        const passwd* user = getpwnam(kSystemUser);
        if (!user) throw std::runtime_error("the postgresql package's user postgres is missing");
        // mkdtemp makes the folder with mode 0700, so without the change of owner the system user
        // could neither enter it nor create the data there.
        chown(folder_.c_str(), user->pw_uid, user->pw_gid);
        chown((folder_ + "/admin-password").c_str(), user->pw_uid, user->pw_gid);
    }
    Run({kBin + "initdb", "-D", folder_ + "/data", "-U", "admin",
         "--pwfile=" + folder_ + "/admin-password", "-A", "scram-sha-256", "-E", "UTF8",
         "--locale=C", "--no-sync"});
    Start();
    StartWatchdog();
    AsAdmin("postgres", "CREATE ROLE orvena_centre NOLOGIN; CREATE ROLE " +
                            std::string(kProgramRole) + " LOGIN PASSWORD " +
                            Quoted(programPassword_) + " IN ROLE orvena_centre");
    // The stars match any host, port and database, so one file serves the socket folder and the
    // loopback address alike. libpq ignores a password file that others can read, hence 0600.
    WriteFile(folder_ + "/pgpass",
              "*:*:*:" + std::string(kProgramRole) + ":" + programPassword_ + "\n", 0600);
    WriteFile(folder_ + "/wrong-pgpass", "*:*:*:" + std::string(kProgramRole) + ":wrong\n", 0600);
    setenv("PGPASSFILE", PassFile().c_str(), 1);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");  // no desktop keyring in tests
}

PostgresServer::~PostgresServer() {
    try {
        Stop();
    } catch (const std::exception&) {  // already stopped
    }
    QDir(QString::fromStdString(folder_)).removeRecursively();
}

// As root the command becomes "runuser -u postgres -- .../initdb -D ...", since initdb and the
// server refuse to run as root; otherwise its first part is the program itself.
void PostgresServer::Run(const std::vector<std::string>& command) const {
    QStringList arguments;
    if (asRoot_) arguments << "-u" << kSystemUser << "--";
    for (const std::string& part : command) arguments << QString::fromStdString(part);
    const QString program = asRoot_ ? QStringLiteral("runuser") : arguments.takeFirst();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(120000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(command.front() + " failed: " + process.readAll().toStdString());
}

void PostgresServer::Start() {
    Run({kBin + "pg_ctl", "-D", folder_ + "/data", "-l", folder_ + "/log", "-w", "-o",
         "-k " + folder_ + " -p " + std::to_string(port_) + " -c listen_addresses=" +
             (loopback_ ? "127.0.0.1" : "''") + " -c fsync=off -c max_connections=40",
         "start"});
}

void PostgresServer::ListenOnLoopback() {
    Stop();
    port_ = FreeLoopbackPort();
    loopback_ = true;
    Start();
}

void PostgresServer::Stop() {
    Run({kBin + "pg_ctl", "-D", folder_ + "/data", "-m", "fast", "-w", "stop"});
}

// Stops the server once this process is gone, however it ended.
void PostgresServer::StartWatchdog() {
    const std::string stop = std::string(asRoot_ ? "runuser -u postgres -- " : "") + kBin +
                             "pg_ctl -D " + folder_ + "/data -m immediate stop";
    // kill -0 sends no signal, it tells whether the process still exists. The semicolons let the
    // folder be removed even when the stop fails because the server is already down.
    const std::string script = "while kill -0 " + std::to_string(getpid()) +
                               " 2>/dev/null; do sleep 1; done; " + stop + "; rm -rf " + folder_;
    QProcess watchdog;
    watchdog.setProgram(QStringLiteral("sh"));
    watchdog.setArguments({QStringLiteral("-c"), QString::fromStdString(script)});
    // With null devices the detached shell does not hold the test's output open for whoever is
    // reading it to the end.
    watchdog.setStandardInputFile(QProcess::nullDevice());
    watchdog.setStandardOutputFile(QProcess::nullDevice());
    watchdog.setStandardErrorFile(QProcess::nullDevice());
    watchdog.startDetached();
}

void PostgresServer::AsAdmin(const std::string& database, const std::string& sql) {
    ArchiveServer admin = ServerFor(database);
    // The password files name the program's role alone, so the superuser's password is passed
    // directly.
    admin.user = "admin";
    PostgresArchiveSql(admin, adminPassword_).Execute(sql, {});
}

void PostgresServer::CreateDatabase(const std::string& name) {
    AsAdmin("postgres", "CREATE DATABASE " + name + " OWNER orvena_centre");
}

ArchiveServer PostgresServer::ServerFor(const std::string& database) const {
    ArchiveServer server;
    // libpq takes a host that starts with a slash as the folder of the server's socket.
    server.host = loopback_ ? "127.0.0.1" : folder_;
    server.port = port_;
    server.database = database;
    server.user = kProgramRole;
    return server;
}

std::string PostgresServer::PassFile(bool right) const {
    return folder_ + (right ? "/pgpass" : "/wrong-pgpass");
}

}  // namespace report::testing
