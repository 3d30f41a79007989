/*
 * Runs the archive's SQL on a PostgreSQL server through libpqxx and turns its exceptions into
 * ArchiveServerError with a text for the teacher. The constructor connects; Execute and Query both
 * go through Run, which uses the transaction opened by Begin or, without one, a temporary
 * non-transactional one. Begin, Commit and Rollback share that transaction through the Session.
 * Values travel as text in both directions, with binary data in hex.
 */
#include "PostgresArchiveSql.h"

#include <pqxx/pqxx>
#include <string_view>

namespace report {
namespace {

// One number for every Orvena program, so that only one migrates at a time.
constexpr int64_t kSchemaLockKey = 0x4f7276656e6137;

// Quotes a value for a libpq connection string, where a backslash goes before a quote or
// backslash: o'k becomes 'o\'k'. Without it a space or quote in a password would end the value
// early.
std::string Quoted(const std::string& value) {
    std::string quoted = "'";
    for (const char c : value) {
        if (c == '\'' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

bool Says(const std::string& text, const char* phrase) {
    return text.find(phrase) != std::string::npos;
}

// libpq answers a refused connection in words only (no SQL state).
ArchiveServerError ConnectionFailure(const std::string& why, const ArchiveServer& server) {
    using Kind = ArchiveServerError::Kind;
    const std::string where = " (" + ServerName(server) + ")";
    // The tests run from specific to general, and a text that matches none of them ends as
    // Unreachable.
    if (Says(why, "password authentication failed") || Says(why, "no password supplied") ||
        Says(why, "authentication failed"))
        return {Kind::Refused, "сервер архива не принял пароль пользователя «" + server.user + "»" +
                                   where + "; проверьте пароль в связке ключей или в ~/.pgpass"};
    if (Says(why, "database") && Says(why, "does not exist"))
        return {Kind::Refused,
                "на сервере архива нет базы данных «" + server.database + "»" + where};
    if (Says(why, "role") && Says(why, "does not exist"))
        return {Kind::Refused, "на сервере архива нет пользователя «" + server.user + "»" + where};
    if (Says(why, "SSL") || Says(why, "certificate") || Says(why, "root.crt"))
        return {Kind::Refused, "защищённое соединение (TLS) с сервером архива не установлено" +
                                   where +
                                   ": сервер его не поддерживает или его сертификат не "
                                   "прошёл проверку"};
    return {Kind::Unreachable, "сервер архива не отвечает" + where};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns "\x0a1b" into the two bytes 0a and 1b: the loop starts after the prefix and takes two
// digits at a time.
std::string FromHexText(std::string_view text) {
    // The server can also be set to send bytea in its escape format, which lacks this prefix and
    // would be misread as digits.
    if (text.substr(0, 2) != "\\x")
        throw ArchiveServerError(ArchiveServerError::Kind::Failed,
                                 "сервер архива прислал данные записи не в шестнадцатеричном виде");
    std::string bytes;
    bytes.reserve((text.size() - 2) / 2);
    for (size_t i = 2; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<char>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1])));
    return bytes;
}

// Bytes as bytea's text input: \x and two hex digits a byte.
std::string HexText(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "\\x";
    text.reserve(2 + bytes.size() * 2);
    for (const char c : bytes) {
        // Made unsigned before the shift, since a negative char would give a negative index. Byte
        // e9 gives 14 and 9, so "e9".
        const auto b = static_cast<unsigned char>(c);
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 15]);
    }
    return text;
}

// Adapts one libpqxx row to SqlRow. NULL reads as an empty string or 0, so a caller that must tell
// them apart asks IsNull first.
class ResultRow : public SqlRow {
public:
    explicit ResultRow(const pqxx::row& row) : row_(row) {}
    bool IsNull(int column) const override { return row_[column].is_null(); }
    std::string Text(int column) const override {
        return row_[column].is_null() ? std::string() : row_[column].c_str();
    }
    int64_t Int(int column) const override {
        return row_[column].is_null() ? 0 : row_[column].as<int64_t>();
    }
    // bytea comes as text in the server's hex form, \x0a1b...
    std::string Bytes(int column) const override {
        return row_[column].is_null() ? std::string() : FromHexText(row_[column].c_str());
    }

private:
    // Borrowed, not copied: the row is valid only during the callback it is handed to.
    const pqxx::row& row_;
};

// Text parameters, NULL as a null pointer; the server infers their types.
struct TextParameters {
    // Works in two passes, because a pointer taken while `texts` is still being filled could
    // dangle if the vector moved its strings. NULL adds an empty text too, which keeps both
    // vectors at the same indexes.
    explicit TextParameters(const SqlValues& values) {
        texts.reserve(values.size());
        for (const SqlValue& value : values) {
            if (const auto* text = std::get_if<std::string>(&value))
                texts.push_back(*text);
            else if (const auto* number = std::get_if<int64_t>(&value))
                texts.push_back(std::to_string(*number));
            else if (const auto* bytes = std::get_if<SqlBytes>(&value))
                texts.push_back(HexText(bytes->bytes));
            else
                texts.emplace_back();
        }
        for (size_t i = 0; i < values.size(); ++i)
            pointers.push_back(
                std::holds_alternative<std::monostate>(values[i]) ? nullptr : texts[i].c_str());
    }
    std::vector<std::string> texts;
    // These point into `texts`, so the object has to live until the statement has run.
    std::vector<const char*> pointers;
};

ArchiveServerError LostConnection(const ArchiveServer& server) {
    return {ArchiveServerError::Kind::Unreachable,
            "связь с сервером архива прервалась (" + ServerName(server) + ")"};
}

}  // namespace

