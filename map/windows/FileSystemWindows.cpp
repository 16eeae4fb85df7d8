// Map files on Windows. A save writes a complete new file beside the old one, with the old one's
// attributes and access control list, and renames it over the old one in one step.
#include "FileSystem.h"
#include "SystemReason.h"
#include "TemporaryName.h"
#include "WindowsText.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>
#include <windows.h>

namespace morvane {

namespace {

Error windowsError(DWORD code) {
    return Error{windowsReason(code), static_cast<int>(code)};
}

Error lastWindowsError() {
    return windowsError(GetLastError());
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

// Where the last part of a name, after its folder, begins.
std::size_t nameStart(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? 0 : slash + 1;
}

ErrorOr<void> refuseAnythingButADiskFile(HANDLE file) {
    if (GetFileType(file) != FILE_TYPE_DISK) {
        return Error{std::string(NotARegularFile)};
    }
    return {};
}

bool markForDeletion(HANDLE file) {
    FILE_DISPOSITION_INFO remove{};
    remove.DeleteFile = TRUE;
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
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
            isTemporaryName(utf8Of(found.cFileName), prefix)) {
            DeleteFileW((directory + found.cFileName).c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// ---- Waiting for other programs ---------------------------------------------------------------

// Virus scanners and indexers open every new file for a moment, and another editor may be
// loading or saving the same level; a step they block is tried again for a short time.
constexpr ULONGLONG MostMillisecondsHeld = 2000;

bool heldByAnother(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// `step` returns true on success and leaves GetLastError() set on failure; `transient` says
// which failures may pass.
template <typename Step, typename Transient = bool (*)(DWORD)>
bool retryWhileHeld(Step step, Transient transient = heldByAnother) {
    const ULONGLONG giveUpAt = GetTickCount64() + MostMillisecondsHeld;
    DWORD pause = 1;
    for (;;) {
        if (step()) {
            return true;
        }
        const DWORD why = GetLastError();
        if (!transient(why) || GetTickCount64() >= giveUpAt) {
            SetLastError(why);
            return false;
        }
        Sleep(pause);
        pause = pause < 32 ? pause * 2 : pause;
    }
}

HANDLE openWhenFree(const std::wstring& path, DWORD access, DWORD sharing, DWORD disposition,
                    DWORD attributes) {
    HANDLE handle = INVALID_HANDLE_VALUE;
    retryWhileHeld([&] {
        handle =
            CreateFileW(path.c_str(), access, sharing, nullptr, disposition, attributes, nullptr);
        return handle != INVALID_HANDLE_VALUE;
    });
    return handle;
}

// ---- Names ------------------------------------------------------------------------------------

// Windows takes '/' for '\' in a name, but not in every call (ReplaceFileW, names after "\\?\"),
// so each name is given to the system with backslashes only.
std::wstring windowsNameOf(const std::string& path) {
    std::wstring name = wideOf(path);
    for (wchar_t& c : name) {
        if (c == L'/') {
            c = L'\\';
        }
    }
    return name;
}

// The full name of a new name, for a rename, which takes no relative names.
ErrorOr<std::wstring> fullNameOf(const std::wstring& path) {
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    std::wstring full(length, L'\0');
    const DWORD written =
        length == 0 ? 0 : GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) {
        return lastWindowsError();
    }
    full.resize(written);
    if (full.rfind(L"\\\\?\\", 0) == 0 || full.rfind(L"\\\\.\\", 0) == 0) {
        return full;
    }
    return full.rfind(L"\\\\", 0) == 0 ? L"\\\\?\\UNC\\" + full.substr(2) : L"\\\\?\\" + full;
}

// The file an existing name leads to through any symbolic links, so that a save writes that file
// and keeps the links.
ErrorOr<std::wstring> finalNameOf(const std::wstring& path) {
    const Handle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) {
        return lastWindowsError();
    }
    const DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    const DWORD length = GetFinalPathNameByHandleW(file.get(), nullptr, 0, flags);
    std::wstring final(length, L'\0');
    const DWORD written =
        length == 0 ? 0 : GetFinalPathNameByHandleW(file.get(), final.data(), length, flags);
    if (written != 0 && written < length) {
        final.resize(written);
        return final;
    }
    // A volume without a drive letter: only a link itself needs its final name.
    const DWORD why = GetLastError();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return windowsError(why);
    }
    return path;
}

// ---- Saving -----------------------------------------------------------------------------------

// Opening the old file for writing asks the system whether the caller may write it (a rename
// over it would not ask); the C library's reason is the one every system gives.
ErrorOr<void> checkWritable(const std::wstring& path) {
    // Windows itself refuses writing a read-only file, but a process with every privilege (as
    // Wine run by root) could.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return errorFor(EACCES);
    }
    const Handle file(openWhenFree(path, FILE_WRITE_DATA,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
    if (!file.valid()) {
        const DWORD why = GetLastError();
        return why == ERROR_ACCESS_DENIED ? errorFor(EACCES) : windowsError(why);
    }
    return refuseAnythingButADiskFile(file.get());
}

// What the replacement takes over from the old file: its attributes, creation time and
// access control list. Nothing for a new file.
struct Kept {
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    FILETIME created{};
    std::vector<char> security; // empty where the volume keeps none
};

ErrorOr<Kept> readKept(const std::wstring& path) {
    Kept kept;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        return lastWindowsError();
    }
    constexpr DWORD Carried = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                              FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    kept.attributes = (data.dwFileAttributes & Carried) != 0 ? data.dwFileAttributes & Carried
                                                             : FILE_ATTRIBUTE_NORMAL;
    kept.created = data.ftCreationTime;
    DWORD needed = 0;
    GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
    if (needed == 0) {
        const DWORD why = GetLastError();
        if (why == ERROR_NOT_SUPPORTED || why == ERROR_INVALID_FUNCTION) {
            return kept;
        }
        return windowsError(why);
    }
    kept.security.resize(needed);
    if (!GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, kept.security.data(), needed,
                          &needed)) {
        return lastWindowsError();
    }
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL acl = nullptr;
    if (!GetSecurityDescriptorDacl(kept.security.data(), &present, &acl, &defaulted) || !present) {
        kept.security.clear(); // copying no list would open the file to everyone
    }
    return kept;
}

class Save {
public:
    Save(const FileSystem& files, const std::wstring& target, bool exists, const Kept& kept,
         std::string_view contents)
        : files(files), target(target), exists(exists), kept(kept), contents(contents),
          directory(target.substr(0, nameStart(target))),
          prefix(temporaryPrefix(std::wstring_view(target).substr(nameStart(target)))) {}

