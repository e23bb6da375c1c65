// The piece catalogue as plain records, read from the designer's lane maps under Resources/Track:
// one row per slice of z, one cell per lane (what stands there, and what lies on it), plus the
// zones, check points and tutorial triggers that span rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lanebound {

// What stands in a lane for one row. The letters are the ones the lane maps use.
enum class CellKind : char {
    Empty = '.',
    Train = 'T',        // standing train: solid "HitTrain", roof walkable at TRAIN_HEIGHT
    MovingTrain = 'M',  // train driving towards the runner: "HitMovingTrain"
    Ramp = 'R',         // ramp up onto a train roof
    JumpBarrier = 'J',  // low barrier: jump it ("JumpBarrier")
    HighBarrier = 'H',  // tall barrier: jump it ("JumpHighBarrier")
    RollBarrier = 'L',  // raised bar: roll under it ("RollBarrier")
    Bush = 'B',         // bush trigger "bush"
    LightSignal = 'S',  // trigger "lightSignal"
    PowerBox = 'P',     // trigger "powerbox"
    Water = 'W',        // trigger "water"
    Bridge = '=',       // walkway over water
};

// What lies on a cell.
enum class CellItem : char {
    None = '.',
    Coins = 'c',      // part of a straight coin line (consecutive rows join)
    HighCoins = 'h',  // part of a coin line high above the roofs, shown only to a spring jump
    JumpArc = 'a',    // a coin arc starting at this row
    Single = 's',     // one coin on a spot
    PowerUp = 'p',    // power-up spawn spot (six pickups, the selection keeps one)
    SpringJump = 'u', // spring-jump shoes
    CheckPoint = 'k', // a check point at this row and lane
};

struct CellSpec {
    CellKind kind = CellKind::Empty;
    CellItem item = CellItem::None;
};

struct RowSpec {
    CellSpec cells[3];
    bool wallLeft = false;  // "HitLeftBoundSide" beside lane 0
    bool wallRight = false; // "HitRightBoundSide" beside lane 2
};

struct ZoneSpec {
    std::string kind; // "tunnel", "upstair", "downstair", "subway", "underpass", "oneway"
    std::vector<int> lanes{0, 1, 2};
    int from = 0; // first row
    int to = 0;   // last row (inclusive)
};

struct TutorialTriggerSpec {
    int row = 0;
    std::string text;
    bool displayMesh = false;
    float meshDir = 0.0f;
    bool allowHelmet = false;
    bool endTutorial = false;
};

enum class PieceList { Ordinary, Train, Special, Flight, Fixed };
enum class PieceRole { None, Start, End, Landing, Tutorial };

struct PieceRecord {
    std::string name;
    std::string file; // where it was read, for messages
    PieceList list = PieceList::Ordinary;
    PieceRole role = PieceRole::None;
    int environment = 0; // special pieces and environment pairs
    bool train = false;  // train variant (train list, special train pieces, train pairs and landing)
    int probability = 1;
    float zMinimum = 0.0f;
    std::optional<float> zMaximum; // absent: no upper bound
    float rowLength = 10.0f;
    float flightLength = 0.0f; // flight pieces: their length (they carry no rows)
    float movingTrainSpeed = 1.0f;
    int trainStopDistance = -1; // moving trains of the piece brake to rest this far before their root; -1: never
    std::vector<RowSpec> rows;
    std::vector<ZoneSpec> zones;
    std::vector<TutorialTriggerSpec> triggers;

    float ZSize() const { return list == PieceList::Flight ? flightLength : rowLength * static_cast<float>(rows.size()); }
};

struct PieceCatalogue {
    std::vector<PieceRecord> pieces;
    // Messages naming file and piece for everything the loader refused.
    std::vector<std::string> errors;
};

} // namespace lanebound
