#include "engine/routines/Routine.h"

#include "engine/core/Time.h"

namespace engine {

bool Routine::Advance(bool honourWaits) {
    if (Done()) return false;
    return AdvanceHandle(_handle, honourWaits);
}

bool Routine::AdvanceHandle(Handle handle, bool honourWaits) {
    promise_type& p = handle.promise();
    switch (p.waitKind) {
    case WaitKind::Nested:
        // The nested routine takes this step; the parent goes on within the same step once it ends.
        if (p.nested && !p.nested.done()) {
            if (AdvanceHandle(p.nested, honourWaits)) return true;
        }
        p.nested = {};
        break;
    case WaitKind::GameTime:
        if (honourWaits && Time::GameTime() < p.deadline) return true;
        break;
    case WaitKind::RealTime:
        if (honourWaits && Time::RealTime() < p.deadline) return true;
        break;
    case WaitKind::None:
        break;
    }
    p.waitKind = WaitKind::None;
    handle.resume();
    return !handle.done();
}

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
    handle.promise().waitKind = Routine::WaitKind::GameTime;
    // Small tolerance so a wait of n fixed steps is not lengthened by float rounding.
    handle.promise().deadline = static_cast<double>(Time::GameTime()) + seconds - 1e-6;
}

void WaitForRealSeconds::await_suspend(Routine::Handle handle) const {
    handle.promise().waitKind = Routine::WaitKind::RealTime;
    handle.promise().deadline = static_cast<double>(Time::RealTime()) + seconds - 1e-6;
}

} // namespace engine
