// libFuzzer target for the track piece files: any text given to the lane-map loader is read or
// refused with a message, never a crash, a hang or an unbounded piece; every piece it accepts
// has finite bounds that keep laying it finite.
#include "track/catalogue/PieceCatalogueLoader.h"

#include "engine/core/Log.h"

#include <cmath>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    lanebound::PieceCatalogue catalogue;
    lanebound::PieceCatalogueLoader::ParseText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", catalogue);
    for (const lanebound::PieceRecord& piece : catalogue.pieces) {
        const float length = piece.ZSize();
        if (!std::isfinite(length) || length <= 0.0f || length > 1.0e6f) __builtin_trap();
        if (!std::isfinite(piece.zMinimum) || (piece.zMaximum && !std::isfinite(*piece.zMaximum))) __builtin_trap();
    }
    return 0;
}
