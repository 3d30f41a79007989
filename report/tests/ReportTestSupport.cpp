/*
 * Gives a test a temporary folder with a newly made user_data, and helpers to fill and inspect it.
 * The constructor runs the schema file's SQL once; each later database call opens a connection of
 * its own and closes it before returning. A test can therefore run other code on the database, or
 * delete the file, between calls.
 */
#include "ReportTestSupport.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace report::testing {
namespace {

// The default flags do not allow creating a file, so a helper called after user_data was removed
// throws instead of making an empty database.
SQLite::Database OpenDatabase(const std::string& path, int flags = SQLite::OPEN_READWRITE) {
    return SQLite::Database(path, flags);
}

}  // namespace

TestFolder::TestFolder() {
    if (!dir_.isValid()) {
        throw std::runtime_error("no temporary folder");
    }
    OpenDatabase(File("user_data"), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
        .exec(ReadBytes(ORVENA_REPORT_SCHEMA));
}

std::string TestFolder::Path() const { return dir_.path().toStdString(); }

std::string TestFolder::File(const std::string& name) const { return Path() + "/" + name; }

int TestFolder::Insert(const Record& record) {
    SQLite::Database db = OpenDatabase(File("user_data"));
    SQLite::Statement insert(
        db,
        "INSERT INTO min_stats (exercise_int, exercise_text, timer, full_text, note, is_gtest) "
        "VALUES (0, ?, ?, ?, ?, ?)");
    insert.bind(1, record.exercise);
    insert.bind(2, record.timer);
    insert.bind(3, record.fullText);
    if (record.note) {
        insert.bind(4, *record.note);
    } else {
        // Binding without a value stores NULL, which keeps a missing note distinct from an empty
        // one.
        insert.bind(4);
    }
    insert.bind(5, record.control ? 1 : 0);
    insert.exec();
    // SQLite keeps the last row id per connection, so it has to be read from the one that did the
    // insert.
    return static_cast<int>(db.getLastInsertRowid());
}

void TestFolder::Exec(const std::string& sql) { OpenDatabase(File("user_data")).exec(sql); }

std::string TestFolder::NoteOf(int id) {
    SQLite::Database db = OpenDatabase(File("user_data"));
    SQLite::Statement query(db, "SELECT note FROM min_stats WHERE id=?");
    query.bind(1, id);
    if (!query.executeStep()) {
        throw std::runtime_error("no record " + std::to_string(id));
    }
    return query.getColumn(0).getString();
}

int TestFolder::RecordCount() {
    SQLite::Database db = OpenDatabase(File("user_data"));
    return db.execAndGet("SELECT count(*) FROM min_stats").getInt();
}

// A file that cannot be opened reads as an empty string, with no error.
std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace report::testing
