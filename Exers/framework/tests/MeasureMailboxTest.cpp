// The measure mailbox: what the timers read of the batches, the spectrum and
// the samples, and the hand-off with both sides running at full speed.
#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <thread>
#include <vector>

#include "framework/MeasureMailbox.h"
#include "support/ExerciseFixture.h"

namespace {

// The steps share one mailbox, so each expected batch depends on the steps before it. A batch
// holding just 0.0 does count as having values and replaces the last one.
TEST(MeasureMailboxTest, ABatchWithValuesReplacesTheLastAndAnEmptyOneKeepsIt) {
    struct Step {
        std::vector<double> put;
        std::vector<double> read;  // the batch read afterwards
    } steps[] = {
        {{}, {}},
        {{220.0, 230.0, 240.0}, {220.0, 230.0, 240.0}},
        {{}, {220.0, 230.0, 240.0}},
        {{0.0}, {0.0}},
        {{510.5, 500.0}, {510.5, 500.0}},
    };
    MeasureMailbox mailbox;
    for (const Step& step : steps) {
        const auto count = static_cast<int32_t>(step.put.size());
        mailbox.PutFreq(step.put.data(), count);
        mailbox.PutF0(step.put.data(), count);
        for (const MeasureMailbox::Batch* batch : {&mailbox.Freq(), &mailbox.F0()}) {
            // Only the first count entries of values belong to the batch.
            const std::vector<double> read(batch->values.begin(),
                                           batch->values.begin() + batch->count);
            EXPECT_EQ(read, step.read) << step.put.size();
            // Newest is the last value put, not the largest: 500.0 after {510.5, 500.0}. It is
            // also 0.0 when there is no batch, so only count tells that apart from a measured
            // zero.
            EXPECT_EQ(batch->Newest(), step.read.empty() ? 0.0 : step.read.back());
        }
    }
}

TEST(MeasureMailboxTest, FrequencyAndPitchAreKeptApart) {
    MeasureMailbox mailbox;
    const double freq = 1200.0, pitch = 180.0;
    mailbox.PutFreq(&freq, 1);
    mailbox.PutF0(&pitch, 1);
    EXPECT_EQ(mailbox.Freq().Newest(), freq);
    EXPECT_EQ(mailbox.F0().Newest(), pitch);
}

TEST(MeasureMailboxTest, TheSpectrumIsTheLatestOfAllBands) {
    MeasureMailbox mailbox;
    // Serial 0 means that no spectrum has been put yet; each put raises it by one.
    EXPECT_EQ(mailbox.LatestSpectrum().serial, 0u);
    std::vector<double> bands(MeasureMailbox::kSpectrumBands);
    for (double first : {-80.0, -20.0}) {
        // Gives each band its own value, so a shifted or partly replaced spectrum would show. The
        // second pass runs -20, -19, -18 and so on, all exact in a double, which permits the plain
        // comparison below.
        std::iota(bands.begin(), bands.end(), first);
        mailbox.PutSpectrum(bands.data(), MeasureMailbox::kSpectrumBands);
    }
    const MeasureMailbox::Spectrum& latest = mailbox.LatestSpectrum();
    EXPECT_EQ(latest.serial, 2u);
    for (int k = 0; k < MeasureMailbox::kSpectrumBands; ++k) EXPECT_EQ(latest.bands[k], -20.0 + k);
}

TEST(MeasureMailboxTest, ALargestPassOfSamplesFitsAndWhatOverflowsIsCounted) {
    MeasureMailbox mailbox;
    std::vector<int16_t> pass(MeasureMailbox::kSampleCapacity);
    for (size_t i = 0; i < pass.size(); ++i) pass[i] = static_cast<int16_t>(i * 7);
    mailbox.PutSamples(pass.data(), static_cast<int32_t>(pass.size()));
    // The ring is already full, so these ten are refused and counted, while the samples already
    // waiting stay as they were.
    mailbox.PutSamples(pass.data(), 10);
    EXPECT_EQ(mailbox.WaitingSamples(), pass.size());
    EXPECT_EQ(mailbox.DroppedSamples(), 10u);

    // Taken in two parts, so the second wraps round the end of the ring.
    std::vector<int16_t> taken(pass.size());
    ASSERT_EQ(mailbox.TakeSamples(taken.data(), 1000), 1000u);
    // Goes into the 1000 places just freed. The next take asks for exactly the rest of the first
    // pass and leaves these waiting.
    mailbox.PutSamples(pass.data(), 1000);
    ASSERT_EQ(mailbox.TakeSamples(taken.data() + 1000, taken.size() - 1000), pass.size() - 1000);
    EXPECT_EQ(taken, pass);
    std::vector<int16_t> wrapped(1000);
    // Asking for more than is waiting returns what there is, here 1000.
    ASSERT_EQ(mailbox.TakeSamples(wrapped.data(), 5000), 1000u);
    EXPECT_TRUE(std::equal(wrapped.begin(), wrapped.end(), pass.begin()));
}

TEST(MeasureMailboxTest, ForgetLeavesNothingOfTheEarlierShowing) {
    MeasureMailbox mailbox;
    const double value = 300.0;
    const int16_t samples[] = {1, 2, 3};
    std::vector<double> bands(MeasureMailbox::kSpectrumBands, -10.0);
    mailbox.PutFreq(&value, 1);
    mailbox.PutF0(&value, 1);
    mailbox.PutSpectrum(bands.data(), MeasureMailbox::kSpectrumBands);
    mailbox.PutSamples(samples, 3);
    mailbox.Forget();
    EXPECT_EQ(mailbox.Freq().count, 0);
    EXPECT_EQ(mailbox.F0().count, 0);
    EXPECT_EQ(mailbox.LatestSpectrum().serial, 0u);
    EXPECT_EQ(mailbox.WaitingSamples(), 0u);

    // The mailbox stays usable after Forget, and a new pitch does not bring the old frequency
    // back. Two samples wait, not five.
    const double next = 310.0;
    mailbox.PutF0(&next, 1);
    mailbox.PutSamples(samples, 2);
    EXPECT_EQ(mailbox.F0().Newest(), next);
    EXPECT_EQ(mailbox.Freq().count, 0);
    EXPECT_EQ(mailbox.WaitingSamples(), 2u);
}

// The polling thread and a timer at full speed: every batch and spectrum is
// read whole, serials never go back, and every sample comes once and in
// order through many turns of the ring (the producer waits only while the
// queue is full, so nothing is dropped). Run it under the thread sanitizer
// after a change to the mailbox or its rings.
TEST(MeasureMailboxTest, ProducerAndConsumerAtFullSpeedNeverSeeATornValue) {
    constexpr int kPasses = 100000;
    constexpr int kChunk = 64;
    // Fits in an int16_t and is no multiple of the chunk size, so successive chunks start at
    // different values and a lost or repeated chunk breaks the sequence.
    constexpr int kSampleModulus = 32749;
    // The mailbox and both atomics are declared before the thread, so when the test returns early
    // the jthread is stopped and joined while they still exist.
    MeasureMailbox mailbox;
    std::atomic<bool> done{false};
    std::atomic<uint64_t> taken{0};

    // A failed check ends the test early: the producer then stops as well.
    std::jthread producer([&](std::stop_token stop) {
        std::vector<double> batch(8);
        std::vector<double> bands(MeasureMailbox::kSpectrumBands);
        int16_t chunk[kChunk];
        uint64_t next = 0;
        for (int pass = 1; pass <= kPasses && !stop.stop_requested(); ++pass) {
            // Each put here raises the serial by one, so serial and pass number agree, and the
            // reader can work out the whole batch from the serial. Pass 10 puts 1 + 10 % 8 = 3
            // frequencies and 1 + 10 % 5 = 1 pitch, all equal to 10.
            std::fill(batch.begin(), batch.end(), pass);
            mailbox.PutFreq(batch.data(), 1 + pass % 8);
            mailbox.PutF0(batch.data(), 1 + pass % 5);
            std::fill(bands.begin(), bands.end(), pass);
            mailbox.PutSpectrum(bands.data(), MeasureMailbox::kSpectrumBands);
            // Waits until a whole chunk fits. taken is raised only after samples have left the
            // ring, so this can underestimate the free room but not overestimate it. Without the
            // stop check the loop would spin for ever once the reader had given up.
            while (next + kChunk - taken.load() > MeasureMailbox::kSampleCapacity &&
                   !stop.stop_requested())
                std::this_thread::yield();
            for (int16_t& sample : chunk) sample = static_cast<int16_t>(next++ % kSampleModulus);
            mailbox.PutSamples(chunk, kChunk);
        }
        done.store(true);
    });

    auto checkBatch = [](const MeasureMailbox::Batch& batch, int modulus, uint64_t& lastSerial) {
        // Before the first batch the count is 0, which the formula below would not give.
        if (batch.serial == 0) return;
        // Equal serials are allowed, because the reader may look twice between two puts. It may
        // also skip some, since only the latest batch is kept.
        ASSERT_GE(batch.serial, lastSerial);
        lastSerial = batch.serial;
        ASSERT_EQ(batch.count, 1 + static_cast<int32_t>(batch.serial % modulus));
        for (int32_t i = 0; i < batch.count; ++i)
            ASSERT_EQ(batch.values[i], static_cast<double>(batch.serial));
    };
    uint64_t freqSerial = 0, f0Serial = 0, spectrumSerial = 0;
    int expected = 0;
    std::vector<int16_t> buffer(4096);
    for (bool finished = false;;) {
        finished = done.load();  // what it put before the end is still drained
        checkBatch(mailbox.Freq(), 8, freqSerial);
        checkBatch(mailbox.F0(), 5, f0Serial);
        const MeasureMailbox::Spectrum& spectrum = mailbox.LatestSpectrum();
        ASSERT_GE(spectrum.serial, spectrumSerial);
        spectrumSerial = spectrum.serial;
        // All bands must carry the same pass number; a mixture would mean the spectrum was read
        // while being written. Before the first put they read 0.0.
        for (double band : spectrum.bands)
            ASSERT_EQ(band, spectrum.serial == 0 ? 0.0 : static_cast<double>(spectrum.serial));
        const size_t got = mailbox.TakeSamples(buffer.data(), buffer.size());
        for (size_t i = 0; i < got; ++i) {
            ASSERT_EQ(buffer[i], expected) << "sample " << taken.load() + i;
            expected = (expected + 1) % kSampleModulus;
        }
        // Added only after the loop, so taken + i in the message above is the sample's absolute
        // number. This is also what lets a waiting producer go on.
        taken.fetch_add(got);
        // One take may not empty the ring, so the loop goes on until a take that began after the
        // end finds nothing. That same turn has also read the final batch and spectrum, which is
        // why their serials can be compared with kPasses.
        if (finished && got == 0) break;
    }
    producer.join();
    EXPECT_EQ(freqSerial, static_cast<uint64_t>(kPasses));
    EXPECT_EQ(spectrumSerial, static_cast<uint64_t>(kPasses));
    // 100000 passes of 64 samples make 6400000.
    EXPECT_EQ(taken.load(), static_cast<uint64_t>(kPasses) * kChunk);
    EXPECT_EQ(mailbox.DroppedSamples(), 0u);
}

using MailboxWindowFixture = ExerciseFixture;

TEST_F(MailboxWindowFixture, TheDefaultBatchOperationsFillTheMailboxUntilTheNextStart) {
    TTestGameForm* form = MakeForm();
    const double freq[] = {900.0, 950.0};
    const double pitch[] = {0.0, 210.0};
    std::vector<double> bands(MeasureMailbox::kSpectrumBands, -35.0);
    const int16_t samples[] = {5, -5, 7};
    form->AddFreqData(freq, 2);
    form->AddF0Data(pitch, 2);
    form->AddSpectre(bands.data(), MeasureMailbox::kSpectrumBands);
    form->AddADCData(samples, 3);

    // The same mailbox object serves before and after the start, so this reference remains good
    // for the later checks.
    MeasureMailbox& mailbox = form->Mailbox();
    EXPECT_EQ(mailbox.Freq().Newest(), 950.0);
    EXPECT_EQ(mailbox.F0().Newest(), 210.0);
    EXPECT_EQ(mailbox.LatestSpectrum().bands[64], -35.0);
    EXPECT_EQ(mailbox.WaitingSamples(), 3u);

    // Starting empties the mailbox, so a new run does not read values left over from the previous
    // one.
    form->StartMeasuring();
    EXPECT_EQ(mailbox.Freq().count, 0);
    EXPECT_EQ(mailbox.WaitingSamples(), 0u);
    form->StopMeasuring();
}

}  // namespace
