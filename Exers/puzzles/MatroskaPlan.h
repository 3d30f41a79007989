#pragma once
// The teacher's last accepted plan of the nesting dolls in ".\orvena.ini",
// section "matroska". The plan is always stored on "Принять"; a showing starts
// from it only while the switch "remember" is 1, otherwise from all thirteen.
#include <optional>
#include <string>

#include "MatroskaConfigForm.h"

struct MatroskaPlan {
    TMatroskaConfigForm::Order order{};
    TMatroskaConfigForm::Enabled enabled{};
    bool keepPrevious = true;
};

class MatroskaPlanStore {
public:
    explicit MatroskaPlanStore(std::string path = ".\\orvena.ini");

    bool Remembered() const;
    bool SetRemembered(bool on);
    // The stored plan, or nothing when it is missing or broken.
    std::optional<MatroskaPlan> Read() const;
    // Whether a plan is stored at all (then Read's nothing means broken).
    bool HasPlan() const;
    // False when the file could not be written.
    bool Write(const MatroskaPlan& plan);

private:
    std::string path_;
};
