/*
 * Turns a TileMap into a file's bytes and back, leaving the disk work to FileSystem and FileReader
 * and the format to MapCodec. Saving encodes the whole map before the file is replaced. Loading
 * clears the grid, then feeds the decoder one piece at a time until it is finished or the file
 * ends.
 */
#include "MapStorage.h"

#include "FileSystem.h"
#include "MapCodec.h"

#include <array>
#include <string_view>

namespace morvane {

namespace {

Error failure(std::string_view action, const std::string& fileName, const Error& why) {
    return Error{"Could not " + std::string(action) + " " + fileName + ": " + why.message};
}

const FileSystem& systemFiles() {
    static const FileSystem files;
    return files;
}

} // namespace

MapStorage::MapStorage() : files(&systemFiles()) {}

// Only the address is kept, so the caller's FileSystem must outlive this object.
MapStorage::MapStorage(const FileSystem& files) : files(&files) {}

ErrorOr<void> MapStorage::SaveMap(const std::string& fileName, const TileMap& map) const {
    const ErrorOr<void> saved = files->replaceFile(fileName, encodeMap(map) + "\r\n");
    return saved ? saved : failure("save", fileName, saved.error());
}

ErrorOr<void> MapStorage::LoadMap(const std::string& fileName, TileMap& map) const {
    map.clear();
    FileReader file(*files, fileName);
    if (file.missing()) {
        return {};
    }
    if (!file.opened()) {
        return failure("load", fileName, file.opened().error());
    }
    const ErrorOr<std::uint64_t> length = file.size();
    if (!length) {
        return failure("load", fileName, length.error());
    }
    if (*length == 0) {
        const ErrorOr<void> removed = file.closeAndRemoveIfStillEmpty();
        return removed ? removed : failure("remove the empty file", fileName, removed.error());
    }
    // No more is read than decoding can still use, however large the file is.
    std::array<char, MaxLineLength> buffer;
    MapDecoder decoder(map);
    while (!decoder.finished()) {
        const std::size_t wanted = decoder.bytesWanted();
        const ErrorOr<std::size_t> got = file.read(buffer.data(), wanted);
        if (!got) {
            // Earlier pieces may already have filled cells, so a failed read must not leave half a
            // level behind.
            map.clear();
            return failure("load", fileName, got.error());
        }
        decoder.decode(std::string_view(buffer.data(), *got));
        // Fewer bytes than asked for is no error: a file that ends early still loads, with
        // whatever was decoded so far.
        if (*got < wanted) {
            break; // the end of the file
        }
    }
    return {};
}

} // namespace morvane
