// Encoding then decoding arbitrary grids: the line is exactly the plain greedy encoding, has the
// shape of a map file line, and decodes to the grid it came from.
#include "FuzzCheck.h"
#include "GridChecks.h"
#include "MapCodec.h"
#include "ReferenceCodec.h"
#include "TileMap.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace morvane;
using namespace morvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Input byte p gives the tile of position p; cells past the input stay 0.
    ReferenceGrid cells{};
    TileMap map;
    for (std::size_t p = 0; p < size && p < cells.size(); ++p) {
        cells[p] = data[p] & 15;
        map.setAtPosition(static_cast<int>(p), cells[p]);
    }

    const std::string line = encodeMap(map);
    requireLineShape(line);
    require(line == referenceEncode(cells), "the line is the greedy encoding of the grid");

    TileMap decoded;
    decodeMap(line, decoded);
    require(decoded == map, "encoding then decoding gives the same grid");
    require(sameCells(decoded, referenceDecode(line).cells), "the reference reads the line alike");
    return 0;
}
