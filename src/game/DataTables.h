// The data tables read at start-up, in the order they load. Adding a table is one line in
// DataTables.cpp.
#pragma once

#include <functional>
#include <span>
#include <string_view>

namespace lanebound {

class DataTables {
public:
    struct Table {
        // What the launch benchmark and the log call the table.
        std::string_view name;
        // Reads the table through the resources; false (logged by the loader) when it failed.
        bool (*load)();
    };

    static std::span<const Table> All();
    // Loads every table in order; `loaded` hears each one with its result and its time in ms.
    // False when any table failed (the others still load).
    static bool LoadAll(const std::function<void(const Table&, bool ok, double ms)>& loaded = {});
    // Milliseconds each table took in the last LoadAll, in table order (the launch benchmark).
    static std::span<const double> LastTimes();
};

} // namespace lanebound