    ErrorOr<void> run() {
        removeAbandonedTemporaries(directory, prefix);
        Handle file;
        if (!create(file)) {
            const DWORD why = GetLastError();
            if (why == ERROR_ACCESS_DENIED && exists) {
                return writeInPlace(); // a folder the user may not write
            }
            return windowsError(why);
        }
        ErrorOr<void> saved = fill(file.get());
        if (saved) {
            saved = putInPlace(file.get());
        }
        if (!saved) {
            markForDeletion(file.get()); // still under its own name: the old file is as it was
        }
        return saved;
    }

private:
    // Opened without sharing, so nothing else reads, changes or removes it before it is the
    // level, and other saves know it is not abandoned.
    bool create(Handle& file) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::wstring name = wideOf(temporaryName(prefix, GetCurrentProcessId()));
            file.reset(CreateFileW((directory + name).c_str(), GENERIC_WRITE | DELETE | WRITE_DAC,
                                   0, nullptr, CREATE_NEW, kept.attributes, nullptr));
            if (file.valid() || GetLastError() != ERROR_FILE_EXISTS) {
                return file.valid();
            }
        }
        return false;
    }

    ErrorOr<void> fill(HANDLE file) const {
        if (!kept.security.empty() &&
            !SetKernelObjectSecurity(file, DACL_SECURITY_INFORMATION,
                                     const_cast<char*>(kept.security.data()))) {
            return lastWindowsError();
        }
        if (exists && !SetFileTime(file, &kept.created, nullptr, nullptr)) {
            return lastWindowsError();
        }
        if (const ErrorOr<void> written = files.writeAll(nativeOf(file), contents); !written) {
            return written;
        }
        return FlushFileBuffers(file) ? ErrorOr<void>() : lastWindowsError();
    }

    // One rename: the level's name leads to the old file until it leads to the new one. A file
    // open without shared deletion (a load, a scanner) cannot be replaced until it is closed.
    ErrorOr<void> putInPlace(HANDLE file) const {
        const ErrorOr<std::wstring> full = fullNameOf(target);
        if (!full) {
            return full.error();
        }
        const std::size_t nameBytes = full->size() * sizeof(wchar_t);
        std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
        auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
        rename->ReplaceIfExists = TRUE;
        rename->RootDirectory = nullptr;
        rename->FileNameLength = static_cast<DWORD>(nameBytes);
        std::memcpy(buffer.data() + offsetof(FILE_RENAME_INFO, FileName), full->data(), nameBytes);
        const bool renamed = retryWhileHeld(
            [&] {
                return SetFileInformationByHandle(file, FileRenameInfo, rename,
                                                  static_cast<DWORD>(buffer.size())) != 0;
            },
            [](DWORD why) { return heldByAnother(why) || why == ERROR_ACCESS_DENIED; });
        return renamed ? ErrorOr<void>() : lastWindowsError();
    }

