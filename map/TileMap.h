// The level being edited: a fixed grid of 12 x 64 tile indices, all 0 when new.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace morvane {

class TileMap {
public:
    static constexpr int Columns = 12;
    static constexpr int Rows = 64;
    static constexpr int Cells = Columns * Rows;
    static constexpr int TileKinds = 16;

    // Callers keep column in 0..Columns-1 and row in 0..Rows-1.
    std::uint8_t get(int column, int row) const { return cells[positionOf(column, row)]; }
    void set(int column, int row, std::uint8_t tile) { cells[positionOf(column, row)] = tile; }

    // Map order is row-major: position p is row p / Columns, column p % Columns.
    std::uint8_t atPosition(int position) const { return cells[position]; }
    void setAtPosition(int position, std::uint8_t tile) { cells[position] = tile; }
    static constexpr int positionOf(int column, int row) { return row * Columns + column; }

    // All cells in map order, for the codec, which reads and writes them many at a time.
    std::span<const std::uint8_t, Cells> inMapOrder() const { return cells; }
    std::span<std::uint8_t, Cells> inMapOrder() { return cells; }

    void clear() { cells.fill(0); }

    bool operator==(const TileMap&) const = default;

private:
    std::array<std::uint8_t, Cells> cells{};
};

} // namespace morvane
