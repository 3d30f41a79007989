#pragma once
// The voice-range records of a window (its waveStat list) with the one lock
// around them: the pitch windows' batch operations change the current
// record on the polling thread while the UI thread writes the statistics.
// Any thread.
#include <memory>
#include <mutex>

#include "framework/ExerStat.h"

class WaveStatRecords {
public:
    // Appends a record, which becomes the current one.
    void Append(std::unique_ptr<WaveStatData> record);
    // Runs change(record, isNew) on the current record under the lock, first
    // appending a new one with the range (flags clear) when none is current
    // or the current one has another range.
    template <class Change>
    void ChangeCurrent(int32_t rangeLow, int32_t rangeHigh, Change&& change) {
        std::lock_guard lock(mutex);
        const bool isNew =
            current == nullptr || current->rangeLow != rangeLow || current->rangeHigh != rangeHigh;
        if (isNew) AppendLocked(NewRecord(rangeLow, rangeHigh));
        change(*current, isNew);
    }
    // The next change starts a new record.
    void DropCurrent();
    // No records, none current.
    void Clear();
    int Count() const;
    // read(list) under the lock; its result.
    template <class Reader>
    auto Read(Reader&& read) const {
        std::lock_guard lock(mutex);
        return read(list);
    }

private:
    static std::unique_ptr<WaveStatData> NewRecord(int32_t rangeLow, int32_t rangeHigh);
    void AppendLocked(std::unique_ptr<WaveStatData> record);

    mutable std::mutex mutex;
    WaveStatList list;                // guarded by mutex
    WaveStatData* current = nullptr;  // guarded by mutex
};
