// The candidate selector of the assembler: the class-wide catalogue lists filled by the pieces
// themselves, the candidates allowed at a z and a weighted draw over them.
#pragma once

#include <vector>

namespace lanebound {

class TrackPiece;

class TrackPieceController {
public:
    // Candidates = ordinary pieces with zMinimum <= z < zMaximum.
    void Initialize(float z);
    // Candidates for the environment being entered at z (bounds inclusive); kept when none qualify.
    void MoveForward(float z);
    // Expands the candidates' weights into the draw list.
    void Recalculate();
    bool CanDeliver() const { return !randomSpace.empty(); }
    // A weighted draw among the candidates; nullptr when there are none.
    TrackPiece* GetRandomActive() const;
    // The index-th flight piece counted from the end of the current list; nullptr past the list.
    TrackPiece* GetJetPakPiece(int index) const;

    // Class-wide catalogue lists, sorted by zMinimum (a new piece goes before equal ones).
    static void AddToChunks(TrackPiece& piece);
    static void AddToTrainChunks(TrackPiece& piece);
    static void AddToSpecialChunks(TrackPiece& piece);
    // Drops a destroyed piece from every list.
    static void Forget(TrackPiece& piece);
    static const std::vector<TrackPiece*>& TrackPieces();
    static const std::vector<TrackPiece*>& TrainTrackPieces();
    static const std::vector<TrackPiece*>& SpecialTrackPieces();

    const std::vector<TrackPiece*>& ActiveCandidates() const { return activeTrackPieces; }

private:
    static const std::vector<TrackPiece*>& BaseList();

    std::vector<TrackPiece*> activeTrackPieces;
    std::vector<int> randomSpace;
};

} // namespace lanebound
