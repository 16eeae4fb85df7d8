// The undo and redo steps of the map.
#include "MapHistory.h"

#include <utility>

namespace morvane {

namespace {

// Moves the map to the last state of from, keeping the map's present state on to.
bool step(TileMap& map, std::deque<TileMap>& from, std::deque<TileMap>& to) {
    if (from.empty()) {
        return false;
    }
    to.push_back(std::exchange(map, from.back()));
    from.pop_back();
    return true;
}

} // namespace

void MapHistory::changing(const TileMap& before) {
    if (open) {
        return;
    }
    open = true;
    redoSteps.clear();
    undoSteps.push_back(before);
    if (undoSteps.size() > Depth) {
        undoSteps.pop_front();
    }
}

void MapHistory::changed(const TileMap& before, const TileMap& after) {
    closeStep();
    if (before != after) {
        changing(before);
        closeStep();
    }
}

bool MapHistory::undo(TileMap& map) {
    closeStep();
    return step(map, undoSteps, redoSteps);
}

bool MapHistory::redo(TileMap& map) {
    closeStep();
    return step(map, redoSteps, undoSteps);
}

} // namespace morvane
