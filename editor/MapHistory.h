// The changes of the map that undo takes back and redo makes again: for each step, the whole map
// as it was on the other side of the step, at most Depth steps each way.
#pragma once

#include "TileMap.h"

#include <cstddef>
#include <deque>

namespace morvane {

class MapHistory {
public:
    // A map is 768 bytes, so the steps kept both ways take some 150 KB at most.
    static constexpr std::size_t Depth = 100;

    // To be called with the map just before it changes. The change joins the open step, or opens
    // a new one, which drops the steps there were to redo; the oldest step goes beyond Depth.
    void changing(const TileMap& before);
    // The next change opens a new step.
    void closeStep() { open = false; }
    // A change made at once, such as a Clear or a Load: a step of its own if it changed a cell.
    void changed(const TileMap& before, const TileMap& after);

    // Brings the map back to before the last step, or forward again over the last step undone;
    // false, with the map unchanged, when there is none.
    bool undo(TileMap& map);
    bool redo(TileMap& map);

private:
    std::deque<TileMap> undoSteps;
    std::deque<TileMap> redoSteps;
    bool open = false;
};

} // namespace morvane
