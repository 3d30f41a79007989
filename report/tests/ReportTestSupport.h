#pragma once
// A program folder of its own for every test: a fresh "user_data" made from
// the installation's schema.
#include <QTemporaryDir>
#include <optional>
#include <string>

namespace report::testing {

struct Record {
    std::string exercise;
    std::string timer;
    std::string fullText;
    std::optional<std::string> note;
    bool control = false;
};

class TestFolder {
public:
    TestFolder();

    std::string Path() const;
    std::string File(const std::string& name) const;
    // Answers the new record's id.
    int Insert(const Record& record);
    void Exec(const std::string& sql);
    std::string NoteOf(int id);
    int RecordCount();

private:
    QTemporaryDir dir_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace report::testing
