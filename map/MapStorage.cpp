#include "MapStorage.h"

#include "FileSystem.h"
#include "MapCodec.h"

#include <array>
#include <string_view>

namespace morvane {

namespace {

constexpr std::string_view LineEnd = "\r\n";

MapError failure(std::string_view action, const std::string& fileName, const std::string& why) {
    return MapError{"Could not " + std::string(action) + " " + fileName + ": " + why};
}

// Reads no more than decoding can still use, however large the file is.
MapStatus decodeFile(const FileReader& file, const std::string& fileName, TileMap& map) {
    std::array<char, MaxLineLength> buffer;
    MapDecoder decoder(map);
    while (!decoder.finished()) {
        const std::size_t wanted = decoder.bytesWanted();
        std::size_t got = 0;
        if (SystemError error = file.read(buffer.data(), wanted, got)) {
            map.clear();
            return failure("load", fileName, *error);
        }
        decoder.decode(std::string_view(buffer.data(), got));
        if (got < wanted) {
            break; // the end of the file
        }
    }
    return std::nullopt;
}

const FileSystem& systemFiles() {
    static const FileSystem files;
    return files;
}

} // namespace

MapStorage::MapStorage() : files(&systemFiles()) {}

MapStorage::MapStorage(const FileSystem& files) : files(&files) {}

MapStatus MapStorage::SaveMap(const std::string& fileName, const TileMap& map) const {
    std::string contents = encodeMap(map);
    contents += LineEnd;
    if (SystemError error = files->replaceFile(fileName, contents)) {
        return failure("save", fileName, *error);
    }
    return std::nullopt;
}

MapStatus MapStorage::LoadMap(const std::string& fileName, TileMap& map) const {
    map.clear();
    FileReader file(*files, fileName);
    if (file.missing()) {
        return std::nullopt;
    }
    if (file.openError()) {
        return failure("load", fileName, *file.openError());
    }
    std::uint64_t length = 0;
    if (SystemError error = file.size(length)) {
        return failure("load", fileName, *error);
    }
    if (length != 0) {
        return decodeFile(file, fileName, map);
    }
    if (SystemError error = file.closeAndRemoveIfStillEmpty()) {
        return failure("remove the empty file", fileName, *error);
    }
    return std::nullopt;
}

} // namespace morvane
