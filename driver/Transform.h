#pragma once
// The 128-point real-to-complex forward transform on fixed buffers. Made once
// (planning is not thread-safe and allocates); executing it does neither.
#include <fftw3.h>

namespace driver {

class Transform {
public:
    static constexpr int kPoints = 128;

    Transform() = default;
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // Allocates the buffers and plans without measuring. False when FFTW fails.
    bool Create();
    // Destroys the plan and frees the buffers; a second call finds none.
    void Release();
    bool Ready() const { return plan_ != nullptr; }

    double* input() { return input_; }
    const fftw_complex* output() const { return output_; }
    void Execute() { fftw_execute(plan_); }

private:
    double* input_ = nullptr;
    fftw_complex* output_ = nullptr;
    fftw_plan plan_ = nullptr;
};

}  // namespace driver
