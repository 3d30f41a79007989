#pragma once
// One connection to a lesson archive, whatever the engine: the archive's
// logic and schema are written once against this. Statements number their
// parameters $1, $2, ...; every value is bound, never pasted into the text.
// A statement without values may hold several statements. Not thread-safe:
// one connection per thread.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace report {

// Bytes bound as a blob (BLOB, bytea), never as text.
struct SqlBytes {
    std::string bytes;
};
using SqlValue = std::variant<std::monostate, int64_t, std::string, SqlBytes>;  // monostate: NULL
using SqlValues = std::vector<SqlValue>;

class SqlRow {
public:
    virtual ~SqlRow() = default;
    virtual bool IsNull(int column) const = 0;
    virtual std::string Text(int column) const = 0;   // "" for NULL
    virtual int64_t Int(int column) const = 0;        // 0 for NULL
    virtual std::string Bytes(int column) const = 0;  // a blob column; "" for NULL
};

enum class SqlLock {
    Write,   // a writer at a time where the engine needs it
    Schema,  // also one migrating program among all connected
};

class ArchiveSql {
public:
    virtual ~ArchiveSql() = default;

    virtual void Execute(const std::string& sql, const SqlValues& values = {}) = 0;
    virtual void Query(const std::string& sql, const SqlValues& values,
                       const std::function<void(const SqlRow&)>& eachRow) = 0;
    virtual bool TableExists(const std::string& name) = 0;

    virtual void Begin(SqlLock lock) = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;

    // The schema's words that differ between engines.
    virtual const char* SerialKey() const = 0;  // an integer key numbered by the engine
    virtual const char* RandomId() const = 0;   // an expression: a new random id text
    virtual const char* BlobType() const = 0;   // a column of bytes
};

// Rolls back unless committed.
class SqlTransaction {
public:
    SqlTransaction(ArchiveSql& sql, SqlLock lock) : sql_(sql) { sql_.Begin(lock); }
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;
    ~SqlTransaction();
    void Commit();

private:
    ArchiveSql& sql_;
    bool done_ = false;
};

// A failure of the centre's server, its text in Russian for the teacher.
class ArchiveServerError : public std::runtime_error {
public:
    enum class Kind { Unreachable, Refused, Failed };
    ArchiveServerError(Kind kind, const std::string& text)
        : std::runtime_error(text), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

}  // namespace report
