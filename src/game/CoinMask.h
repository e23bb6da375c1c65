// Small shared helpers of the run: the per-process coin mask, so the run's coin count never
// stands in memory in plain form.
#pragma once

namespace lanebound {

class CoinMask {
public:
    // The process's coin mask: drawn once (1..9999) on first use and kept for the process's life.
    static int Mask();
    // Masks a plain value or unmasks a masked one (the same XOR both ways).
    static int Masking(int value) { return value ^ Mask(); }
};

} // namespace lanebound
