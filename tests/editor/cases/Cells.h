// A cell of the map holding a tile, for tables of what a map must hold after some steps.
#pragma once

namespace morvane::test::cases {

struct Cell {
    int column;
    int row;
    int tile;
};

} // namespace morvane::test::cases
