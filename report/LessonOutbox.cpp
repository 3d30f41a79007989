/*
 * Keeps the keys of unsent lessons in the local archive's `outbox` table and, on sending, loads
 * each lesson by key, stores it on the server and drops the key.
 */
#include "LessonOutbox.h"

#include <vector>

namespace report {

int LessonOutbox::Count() {
    int count = 0;
    local_.Sql().Query("SELECT count(*) FROM outbox", {},
                       [&](const SqlRow& row) { count = static_cast<int>(row.Int(0)); });
    return count;
}

void LessonOutbox::Hold(const std::string& lessonKey) {
    local_.Sql().Execute("INSERT INTO outbox (lesson_key) VALUES ($1) ON CONFLICT DO NOTHING",
                         {lessonKey});
}

int LessonOutbox::SendTo(LessonArchive& server) {
    std::vector<std::string> keys;
    // Keys are gathered first because the loop deletes from this table. The left join also yields
    // keys whose lesson is gone, so they get cleared without being counted.
    local_.Sql().Query(
        "SELECT outbox.lesson_key FROM outbox LEFT JOIN lessons USING (lesson_key) "
        "ORDER BY date_time",
        {}, [&](const SqlRow& row) { keys.push_back(row.Text(0)); });
    int sent = 0;
    for (const std::string& key : keys) {
        if (std::optional<ArchivedLesson> lesson = local_.Lesson(key)) {
            lesson->recordings = local_.RecordingsOf(key);
            server.Store(*lesson);
            ++sent;
        }
        // Must follow Store: if that throws, the key stays for the next try.
        local_.Sql().Execute("DELETE FROM outbox WHERE lesson_key = $1", {key});
    }
    return sent;
}

}  // namespace report
