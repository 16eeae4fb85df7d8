// Map files on Windows. A save writes a complete new file beside the old one and lets the system
// put it in the old one's place (ReplaceFileW), which keeps the old file's attributes and ACLs.
#include "FileSystem.h"
#include "SystemReason.h"
#include "WindowsText.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <windows.h>

namespace morvane {

namespace {

SystemError lastWindowsError() {
    return windowsReason(GetLastError());
}

bool holdsNul(const std::string& path) {
    return path.find('\0') != std::string::npos;
}

HANDLE handleOf(NativeFile file) {
    return reinterpret_cast<HANDLE>(file);
}

NativeFile nativeOf(HANDLE handle) {
    return reinterpret_cast<NativeFile>(handle);
}

bool isNotFound(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Closes a handle when it goes.
class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle(handle) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE get() const { return handle; }
    bool valid() const { return handle != INVALID_HANDLE_VALUE; }
    void reset(HANDLE other = INVALID_HANDLE_VALUE) {
        if (valid()) {
            CloseHandle(handle);
        }
        handle = other;
    }

private:
    HANDLE handle;
};

std::wstring directoryOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
}

std::wstring nameOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

SystemError refuseAnythingButADiskFile(HANDLE file) {
    if (GetFileType(file) != FILE_TYPE_DISK) {
        return std::string(NotARegularFile);
    }
    return std::nullopt;
}

// ---- Temporary files --------------------------------------------------------------------------

// Short whatever the level's name; the hash of the level's name lets the next save of the same
// level find what a killed one left.
std::wstring temporaryPrefixFor(const std::wstring& fileName) {
    std::uint32_t hash = 2166136261u; // FNV-1a over the UTF-16 code units
    for (const wchar_t c : fileName) {
        hash = (hash ^ static_cast<std::uint16_t>(c)) * 16777619u;
    }
    static const wchar_t* const digits = L"0123456789abcdef";
    std::wstring prefix = L".morvane-";
    for (int shift = 28; shift >= 0; shift -= 4) {
        prefix += digits[(hash >> shift) & 0xf];
    }
    return prefix + L"-";
}

std::wstring temporaryName(const std::wstring& prefix) {
    static unsigned counter = 0;
    return prefix + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++);
}