struct PostgresArchiveSql::Session {
    explicit Session(const std::string& text) : connection(text) {}
    pqxx::connection connection;
    // Declared after the connection so that it is destroyed first; a libpqxx transaction must not
    // outlive its connection.
    std::unique_ptr<pqxx::transaction_base> transaction;
};

std::string ConnectionText(const ArchiveServer& server, const std::optional<std::string>& password,
                           int connectTimeoutS) {
    // Each value that comes from the settings as text is quoted; the port is a number and needs no
    // quoting. The timeout inside `options` has no unit, which PostgreSQL reads as milliseconds.
    std::string text =
        "host=" + Quoted(server.host) + " port=" + std::to_string(server.port) +
        " dbname=" + Quoted(server.database) + " user=" + Quoted(server.user) +
        " connect_timeout=" + std::to_string(connectTimeoutS) +
        " application_name=sessreport keepalives_idle=30 keepalives_count=3" + " options=" +
        Quoted("-c statement_timeout=" + std::to_string(PostgresArchiveSql::kStatementTimeoutMs));
    // verify-full checks the certificate and the host name in it; prefer takes TLS when the server
    // offers it and otherwise connects without.
    text += server.verifiedTls ? " sslmode=verify-full" : " sslmode=prefer";
    if (server.verifiedTls && !server.caFile.empty())
        text += " sslrootcert=" + Quoted(server.caFile);
    // With no password given, libpq looks for one itself, for instance in ~/.pgpass.
    if (password) text += " password=" + Quoted(*password);
    return text;
}

PostgresArchiveSql::PostgresArchiveSql(const ArchiveServer& server,
                                       const std::optional<std::string>& password,
                                       int connectTimeoutS)
    : server_(server) {
    try {
        session_ = std::make_unique<Session>(ConnectionText(server, password, connectTimeoutS));
    } catch (const pqxx::broken_connection& e) {
        throw ConnectionFailure(e.what(), server_);
    } catch (const pqxx::sql_error& e) {
        throw ConnectionFailure(e.what(), server_);
    }
}

PostgresArchiveSql::~PostgresArchiveSql() = default;

