// Saving and loading one level's map file.
#pragma once

#include "Error.h"
#include "TileMap.h"

#include <string>

namespace morvane {

class FileSystem;

class MapStorage {
public:
    MapStorage(); // the system's real files
    explicit MapStorage(const FileSystem& files);

    // Writes the encoded line and CR LF in place of the file's old content. On failure the old
    // file is untouched. Only a regular file is replaced.
    ErrorOr<void> SaveMap(const std::string& fileName, const TileMap& map) const;

    // Clears the grid, then fills it from the file. A missing file leaves the grid cleared and
    // creates nothing; an empty regular file is removed. Anything but a regular file is an error
    // and is left alone.
    ErrorOr<void> LoadMap(const std::string& fileName, TileMap& map) const;

private:
    const FileSystem* files;
};

} // namespace morvane
