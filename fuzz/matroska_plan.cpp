// The nesting dolls' plan in an orvena.ini of any content: a plan read from it
// is a whole one (each exercise once, one at least on) and reads back the same
// once written; a plan written into it reads back as it was written.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>

#include "FuzzFile.h"
#include "puzzles/MatroskaPlan.h"

namespace {

constexpr int kRows = TMatroskaConfigForm::kRows;
constexpr size_t kPlanBytes = kRows + 1;  // one byte a row, then the flags

bool Same(const MatroskaPlan& a, const MatroskaPlan& b) {
    return a.order == b.order && a.enabled == b.enabled && a.keepPrevious == b.keepPrevious;
}

bool Whole(const MatroskaPlan& plan) {
    TMatroskaConfigForm::Order sorted = plan.order;
    std::sort(sorted.begin(), sorted.end());
    TMatroskaConfigForm::Order each{};
    std::iota(each.begin(), each.end(), 0);
    return sorted == each && std::count(plan.enabled.begin(), plan.enabled.end(), true) > 0;
}

// A plan made of the input's first bytes: the order a shuffle of them, a row
// on when its byte is odd.
MatroskaPlan PlanOf(const uint8_t* data) {
    MatroskaPlan plan;
    std::iota(plan.order.begin(), plan.order.end(), 0);
    for (int i = kRows - 1; i > 0; --i) std::swap(plan.order[i], plan.order[data[i] % (i + 1)]);
    for (int i = 0; i < kRows; ++i) plan.enabled[i] = data[i] & 1;
    plan.keepPrevious = data[kRows] & 1;
    return plan;
}

// A file beside the scratch file, emptied.
std::string FreshFileBeside(const std::string& scratch) {
    const std::string path = scratch + ".fresh";
    std::remove(path.c_str());
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& scratch = fuzz::WriteScratchFile(data, size, ".ini");
    MatroskaPlanStore store(scratch);
    if (const auto read = store.Read()) {
        if (!Whole(*read)) std::abort();
        MatroskaPlanStore fresh(FreshFileBeside(scratch));
        if (!fresh.Write(*read)) return 0;
        const auto again = fresh.Read();
        if (!again || !Same(*again, *read)) std::abort();
    }

    if (size < kPlanBytes) return 0;
    const MatroskaPlan plan = PlanOf(data);
    if (!store.Write(plan)) return 0;
    const auto back = store.Read();
    if (Whole(plan) ? !back || !Same(*back, plan) : back.has_value()) std::abort();
    return 0;
}
