// The decoder over arbitrary bytes: it fills the grid exactly as the plain reading of the format
// does, never looks at a byte past the group it stops in, gives the same grid however the data
// is split into whole groups, and what it decoded survives encoding and decoding again.
#include "FuzzCheck.h"
#include "GridChecks.h"
#include "MapCodec.h"
#include "ReferenceCodec.h"
#include "TileMap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <sanitizer/asan_interface.h>
#include <string_view>

using namespace morvane;
using namespace morvane::fuzz;

namespace {

// Decodes a copy of the data whose bytes after `bytesLookedAt` are poisoned, so that reading
// any of them stops the fuzzer. The grid lives on the heap, so a write past it is caught too.
std::unique_ptr<TileMap> decodeGuarded(std::string_view bytes, std::size_t bytesLookedAt) {
    // Allocated to the byte (one more, so that even empty data has an address): AddressSanitizer
    // can poison the end of an allocation, not a stretch in the middle of it.
    const std::size_t allocated = bytes.size() + 1;
    const std::unique_ptr<char[]> copy = std::make_unique<char[]>(allocated);
    std::copy(bytes.begin(), bytes.end(), copy.get());
    const std::size_t unread = allocated - bytesLookedAt;
    ASAN_POISON_MEMORY_REGION(copy.get() + bytesLookedAt, unread);
    require(__asan_address_is_poisoned(copy.get() + bytesLookedAt),
            "the bytes past the last group looked at are poisoned");
    auto map = std::make_unique<TileMap>();
    decodeMap(std::string_view(copy.get(), bytes.size()), *map);
    ASAN_UNPOISON_MEMORY_REGION(copy.get() + bytesLookedAt, unread);
    return map;
}

// Where decoding stopped and why, as the decoder reports it after the last chunk.
void requireSameReport(const MapDecoder& decoder, const ReferenceDecoding& expected) {
    require(decoder.bytesDecoded() == expected.bytesLookedAt,
            "the decoder reports the bytes of every group it read");
    require(decoder.cellsWritten() == expected.cellsWritten, "the decoder reports its cells");
    const DecodeStop stop = expected.endMarker                        ? DecodeStop::EndMarker
                            : expected.cellsWritten == ReferenceCells ? DecodeStop::LastCell
                                                                      : DecodeStop::EndOfData;
    require(decoder.stop() == stop, "the decoder reports why it stopped");
}

// Feeds the data in chunks of 0 to 8 whole groups, as a reader of a file would, the split
// chosen from the data itself so that every input splits the same way each run.
std::unique_ptr<TileMap> decodeInChunks(std::string_view bytes, const ReferenceDecoding& expected) {
    std::minstd_rand splits(static_cast<unsigned>(bytes.size()) * 2654435761u +
                            (bytes.empty() ? 0u : static_cast<unsigned char>(bytes.front())));
    auto map = std::make_unique<TileMap>();
    MapDecoder decoder(*map);
    std::size_t wantedBefore = decoder.bytesWanted();
    require(wantedBefore == ReferenceCells * 4, "a new decoder wants 768 groups");
    while (!bytes.empty()) {
        std::size_t chunk = (splits() % 9) * 4;
        if (chunk >= bytes.size()) {
            chunk = bytes.size(); // the last chunk may end in part of a group
        }
        decoder.decode(bytes.substr(0, chunk));
        bytes.remove_prefix(chunk);
        const std::size_t wanted = decoder.bytesWanted();
        require(wanted % 4 == 0 && wanted <= wantedBefore,
                "bytesWanted is whole groups, never more");
        require(decoder.finished() == (wanted == 0), "a finished decoder wants nothing");
        wantedBefore = wanted;
    }
    requireSameReport(decoder, expected);
    return map;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ReferenceDecoding expected = referenceDecode(bytes);
    require(expected.bytesLookedAt <= ReferenceCells * 4, "at most 768 groups are looked at");

    const std::unique_ptr<TileMap> whole = decodeGuarded(bytes, expected.bytesLookedAt);
    requireTilesInRange(*whole);
    require(sameCells(*whole, expected.cells), "decodeMap fills the grid as the format says");

    const std::unique_ptr<TileMap> chunked = decodeInChunks(bytes, expected);
    require(*chunked == *whole, "decoding in chunks of whole groups gives the same grid");

    const std::string line = encodeMap(*whole);
    requireLineShape(line);
    TileMap again;
    decodeMap(line, again);
    require(again == *whole, "encoding then decoding what was decoded gives the same grid");
    return 0;
}
