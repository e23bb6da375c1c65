// The CPU time the calling thread has used, for measuring what one frame or one step costs
// without counting the time other threads or other processes took.
#pragma once

#include <ctime>

namespace lanebound {

class ThreadCpuClock {
public:
    // Microseconds of CPU time this thread has used. A double: a float loses whole microseconds
    // once a thread has run for a few minutes.
    static double Microseconds() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1.0e6 + static_cast<double>(t.tv_nsec) / 1.0e3;
    }
};

} // namespace lanebound
