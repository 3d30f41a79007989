/*
 * Owns the FFTW plan and its two buffers as a unit: all three exist or none does.
 */
#include "Transform.h"

namespace driver {

Transform::~Transform() { Release(); }

bool Transform::Create() {
    Release();
    input_ = static_cast<double*>(fftw_malloc(sizeof(double) * kPoints));
    output_ = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * kPoints));
    if (input_ && output_) {
        plan_ = fftw_plan_dft_r2c_1d(kPoints, input_, output_, FFTW_ESTIMATE);
    }
    // Release left plan_ null, so this also catches a failed allocation.
    if (!plan_) {
        Release();
        return false;
    }
    return true;
}

void Transform::Release() {
    // The plan goes first, because it refers to the buffers.
    if (plan_) {
        fftw_destroy_plan(plan_);
        plan_ = nullptr;
    }
    if (input_) {
        fftw_free(input_);
        input_ = nullptr;
    }
    if (output_) {
        fftw_free(output_);
        output_ = nullptr;
    }
}

}  // namespace driver
