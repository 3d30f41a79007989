/*
 * Carries out the archive's SQL on a SQLite file. Statements with values arrive with $1-style
 * parameters, are rewritten to SQLite's ?1 form and get their values bound by position. A query
 * then steps through the result and shows the callback one row at a time. Transactions are plain
 * SQL on the same connection, so whatever runs between Begin and Commit belongs to them.
 */
#include "SqliteArchiveSql.h"

#include <SQLiteCpp/Statement.h>

#include <regex>

namespace report {
namespace {

// A view of the statement's current row, not a copy: one object serves the whole query and its
// values change with each step, so a callback must take what it wants to keep before it returns.
class StatementRow : public SqlRow {
public:
    explicit StatementRow(SQLite::Statement& statement) : statement_(statement) {}
    bool IsNull(int column) const override { return statement_.getColumn(column).isNull(); }
    std::string Text(int column) const override { return statement_.getColumn(column).getString(); }
    int64_t Int(int column) const override { return statement_.getColumn(column).getInt64(); }
    std::string Bytes(int column) const override {
        const SQLite::Column value = statement_.getColumn(column);
        // The length is passed along because a blob may contain zero bytes, where a C string would
        // end.
        return std::string(static_cast<const char*>(value.getBlob()),
                           static_cast<size_t>(value.getBytes()));
    }

private:
    SQLite::Statement& statement_;
};

// "$3" is SQLite's named parameter "$3"; "?3" is parameter number 3.
std::string NumberedParameters(const std::string& sql) {
    static const std::regex kDollar(R"(\$([0-9]+))");
    return std::regex_replace(sql, kDollar, "?$1");
}

void Bind(SQLite::Statement& statement, const SqlValues& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        // SQLite counts parameters from 1, so values[0] goes to ?1. A value that is neither text,
        // number nor bytes is bound as NULL.
        const int index = static_cast<int>(i) + 1;
        if (const auto* text = std::get_if<std::string>(&values[i]))
            statement.bind(index, *text);
        else if (const auto* number = std::get_if<int64_t>(&values[i]))
            statement.bind(index, *number);
        else if (const auto* bytes = std::get_if<SqlBytes>(&values[i]))
            statement.bind(index, bytes->bytes.data(), static_cast<int>(bytes->bytes.size()));
        else
            statement.bind(index);
    }
}

int OpenFlags(SqliteArchiveSql::Mode mode) {
    return mode == SqliteArchiveSql::Mode::ReadOnly ? SQLite::OPEN_READONLY
                                                    : SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE;
}

}  // namespace

SqliteArchiveSql::SqliteArchiveSql(const std::string& path, int busyTimeoutMs, Mode mode)
    : db_(path, OpenFlags(mode), busyTimeoutMs) {
    // SQLite keeps this setting per connection, so it has to be made at each opening.
    if (mode == Mode::ReadWrite) db_.exec("PRAGMA foreign_keys = ON");
}

void SqliteArchiveSql::Execute(const std::string& sql, const SqlValues& values) {
    // Without values the text goes to exec as it stands, which also runs several statements
    // separated by semicolons; a prepared statement takes just the first.
    if (values.empty()) {
        db_.exec(sql);
        return;
    }
    SQLite::Statement statement(db_, NumberedParameters(sql));
    Bind(statement, values);
    statement.exec();
}

void SqliteArchiveSql::Query(const std::string& sql, const SqlValues& values,
                             const std::function<void(const SqlRow&)>& eachRow) {
    SQLite::Statement statement(db_, NumberedParameters(sql));
    Bind(statement, values);
    const StatementRow row(statement);
    while (statement.executeStep()) eachRow(row);
}

bool SqliteArchiveSql::TableExists(const std::string& name) { return db_.tableExists(name); }

// IMMEDIATE: the write lock at once, so two report programs take turns.
void SqliteArchiveSql::Begin(SqlLock) { db_.exec("BEGIN IMMEDIATE"); }

void SqliteArchiveSql::Commit() { db_.exec("COMMIT"); }

void SqliteArchiveSql::Rollback() { db_.exec("ROLLBACK"); }

}  // namespace report