// A writer keeps its temporary file open without sharing, so one that can be deleted was left
// by a writer that is gone.
void removeAbandonedTemporaries(const std::wstring& directory, const std::wstring& prefix) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((directory + prefix + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            DeleteFileW((directory + found.cFileName).c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// ---- Saving -----------------------------------------------------------------------------------

// Opening the old file for writing asks the system whether the caller may write it (a replace
// would not ask); the C library gives the same reason on every system ("Permission denied").
SystemError checkWritable(const std::wstring& path) {
    const int fd = _wopen(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
        return reasonFor(errno);
    }
    SystemError refused = refuseAnythingButADiskFile(reinterpret_cast<HANDLE>(_get_osfhandle(fd)));
    _close(fd);
    return refused;
}

class Save {
public:
    Save(const FileSystem& files, const std::wstring& target, DWORD attributes,
         std::string_view contents)
        : files(files), target(target), exists(attributes != INVALID_FILE_ATTRIBUTES),
          newAttributes(keptAttributes(attributes)), contents(contents),
          directory(directoryOf(target)), prefix(temporaryPrefixFor(nameOf(target))) {}

    SystemError run() {
        removeAbandonedTemporaries(directory, prefix);
        Handle file;
        std::wstring name;
        if (!create(file, name)) {
            const DWORD why = GetLastError();
            if (why == ERROR_ACCESS_DENIED && exists) {
                return writeInPlace(); // a folder the user may not write
            }
            return windowsReason(why);
        }
        SystemError failure = fill(file.get());
        file.reset();
        if (!failure) {
            failure = putInPlace(directory + name);
        }
        if (failure) {
            DeleteFileW((directory + name).c_str());
        }
        return failure;
    }

private:
    bool create(Handle& file, std::wstring& name) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            name = temporaryName(prefix);
            file.reset(CreateFileW((directory + name).c_str(), GENERIC_WRITE, 0, nullptr,
                                   CREATE_NEW, newAttributes, nullptr));
            if (file.valid() || GetLastError() != ERROR_FILE_EXISTS) {
                return file.valid();
            }
        }
        return false;
    }

    SystemError fill(HANDLE file) const {
        if (SystemError failure = files.writeAll(nativeOf(file), contents)) {
            return failure;
        }
        if (!FlushFileBuffers(file)) {
            return lastWindowsError();
        }
        return std::nullopt;
    }

    SystemError putInPlace(const std::wstring& written) const {
        if (exists) {
            if (ReplaceFileW(target.c_str(), written.c_str(), nullptr,
                             REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
                return std::nullopt;
            }
            return lastWindowsError();
        }
        if (MoveFileExW(written.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
            return std::nullopt;
        }
        return lastWindowsError();
    }

    // The content is complete in memory; if the write fails, the old bytes are put back.
    SystemError writeInPlace() const {
        const Handle file(CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid()) {
            return lastWindowsError();
        }
        std::string oldBytes;
        const bool kept = readAll(file.get(), oldBytes);
        if (SystemError failure = overwrite(file.get(), contents)) {
            if (kept) {
                overwrite(file.get(), oldBytes);
            }
            return failure;
        }
        return std::nullopt;
    }

    bool readAll(HANDLE file, std::string& bytes) const {
        char buffer[4096];
        for (;;) {
            std::size_t got = 0;
            if (files.readSome(nativeOf(file), buffer, sizeof buffer, got)) {
                return false;
            }
            if (got == 0) {
                return true;
            }
            bytes.append(buffer, got);
        }
    }

    // The content first and the cut after, so the file is never left empty.
    SystemError overwrite(HANDLE file, std::string_view bytes) const {
        if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
            return lastWindowsError();
        }
        if (SystemError failure = files.writeAll(nativeOf(file), bytes)) {
            return failure;
        }
        if (!SetEndOfFile(file) || !FlushFileBuffers(file)) {
            return lastWindowsError();
        }
        return std::nullopt;
    }

    // ReplaceFileW keeps the old file's ACLs, streams and creation time but takes the new
    // file's attributes, so the new file is made with the old one's.
    static DWORD keptAttributes(DWORD old) {
        constexpr DWORD Kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                               FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
        if (old == INVALID_FILE_ATTRIBUTES || (old & Kept) == 0) {
            return FILE_ATTRIBUTE_NORMAL;
        }
        return old & Kept;
    }

    const FileSystem& files;
    const std::wstring target;
    const bool exists;
    const DWORD newAttributes;
    const std::string_view contents;
    const std::wstring directory;
    const std::wstring prefix;
};

} // namespace

SystemError FileSystem::writeSome(NativeFile file, std::string_view bytes,
                                  std::size_t& written) const {
    constexpr std::size_t MostAtOnce = 1u << 30;
    DWORD done = 0;
    const DWORD size = static_cast<DWORD>(bytes.size() < MostAtOnce ? bytes.size() : MostAtOnce);
    if (!WriteFile(handleOf(file), bytes.data(), size, &done, nullptr)) {
        return lastWindowsError();
    }
    written = done;
    return std::nullopt;
}

SystemError FileSystem::readSome(NativeFile file, char* buffer, std::size_t capacity,
                                 std::size_t& got) const {
    constexpr std::size_t MostAtOnce = 1u << 30;
    DWORD done = 0;
    const DWORD size = static_cast<DWORD>(capacity < MostAtOnce ? capacity : MostAtOnce);
    if (!ReadFile(handleOf(file), buffer, size, &done, nullptr)) {
        return lastWindowsError();
    }
    got = done;
    return std::nullopt;
}

SystemError FileSystem::replaceFile(const std::string& path, std::string_view contents) const {
    if (holdsNul(path)) {
        return reasonFor(EINVAL);
    }
    const std::wstring target = wideOf(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists && !isNotFound(GetLastError())) {
        return lastWindowsError();
    }
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return reasonFor(EISDIR);
    }
    if (exists) {
        if (SystemError refused = checkWritable(target)) {
            return refused;
        }
    }
    return Save(*this, target, attributes, contents).run();
}

// ---- Loading ----------------------------------------------------------------------------------

// Opened without sharing write or delete: until it is closed, no other save can change or
// replace the file, so an empty file seen here is still that file when it is removed.
FileReader::FileReader(const FileSystem& files, const std::string& path)
    : files(files), path(path) {
    if (holdsNul(path)) {
        error = reasonFor(EINVAL);
        return;
    }
    const std::wstring name = wideOf(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        error = reasonFor(EISDIR);
        return;
    }
    HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
        // A file the user may read but not delete is still read.
        handle = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD why = GetLastError();
        isMissing = isNotFound(why);
        if (!isMissing) {
            error = windowsReason(why);
        }
        return;
    }
    if ((error = refuseAnythingButADiskFile(handle))) {
        CloseHandle(handle);
        return;
    }
    file = nativeOf(handle);
}

FileReader::~FileReader() {
    close();
}

void FileReader::close() {
    if (file != -1) {
        CloseHandle(handleOf(file));
        file = -1;
    }
}

SystemError FileReader::size(std::uint64_t& bytes) const {
    LARGE_INTEGER length{};
    if (!GetFileSizeEx(handleOf(file), &length)) {
        return lastWindowsError();
    }
    bytes = static_cast<std::uint64_t>(length.QuadPart);
    return std::nullopt;
}

SystemError FileReader::closeAndRemoveIfStillEmpty() {
    std::uint64_t length = 0;
    if (SystemError failure = size(length)) {
        return failure;
    }
    SystemError failure;
    if (length == 0) {
        FILE_DISPOSITION_INFO remove{};
        remove.DeleteFile = TRUE;
        if (!SetFileInformationByHandle(handleOf(file), FileDispositionInfo, &remove,
                                        sizeof remove)) {
            failure = lastWindowsError();
        }
    }
    close();
    return failure;
}

} // namespace morvane
