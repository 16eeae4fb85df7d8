// File systems that fail the way real ones do, at a chosen moment, for tests of failing saves
// and loads. Everything they do not fail is the system's real call.
#pragma once

#include "FileSystem.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane::test {

inline const std::string DiskFull = "No space left on device";
inline const std::string DeviceError = "Input/output error";

// Once `bytes` have been written, every further write fails as on a full disk; with `recovers`
// only the first failing write does, and later ones (putting old bytes back) succeed.
class FailingWrites : public FileSystem {
public:
    explicit FailingWrites(std::size_t bytes, bool recovers = false)
        : allowance(bytes), recovers(recovers) {}

    ErrorOr<std::size_t> writeSome(NativeFile file, std::string_view bytes) const override {
        if (failed && recovers) {
            return FileSystem::writeSome(file, bytes);
        }
        if (allowance == 0) {
            failed = true;
            return Error{DiskFull};
        }
        const ErrorOr<std::size_t> written =
            FileSystem::writeSome(file, bytes.substr(0, allowance));
        if (written) {
            allowance -= *written;
        }
        return written;
    }

private:
    mutable std::size_t allowance;
    mutable bool failed = false;
    bool recovers;
};

// Every read fails as on a failing disk.
class FailingReads : public FileSystem {
public:
    ErrorOr<std::size_t> readSome(NativeFile, char*, std::size_t) const override {
        return Error{DeviceError};
    }
};

// As on a file system that cannot make a file without a name.
class NoUnnamedFiles : public FileSystem {
public:
    bool mayUseUnnamedFiles() const override { return false; }
};

} // namespace morvane::test