    ErrorOr<void> writeInPlace() const {
        const Handle file(openWhenFree(target, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL));
        return file.valid() ? files.writeInPlace(nativeOf(file.get()), contents)
                            : lastWindowsError();
    }

    const FileSystem& files;
    const std::wstring target;
    const bool exists;
    const Kept kept;
    const std::string_view contents;
    const std::wstring directory;
    const std::string prefix;
};

// ---- Loading ----------------------------------------------------------------------------------

// A file another program holds (a scanner, a save) is waited for.
HANDLE openForLoading(const std::wstring& name) {
    HANDLE handle = openWhenFree(name, GENERIC_READ | DELETE, FILE_SHARE_READ, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
        // A file the user may read but not delete is still read.
        handle =
            openWhenFree(name, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    }
    return handle;
}

// At most a gigabyte at a time, as one call can take.
DWORD partOf(std::size_t size) {
    constexpr std::size_t MostAtOnce = 1u << 30;
    return static_cast<DWORD>(size < MostAtOnce ? size : MostAtOnce);
}

} // namespace

ErrorOr<std::size_t> FileSystem::writeSome(NativeFile file, std::string_view bytes) const {
    DWORD done = 0;
    if (!WriteFile(handleOf(file), bytes.data(), partOf(bytes.size()), &done, nullptr)) {
        return lastWindowsError();
    }
    return std::size_t{done};
}

ErrorOr<std::size_t> FileSystem::readSome(NativeFile file, char* buffer,
                                          std::size_t capacity) const {
    DWORD done = 0;
    if (!ReadFile(handleOf(file), buffer, partOf(capacity), &done, nullptr)) {
        return lastWindowsError();
    }
    return std::size_t{done};
}

ErrorOr<std::uint64_t> FileSystem::sizeOf(NativeFile file) const {
    LARGE_INTEGER length{};
    if (!GetFileSizeEx(handleOf(file), &length)) {
        return lastWindowsError();
    }
    return static_cast<std::uint64_t>(length.QuadPart);
}

ErrorOr<void> FileSystem::rewind(NativeFile file) const {
    if (SetFilePointer(handleOf(file), 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
        return lastWindowsError();
    }
    return {};
}

ErrorOr<void> FileSystem::cutAndFlush(NativeFile file, std::uint64_t size) const {
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFilePointerEx(handleOf(file), at, nullptr, FILE_BEGIN) ||
        !SetEndOfFile(handleOf(file)) || !FlushFileBuffers(handleOf(file))) {
        return lastWindowsError();
    }
    return {};
}

ErrorOr<void> FileSystem::replaceFile(const std::string& path, std::string_view contents) const {
    if (holdsNul(path)) {
        return errorFor(EINVAL);
    }
    const std::wstring name = windowsNameOf(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists && !isNotFound(GetLastError())) {
        return lastWindowsError();
    }
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return errorFor(EISDIR);
    }
    if (!exists) {
        return Save(*this, name, false, Kept{}, contents).run();
    }
    const ErrorOr<std::wstring> target = finalNameOf(name);
    if (!target) {
        return target.error();
    }
    if (const ErrorOr<void> writable = checkWritable(*target); !writable) {
        return writable;
    }
    const ErrorOr<Kept> kept = readKept(*target);
    if (!kept) {
        return kept.error();
    }
    return Save(*this, *target, true, *kept, contents).run();
}

// Opened without sharing write or delete: until it is closed, no other save can change or
// replace the file, so an empty file seen here is still that file when it is removed.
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
    const HANDLE handle = openForLoading(name);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD why = GetLastError();
        isMissing = isNotFound(why);
        openResult = isMissing ? ErrorOr<void>() : windowsError(why);
        return;
    }
    if (!(openResult = refuseAnythingButADiskFile(handle))) {
        CloseHandle(handle);
        return;
    }
    file = nativeOf(handle);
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
    const ErrorOr<void> removed =
        *length != 0 || markForDeletion(handleOf(file)) ? ErrorOr<void>() : lastWindowsError();
    CloseHandle(handleOf(std::exchange(file, -1)));
    return removed;
}

} // namespace morvane
