/*
 * Keeps the records and a pointer to the current one, locking the mutex in each public method.
 */
#include "framework/WaveStatRecords.h"

std::unique_ptr<WaveStatData> WaveStatRecords::NewRecord(int32_t rangeLow, int32_t rangeHigh) {
    auto record = std::make_unique<WaveStatData>();
    record->rangeLow = rangeLow;
    record->rangeHigh = rangeHigh;
    return record;
}

void WaveStatRecords::AppendLocked(std::unique_ptr<WaveStatData> record) {
    // The address is taken first because the move empties record. Callers already hold the mutex,
    // which must not be locked twice.
    current = record.get();
    list.push_back(std::move(record));
}

void WaveStatRecords::Append(std::unique_ptr<WaveStatData> record) {
    std::lock_guard lock(mutex);
    AppendLocked(std::move(record));
}

void WaveStatRecords::DropCurrent() {
    std::lock_guard lock(mutex);
    // The record itself stays in the list.
    current = nullptr;
}

void WaveStatRecords::Clear() {
    std::lock_guard lock(mutex);
    list.clear();
    current = nullptr;
}

int WaveStatRecords::Count() const {
    std::lock_guard lock(mutex);
    return static_cast<int>(list.size());
}
