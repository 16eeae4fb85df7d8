// Map files in the browser: the origin private file system, or a folder the user opened, both
// reached through the page's script. A save writes into a writable stream of the file, which
// the browser puts in place of the old content in one step when the stream is closed; a failed
// save aborts the stream and the old level stays.
#include "FileSystem.h"
#include "SystemReason.h"

#include <cerrno>
#include <cstdlib>
#include <emscripten.h>
#include <string>

namespace morvane {

namespace {

// What the page's file calls return besides a file's number.
constexpr int Missing = 0;
constexpr int Failed = -1;
constexpr int NotRegular = -2;
constexpr int IsAFolder = -3;

EM_ASYNC_JS(int, webOpenRead, (const char* path),
            { return await Morvane.files.openRead(UTF8ToString(path)); });

EM_JS(double, webSize, (int file), { return Morvane.files.size(file); });

EM_JS(int, webRead, (int file, char* buffer, int capacity),
      { return Morvane.files.read(file, HEAPU8.subarray(buffer, buffer + capacity)); });

EM_JS(void, webClose, (int file), { Morvane.files.close(file); });

EM_JS(void, webRewind, (int file), { Morvane.files.rewind(file); });

EM_ASYNC_JS(int, webRemoveIfEmpty, (int file), { return await Morvane.files.removeIfEmpty(file); });

EM_ASYNC_JS(int, webOpenWrite, (const char* path),
            { return await Morvane.files.openWrite(UTF8ToString(path)); });

EM_ASYNC_JS(int, webWrite, (int file, const char* bytes, int length),
            { return await Morvane.files.write(file, HEAPU8.slice(bytes, bytes + length)); });

EM_ASYNC_JS(int, webFinishWrite, (int file, int keep),
            { return await Morvane.files.finishWrite(file, keep != 0); });

EM_JS(char*, webLastReason, (), { return allocateUTF8(Morvane.files.lastReason); });

Error lastError() {
    char* reason = webLastReason();
    Error error{reason ? reason : "", 0};
    std::free(reason);
    return error;
}

Error failureOf(int result) {
    if (result == IsAFolder) {
        return errorFor(EISDIR);
    }
    return result == NotRegular ? Error{std::string(NotARegularFile), 0} : lastError();
}

} // namespace

ErrorOr<void> FileSystem::replaceFile(const std::string& path, std::string_view contents) const {
    if (holdsNul(path)) {
        return errorFor(EINVAL);
    }
    const int file = webOpenWrite(path.c_str());
    if (file <= 0) {
        return failureOf(file);
    }
    const ErrorOr<void> written = writeAll(file, contents);
    if (webFinishWrite(file, written ? 1 : 0) == Failed && written) {
        return lastError();
    }
    return written;
}

ErrorOr<std::size_t> FileSystem::writeSome(NativeFile file, std::string_view bytes) const {
    const int result =
        webWrite(static_cast<int>(file), bytes.data(), static_cast<int>(bytes.size()));
    if (result < 0) {
        return lastError();
    }
    return static_cast<std::size_t>(result);
}

ErrorOr<std::size_t> FileSystem::readSome(NativeFile file, char* buffer,
                                          std::size_t capacity) const {
    return static_cast<std::size_t>(
        webRead(static_cast<int>(file), buffer, static_cast<int>(capacity)));
}

ErrorOr<std::uint64_t> FileSystem::sizeOf(NativeFile file) const {
    return static_cast<std::uint64_t>(webSize(static_cast<int>(file)));
}

ErrorOr<void> FileSystem::rewind(NativeFile file) const {
    webRewind(static_cast<int>(file));
    return {};
}

// A level is written only through a writable stream, which has no cut of its own.
ErrorOr<void> FileSystem::cutAndFlush(NativeFile /*file*/, std::uint64_t /*size*/) const {
    return errorFor(ENOTSUP);
}

FileReader::FileReader(const FileSystem& files, const std::string& path)
    : files(files), path(path) {
    if (holdsNul(path)) {
        openResult = errorFor(EINVAL);
        return;
    }
    const int result = webOpenRead(path.c_str());
    if (result > 0) {
        file = result;
    } else if (result == Missing) {
        isMissing = true;
    } else {
        openResult = failureOf(result);
    }
}

FileReader::~FileReader() {
    if (file > 0) {
        webClose(static_cast<int>(file));
    }
}

ErrorOr<void> FileReader::closeAndRemoveIfStillEmpty() {
    const int result = webRemoveIfEmpty(static_cast<int>(file));
    webClose(static_cast<int>(file));
    file = -1;
    if (result == Failed) {
        return lastError();
    }
    return {};
}

} // namespace morvane