// `Work` is the transaction type made when none is open. With nontransaction each statement then
// takes effect at once, while inside Begin and Commit it waits for the commit.
template <typename Work>
void PostgresArchiveSql::Run(const std::string& sql, const SqlValues& values,
                             const std::function<void(const SqlRow&)>* eachRow) {
    using Kind = ArchiveServerError::Kind;
    try {
        // Declared here so that a temporary transaction lives until the rows are read and is gone
        // before the next call; a connection allows one at a time.
        std::unique_ptr<Work> ownWork;
        pqxx::transaction_base* work = session_->transaction.get();
        if (!work) work = (ownWork = std::make_unique<Work>(session_->connection)).get();
        const TextParameters parameters(values);
        // A statement without values goes through plain exec, which also accepts several
        // statements in one string; exec_params takes only one.
        const pqxx::result result =
            values.empty()
                ? work->exec(sql)
                : work->exec_params(sql, pqxx::prepare::make_dynamic_params(parameters.pointers));
        if (eachRow)
            for (const pqxx::row& row : result) (*eachRow)(ResultRow(row));
    } catch (const pqxx::broken_connection&) {
        throw LostConnection(server_);
    } catch (const pqxx::in_doubt_error&) {
        throw LostConnection(server_);
    } catch (const pqxx::insufficient_privilege&) {
        // insufficient_privilege is a kind of sql_error, so its clause has to stand before the
        // general one.
        throw ArchiveServerError(Kind::Refused, "у пользователя «" + server_.user +
                                                    "» нет прав на архив занятий сервера");
    } catch (const pqxx::sql_error& e) {
        throw ArchiveServerError(Kind::Failed, std::string("ошибка сервера архива: ") + e.what());
    }
}

void PostgresArchiveSql::Execute(const std::string& sql, const SqlValues& values) {
    Run<pqxx::nontransaction>(sql, values, nullptr);
}

void PostgresArchiveSql::Query(const std::string& sql, const SqlValues& values,
                               const std::function<void(const SqlRow&)>& eachRow) {
    Run<pqxx::nontransaction>(sql, values, &eachRow);
}

bool PostgresArchiveSql::TableExists(const std::string& name) {
    bool exists = false;
    // to_regclass gives NULL for a missing table instead of an error, which would abort an open
    // transaction. A boolean arrives as the text "t" or "f".
    Query("SELECT to_regclass($1) IS NOT NULL", {name},
          [&](const SqlRow& row) { exists = row.Text(0) == "t"; });
    return exists;
}

void PostgresArchiveSql::Begin(SqlLock lock) {
    try {
        // From here Run finds this transaction, so the statements below and those of the caller
        // belong to it.
        session_->transaction = std::make_unique<pqxx::work>(session_->connection);
    } catch (const pqxx::broken_connection&) {
        throw LostConnection(server_);
    }
    if (lock != SqlLock::Schema) return;
    // Held to the end of the transaction: two workstations starting at once migrate in turn.
    Execute("SELECT pg_advisory_xact_lock($1)", {kSchemaLockKey});
    // The tables belong to the database's owner, a role every therapist is a member of,
    // so that the first to migrate does not own them alone.
    Execute(
        "SELECT set_config('role', pg_get_userbyid(datdba)::text, true) FROM pg_database "
        "WHERE datname = current_database() AND pg_has_role(datdba, 'MEMBER')",
        {});
}

// Needs a transaction opened by Begin.
void PostgresArchiveSql::Commit() {
    // Taken out of the session first, so that none is left there even if the commit throws, and
    // later statements do not land in a finished one.
    std::unique_ptr<pqxx::transaction_base> work = std::move(session_->transaction);
    try {
        work->commit();
    } catch (const pqxx::broken_connection&) {
        throw LostConnection(server_);
    } catch (const pqxx::in_doubt_error&) {
        // The connection broke during the commit and the outcome is unknown. It counts as lost, so
        // a lesson being sent stays in the outbox and is stored again.
        throw LostConnection(server_);
    }
}

void PostgresArchiveSql::Rollback() {
    std::unique_ptr<pqxx::transaction_base> work = std::move(session_->transaction);
    // Without an open transaction this does nothing, so it can follow a failed Begin or Commit.
    if (work) work->abort();
}

}  // namespace report
