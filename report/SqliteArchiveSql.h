#pragma once
// The archive on this computer: a SQLite file. Failures are thrown as
// SQLite::Exception, as the file's other readers expect.
#include <SQLiteCpp/Database.h>

#include "ArchiveSql.h"

namespace report {

class SqliteArchiveSql : public ArchiveSql {
public:
    enum class Mode { ReadWrite, ReadOnly };
    SqliteArchiveSql(const std::string& path, int busyTimeoutMs, Mode mode);

    void Execute(const std::string& sql, const SqlValues& values) override;
    void Query(const std::string& sql, const SqlValues& values,
               const std::function<void(const SqlRow&)>& eachRow) override;
    bool TableExists(const std::string& name) override;
    void Begin(SqlLock lock) override;
    void Commit() override;
    void Rollback() override;
    const char* SerialKey() const override { return "INTEGER PRIMARY KEY"; }
    const char* RandomId() const override { return "lower(hex(randomblob(16)))"; }
    const char* BlobType() const override { return "BLOB"; }

private:
    SQLite::Database db_;
};

}  // namespace report
