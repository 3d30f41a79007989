#pragma once
// The lesson's records the database would not take by the end of the lesson,
// kept as a text file a teacher can read, beside the report folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/StatisticsWriter.h"

namespace vox {

// Writes the records to "Статистика занятия <date time>.txt" in the folder
// that holds reportFolder. The path written, or nullopt when it cannot be.
std::optional<std::string> SaveRecordsAsText(const std::vector<StatisticsRecord>& records,
                                             const std::filesystem::path& reportFolder);

}  // namespace vox
