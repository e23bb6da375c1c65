/*
 * Keeps the process-wide pointer to the dressing in force, with one shared base-class instance as
 * fallback for null.
 */
#include "track/catalogue/PieceDressing.h"

namespace lanebound {

namespace {
PieceDressing* inForce = nullptr;
} // namespace

PieceDressing& PieceDressing::Current() {
    static PieceDressing plain;
    return inForce ? *inForce : plain;
}

void PieceDressing::Set(PieceDressing* dressing) { inForce = dressing; }

} // namespace lanebound
