// The other programs of the Windows save tests, one per mode, each run as a process of its own:
//   scan FOLDER        holds every file that appears or changes in FOLDER open for 30 ms with
//                      read-only sharing, as virus scanners and indexers do
//   load FILE          loads the level in a loop
//   save FILE N TILE   saves the level N times, filled with TILE, once its input gives a line
// Each prints "ready" when it has begun; scan and load run until their input ends. Each then
// prints what it saw on one line.
#include "MapStorage.h"
#include "WindowsText.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <windows.h>

using namespace morvane;

namespace {

constexpr DWORD HoldMilliseconds = 30;

// Sets `stop` once the parent closes our input.
void stopAtEndOfInput(HANDLE stop) {
    std::thread([stop] {
        char byte;
        while (std::fread(&byte, 1, 1, stdin) == 1) {
        }
        SetEvent(stop);
    }).detach();
}

void holdFor(const std::wstring& path, int& held) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        ++held;
        Sleep(HoldMilliseconds);
        CloseHandle(file);
    }
}

int scan(const std::wstring& folder) {
    const HANDLE directory = CreateFileW(
        folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    if (directory == INVALID_HANDLE_VALUE) {
        std::printf("cannot watch the folder: %lu\n", GetLastError());
        return 1;
    }
    const HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    OVERLAPPED changed{};
    changed.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    alignas(DWORD) static char buffer[64 * 1024];
    constexpr DWORD What = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE |
                           FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_CREATION;
    auto watch = [&] {
        ResetEvent(changed.hEvent);
        return ReadDirectoryChangesW(directory, buffer, sizeof buffer, FALSE, What, nullptr,
                                     &changed, nullptr) != 0;
    };
    if (!watch()) {
        std::printf("cannot watch the folder: %lu\n", GetLastError());
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    stopAtEndOfInput(stop);

    int held = 0;
    const HANDLE events[] = {changed.hEvent, stop};
    while (WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0) {
        DWORD bytes = 0;
        GetOverlappedResult(directory, &changed, &bytes, FALSE);
        for (DWORD at = 0; bytes != 0;) {
            const auto* entry = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(buffer + at);
            if (entry->Action != FILE_ACTION_REMOVED &&
                entry->Action != FILE_ACTION_RENAMED_OLD_NAME) {
                holdFor(folder + L"\\" +
                            std::wstring(entry->FileName, entry->FileNameLength / sizeof(wchar_t)),
                        held);
            }
            if (entry->NextEntryOffset == 0) {
                break;
            }
            at += entry->NextEntryOffset;
        }
        if (!watch()) {
            break;
        }
    }
    std::printf("held %d\n", held);
    return 0;
}

// A level saved by `save` is every cell of one tile other than 0; anything else seen by a load
// is a missing or damaged level.
bool isASavedLevel(const TileMap& map) {
    for (int p = 0; p < TileMap::Cells; ++p) {
        if (map.atPosition(p) == 0 || map.atPosition(p) != map.atPosition(0)) {
            return false;
        }
    }
    return true;
}

std::string describe(const TileMap& map) {
    int empty = 0;
    for (int p = 0; p < TileMap::Cells; ++p) {
        empty += map.atPosition(p) == 0 ? 1 : 0;
    }
    return empty == TileMap::Cells ? "an empty level (no file)"
                                   : "a damaged level: " + std::to_string(empty) + " empty cells";
}

int load(const std::string& fileName) {
    const HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    stopAtEndOfInput(stop);
    const MapStorage storage;
    int loads = 0;
    int bad = 0;
    std::string firstBad;
    std::printf("ready\n");
    std::fflush(stdout);
    while (WaitForSingleObject(stop, 0) == WAIT_TIMEOUT) {
        TileMap map;
        const ErrorOr<void> status = storage.LoadMap(fileName, map);
        ++loads;
        if (!status || !isASavedLevel(map)) {
            if (bad++ == 0) {
                firstBad = status ? describe(map) : status.error().message;
            }
        }
    }
    std::printf("loads %d bad %d %s\n", loads, bad, firstBad.c_str());
    return 0;
}

// Starts when its input gives a line, so that two savers start together.
int save(const std::string& fileName, int count, int tile) {
    std::printf("ready\n");
    std::fflush(stdout);
    char line[16];
    std::fgets(line, sizeof line, stdin);
    TileMap map;
    for (int p = 0; p < TileMap::Cells; ++p) {
        map.setAtPosition(p, static_cast<std::uint8_t>(tile));
    }
    const MapStorage storage;
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        if (const ErrorOr<void> status = storage.SaveMap(fileName, map); !status) {
            std::printf("%s\n", status.error().message.c_str());
            ++failed;
        }
    }
    std::printf("saved %d failed %d\n", count - failed, failed);
    return failed == 0 ? 0 : 1;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (mode == L"scan" && argc == 3) {
        return scan(argv[2]);
    }
    if (mode == L"load" && argc == 3) {
        return load(utf8Of(argv[2]));
    }
    if (mode == L"save" && argc == 5) {
        return save(utf8Of(argv[2]), std::stoi(argv[3]), std::stoi(argv[4]));
    }
    std::fprintf(stderr, "usage: map_file_worker scan FOLDER | load FILE | save FILE N TILE\n");
    return 2;
}
