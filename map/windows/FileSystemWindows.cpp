// Map files on Windows. A save writes a complete new file beside the old one, with the old one's
// attributes and access control list, and renames it over the old one in one step.
#include "FileSystem.h"
#include "SystemReason.h"
#include "TemporaryName.h"
#include "WindowsText.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>

namespace morvane {

namespace {

Error lastWindowsError() {
    const DWORD code = GetLastError();
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason =
        length != 0 ? std::wstring(text, length) : L"Windows error " + std::to_wstring(code);
    LocalFree(text);
    reason.erase(reason.find_last_not_of(L"\r\n. ") + 1);
    return Error{utf8Of(reason), static_cast<int>(code)};
}

ErrorOr<void> succeeded(bool done) {
    return done ? ErrorOr<void>() : lastWindowsError();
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

using Handle = std::unique_ptr<void, decltype([](HANDLE handle) { CloseHandle(handle); })>;

ErrorOr<void> refuseAnythingButADiskFile(HANDLE file) {
    return GetFileType(file) == FILE_TYPE_DISK ? ErrorOr<void>()
                                               : Error{std::string(NotARegularFile)};
}

bool markForDeletion(HANDLE file) {
    FILE_DISPOSITION_INFO remove{.DeleteFile = TRUE};
    return SetFileInformationByHandle(file, FileDispositionInfo, &remove, sizeof remove) != 0;
}

// A writer keeps its temporary file open without sharing, so one that can be deleted was left
// by a writer that is gone. Only the exact name form: never a user's own file of that prefix.
void removeAbandonedTemporaries(const std::wstring& directory, const std::string& prefix) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((directory + wideOf(prefix) + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        if (isTemporaryName(utf8Of(found.cFileName), prefix)) {
            DeleteFileW((directory + found.cFileName).c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// Virus scanners and indexers open every new file for a moment, and another editor may be
// loading or saving the same level; a step they block is tried again for a short time.
constexpr ULONGLONG MostMillisecondsHeld = 2000;

// A rename meets ERROR_ACCESS_DENIED while the file it replaces is open without shared deletion.
template <typename Step> bool retryWhileHeld(Step step, bool orDenied = false) {
    const ULONGLONG giveUpAt = GetTickCount64() + MostMillisecondsHeld;
    for (DWORD pause = 1; !step(); pause = std::min<DWORD>(pause * 2, 32)) {
        const DWORD why = GetLastError();
        const bool held = why == ERROR_SHARING_VIOLATION || why == ERROR_LOCK_VIOLATION ||
                          (orDenied && why == ERROR_ACCESS_DENIED);
        if (!held || GetTickCount64() >= giveUpAt) {
            return false;
        }
        Sleep(pause);
    }
    return true;
}

Handle openFile(const std::wstring& path, DWORD access, DWORD sharing,
                DWORD disposition = OPEN_EXISTING, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
    HANDLE handle = INVALID_HANDLE_VALUE;
    retryWhileHeld([&] {
        handle = CreateFileW(path.c_str(), access, sharing, nullptr, disposition, flags, nullptr);
        return handle != INVALID_HANDLE_VALUE;
    });
    return Handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// Windows takes '/' for '\' in a name, but not in every call (names after "\\?\"), so each name
// is given to the system with backslashes only.
std::wstring windowsNameOf(const std::string& path) {
    std::wstring name = wideOf(path);
    std::replace(name.begin(), name.end(), L'/', L'\\');
    return name;
}

// A name from a call that says its length, counting the final NUL only when given too little room.
template <typename Call> ErrorOr<std::wstring> askForName(Call call) {
    const DWORD length = call(nullptr, 0);
    std::wstring name(length, L'\0');
    const DWORD written = length == 0 ? 0 : call(name.data(), length);
    if (written == 0 || written >= length) {
        return lastWindowsError();
    }
    name.resize(written);
    return name;
}

// The full name of a new name, for a rename, which takes no relative names.
ErrorOr<std::wstring> fullNameOf(const std::wstring& path) {
    const ErrorOr<std::wstring> full = askForName([&](wchar_t* name, DWORD room) {
        return GetFullPathNameW(path.c_str(), room, name, nullptr);
    });
    if (!full || full->rfind(L"\\\\?\\", 0) == 0 || full->rfind(L"\\\\.\\", 0) == 0) {
        return full;
    }
    return full->rfind(L"\\\\", 0) == 0 ? L"\\\\?\\UNC\\" + full->substr(2) : L"\\\\?\\" + *full;
}

bool isLink(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// The file the name's links lead to: a save writes that file and keeps the links.
ErrorOr<std::wstring> finalNameOf(HANDLE file, const std::wstring& path) {
    const ErrorOr<std::wstring> final = askForName([&](wchar_t* name, DWORD room) {
        return GetFinalPathNameByHandleW(file, name, room, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    });
    // A volume without a drive letter has no such name: only a link itself needs it.
    return final || isLink(path) ? final : path;
}

// What a save takes over from the file it replaces; only the name for a new file.
struct Old {
    std::wstring name;
    bool exists = false;
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    FILETIME created{};
    std::vector<char> security{}; // empty where the volume keeps none
};

// Opening the old file for writing asks the system whether the caller may write it (a rename
// over it would not ask); the C library's reason is the one every system gives.
ErrorOr<Old> readOld(const std::wstring& path) {
    const Handle file = openFile(path, FILE_WRITE_DATA | FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    if (!file) {
        return GetLastError() == ERROR_ACCESS_DENIED ? errorFor(EACCES) : lastWindowsError();
    }
    if (const ErrorOr<void> disk = refuseAnythingButADiskFile(file.get()); !disk) {
        return disk.error();
    }
    BY_HANDLE_FILE_INFORMATION data{};
    if (!GetFileInformationByHandle(file.get(), &data)) {
        return lastWindowsError();
    }
    // Only a process with every privilege (as Wine run by root) could write a read-only file.
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return errorFor(EACCES);
    }
    const ErrorOr<std::wstring> final = finalNameOf(file.get(), path);
    if (!final) {
        return final.error();
    }
    constexpr DWORD Carried = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                              FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    Old old{*final, true, data.dwFileAttributes & Carried, data.ftCreationTime};
    DWORD needed = 0;
    GetFileSecurityW(old.name.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
    if (needed == 0) {
        const DWORD why = GetLastError(); // a volume that keeps no lists says so
        return why == ERROR_NOT_SUPPORTED || why == ERROR_INVALID_FUNCTION ? ErrorOr<Old>(old)
                                                                           : lastWindowsError();
    }
    old.security.resize(needed);
    if (!GetFileSecurityW(old.name.c_str(), DACL_SECURITY_INFORMATION, old.security.data(), needed,
                          &needed)) {
        return lastWindowsError();
    }
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL acl = nullptr;
    if (!GetSecurityDescriptorDacl(old.security.data(), &present, &acl, &defaulted) || !present) {
        old.security.clear(); // copying no list would open the file to everyone
    }
    return old;
}

// One rename: the level's name leads to the old file until it leads to the new one.
ErrorOr<void> putInPlace(HANDLE file, const std::wstring& target) {
    const ErrorOr<std::wstring> full = fullNameOf(target);
    if (!full) {
        return full.error();
    }
    const std::size_t nameBytes = full->size() * sizeof(wchar_t);
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->FileNameLength = static_cast<DWORD>(nameBytes);
    std::copy(full->begin(), full->end(),
              reinterpret_cast<wchar_t*>(buffer.data() + offsetof(FILE_RENAME_INFO, FileName)));
    return succeeded(retryWhileHeld(
        [&] {
            return SetFileInformationByHandle(file, FileRenameInfo, rename,
                                              static_cast<DWORD>(buffer.size())) != 0;
        },
        true));
}

ErrorOr<void> fillAndPutInPlace(const FileSystem& files, HANDLE file, const Old& old,
                                std::string_view contents) {
    if (!old.security.empty() && !SetKernelObjectSecurity(file, DACL_SECURITY_INFORMATION,
                                                          const_cast<char*>(old.security.data()))) {
        return lastWindowsError();
    }
    if (old.exists && !SetFileTime(file, &old.created, nullptr, nullptr)) {
        return lastWindowsError();
    }
    if (const ErrorOr<void> written = files.writeAll(nativeOf(file), contents); !written) {
        return written;
    }
    return FlushFileBuffers(file) ? putInPlace(file, old.name) : lastWindowsError();
}

ErrorOr<void> save(const FileSystem& files, const Old& old, std::string_view contents) {
    const std::size_t nameAt = old.name.find_last_of(L"\\/") + 1; // 0 where there is no folder
    const std::wstring directory = old.name.substr(0, nameAt);
    const std::string prefix = temporaryPrefix(std::wstring_view(old.name).substr(nameAt));
    removeAbandonedTemporaries(directory, prefix);
    // Opened without sharing, so nothing else reads, changes or removes it before it is the
    // level, and other saves know it is not abandoned.
    Handle file;
    int attempts = 0;
    do {
        const std::wstring name = wideOf(temporaryName(prefix, GetCurrentProcessId()));
        file = openFile(directory + name, GENERIC_WRITE | DELETE | WRITE_DAC, 0, CREATE_NEW,
                        old.attributes);
    } while (!file && GetLastError() == ERROR_FILE_EXISTS && ++attempts < 100);
    if (!file && GetLastError() == ERROR_ACCESS_DENIED && old.exists) {
        // A folder the user may not write.
        const Handle inPlace = openFile(old.name, GENERIC_READ | GENERIC_WRITE, 0);
        return inPlace ? files.writeInPlace(nativeOf(inPlace.get()), contents) : lastWindowsError();
    }
    if (!file) {
        return lastWindowsError();
    }
    const ErrorOr<void> saved = fillAndPutInPlace(files, file.get(), old, contents);
    if (!saved) {
        markForDeletion(file.get()); // still under its own name: the old file is as it was
    }
    return saved;
}

// At most a gigabyte at a time, as one call can take.
DWORD partOf(std::size_t size) {
    return static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
}

} // namespace

ErrorOr<std::size_t> FileSystem::writeSome(NativeFile file, std::string_view bytes) const {
    DWORD done = 0;
    const bool written =
        WriteFile(handleOf(file), bytes.data(), partOf(bytes.size()), &done, nullptr);
    return written ? ErrorOr<std::size_t>(done) : lastWindowsError();
}

ErrorOr<std::size_t> FileSystem::readSome(NativeFile file, char* buffer,
                                          std::size_t capacity) const {
    DWORD done = 0;
    const bool got = ReadFile(handleOf(file), buffer, partOf(capacity), &done, nullptr);
    return got ? ErrorOr<std::size_t>(done) : lastWindowsError();
}

ErrorOr<std::uint64_t> FileSystem::sizeOf(NativeFile file) const {
    LARGE_INTEGER length{};
    const bool known = GetFileSizeEx(handleOf(file), &length);
    return known ? ErrorOr<std::uint64_t>(length.QuadPart) : lastWindowsError();
}

ErrorOr<void> FileSystem::rewind(NativeFile file) const {
    return succeeded(SetFilePointerEx(handleOf(file), LARGE_INTEGER{}, nullptr, FILE_BEGIN));
}

ErrorOr<void> FileSystem::cutAndFlush(NativeFile file, std::uint64_t size) const {
    const LARGE_INTEGER end{.QuadPart = static_cast<LONGLONG>(size)};
    return succeeded(SetFilePointerEx(handleOf(file), end, nullptr, FILE_BEGIN) &&
                     SetEndOfFile(handleOf(file)) && FlushFileBuffers(handleOf(file)));
}

ErrorOr<void> FileSystem::replaceFile(const std::string& path, std::string_view contents) const {
    if (holdsNul(path)) {
        return errorFor(EINVAL);
    }
    const std::wstring name = windowsNameOf(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return isNotFound(GetLastError()) ? save(*this, Old{name}, contents) : lastWindowsError();
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return errorFor(EISDIR);
    }
    const ErrorOr<Old> old = readOld(name);
    return old ? save(*this, *old, contents) : old.error();
}

// Opened without sharing write or delete: until it is closed, no save can change or replace the
// file, so an empty file seen here is still that file when it is removed.
FileReader::FileReader(const FileSystem& files, const std::string& path)
    : files(files), path(path) {
    if (holdsNul(path)) {
        openResult = errorFor(EINVAL);
        return;
    }
    const std::wstring name = windowsNameOf(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        openResult = errorFor(EISDIR);
        return;
    }
    Handle handle = openFile(name, GENERIC_READ | DELETE, FILE_SHARE_READ);
    if (!handle && GetLastError() == ERROR_ACCESS_DENIED) {
        // A file the user may read but not delete is still read.
        handle = openFile(name, GENERIC_READ, FILE_SHARE_READ);
    }
    if (!handle) {
        isMissing = isNotFound(GetLastError());
        openResult = isMissing ? ErrorOr<void>() : lastWindowsError();
    } else if ((openResult = refuseAnythingButADiskFile(handle.get()))) {
        file = nativeOf(handle.release());
    }
}

FileReader::~FileReader() {
    if (file != -1) {
        CloseHandle(handleOf(file));
    }
}

ErrorOr<void> FileReader::closeAndRemoveIfStillEmpty() {
    const ErrorOr<std::uint64_t> length = size();
    if (!length) {
        return length.error();
    }
    const Handle closing(handleOf(std::exchange(file, -1)));
    return succeeded(*length != 0 || markForDeletion(closing.get()));
}

} // namespace morvane
