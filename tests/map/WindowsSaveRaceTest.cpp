// Saving on Windows while other programs hold the level: a scanner that opens every new file
// for a moment, a second editor loading or saving the same level. The other programs are
// map_file_worker.exe, run beside this one. Built only for Windows.
#include "MapStorage.h"
#include "MapTestSupport.h"
#include "TempDirectory.h"
#include "WindowsFileBytes.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <windows.h>

using namespace morvane;
using namespace morvane::test;

namespace {

const MapStorage storage;

// A level of one tile everywhere, and its file as written out by hand.
TileMap filledWith(int tile) {
    TileMap map;
    for (int p = 0; p < TileMap::Cells; ++p) {
        map.setAtPosition(p, static_cast<std::uint8_t>(tile));
    }
    return map;
}

// Each token stands for 16 cells, so 48 of them cover the 768 cells of a level. Tile 13 gives
// ",$FD" 48 times, then the end mark ",$FF" and CR LF. Tile 15 would make a token equal to the end
// mark, and the digit lookup needs 0 to 15.
std::string fileOf(int tile) {
    const std::string token = std::string(",$F") + "0123456789ABCDEF"[tile];
    return repeated(token, 48) + ",$FF\r\n";
}

// The quotes keep a path with spaces one argument. The text must not end in a backslash, which
// would escape the closing quote.
std::wstring quoted(const std::string& text) {
    return L"\"" + std::filesystem::path(text).wstring() + L"\"";
}

// map_file_worker.exe in a process of its own, talking through its input and output.
class Worker {
public:
    explicit Worker(const std::wstring& arguments) {
        // TRUE makes both ends of each pipe inheritable, as the child's standard handles must be.
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        HANDLE inputRead = nullptr;
        HANDLE outputWrite = nullptr;
        CreatePipe(&inputRead, &input, &inherited, 0);
        // Our own ends are taken out of inheritance again. A child holding a copy of its input's
        // write end would never see that input end, and scan and load would run on.
        SetHandleInformation(input, HANDLE_FLAG_INHERIT, 0);
        CreatePipe(&output, &outputWrite, &inherited, 0);
        SetHandleInformation(output, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = inputRead;
        startup.hStdOutput = outputWrite;
        startup.hStdError = outputWrite;
        // CreateProcessW may write into the command line, so it gets a modifiable string and not a
        // literal.
        std::wstring command = L"\"" + workerProgram() + L"\" " + arguments;
        started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                 nullptr, &startup, &process);
        // The child has its own copies by now. If ours of the output's write end stayed open,
        // readLine would wait forever once the worker had exited.
        CloseHandle(inputRead);
        CloseHandle(outputWrite);
    }
    ~Worker() {
        // Also reached when an assertion leaves the test early: the end of input stops the worker,
        // which then gets up to ten seconds to exit.
        closeInput();
        if (started) {
            WaitForSingleObject(process.hProcess, 10000);
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
        }
        CloseHandle(output);
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    bool running() const { return started; }

    // Reads byte by byte so that nothing after the line feed is taken from the pipe. The end of
    // the output gives an empty string, just as a blank line does.
    std::string readLine() {
        std::string line;
        char c = 0;
        DWORD got = 0;
        while (ReadFile(output, &c, 1, &got, nullptr) && got == 1 && c != '\n') {
            if (c != '\r') {
                line += c;
            }
        }
        return line;
    }

    void say(const char* line) {
        DWORD written = 0;
        WriteFile(input, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
    }

    // Ends its input, and returns the last line it printed once it has ended.
    std::string finish() {
        closeInput();
        std::string last;
        // The output is drained before the wait, since a worker blocked on a full pipe would never
        // exit.
        for (std::string line = readLine(); !line.empty(); line = readLine()) {
            last = line;
        }
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &exitCode);
        return last;
    }

    // Starts as a failure, so a worker that was never finished does not pass for a successful one.
    DWORD exitCode = 1;

private:
    static std::wstring workerProgram() {
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        return std::filesystem::path(self).replace_filename(L"map_file_worker.exe").wstring();
    }

    // Both finish and the destructor call this; the null check keeps the handle from being closed
    // twice.
    void closeInput() {
        if (input != nullptr) {
            CloseHandle(input);
            input = nullptr;
        }
    }

    HANDLE input = nullptr;
    HANDLE output = nullptr;
    PROCESS_INFORMATION process{};
    bool started = false;
};

constexpr int Saves = 200;

// After every save the level is the new file, or the old one beside a message; never missing,
// never part of either.
TEST(WindowsSaveRace, EverySaveSucceedsWhileAScannerHoldsEveryNewFile) {
    TempDirectory dir;
    const std::string name = dir.file("map0.z80");
    // Tile 13 differs from the first save's tile 1, so a save that changed nothing would show.
    writeBytes(name, fileOf(13));
    Worker scanner(L"scan " + quoted(dir.path().string()));
    ASSERT_TRUE(scanner.running());
    ASSERT_EQ(scanner.readLine(), "ready");

    std::string expected = fileOf(13);
    int failures = 0;
    for (int i = 0; i < Saves; ++i) {
        const int tile = 1 + i % 14;
        const ErrorOr<void> status = storage.SaveMap(name, filledWith(tile));
        if (!status) {
            ++failures;
            ADD_FAILURE() << "save " << i << ": " << status.error().message;
        } else {
            // Only a successful save moves the expectation on; after a failed one the previous
            // level must still be there, whole.
            expected = fileOf(tile);
        }
        ASSERT_EQ(rawBytes(name), expected) << "after save " << i;
    }

    int held = 0;
    const std::string seen = scanner.finish();
    ASSERT_EQ(std::sscanf(seen.c_str(), "held %d", &held), 1) << seen;
    EXPECT_GE(held, Saves / 2) << "the scanner held too few of the new files to test anything";
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(dir.entries(), Names{"map0.z80"});
}

TEST(WindowsSaveRace, ALoadInAnotherProcessNeverSeesTheLevelMissing) {
    TempDirectory dir;
    const std::string name = dir.file("map0.z80");
    // The level exists before the loader starts, so even a load ahead of the first save must find
    // a full one.
    writeBytes(name, fileOf(13));
    Worker loader(L"load " + quoted(name));
    ASSERT_TRUE(loader.running());
    ASSERT_EQ(loader.readLine(), "ready");

    for (int i = 0; i < Saves; ++i) {
        const ErrorOr<void> status = storage.SaveMap(name, filledWith(1 + i % 14));
        ASSERT_TRUE(status) << "save " << i << ": " << status.error().message;
    }

    int loads = 0;
    int bad = 0;
    const std::string seen = loader.finish();
    ASSERT_EQ(std::sscanf(seen.c_str(), "loads %d bad %d", &loads, &bad), 2) << seen;
    EXPECT_EQ(bad, 0) << seen;
    EXPECT_GT(loads, 0);
    EXPECT_EQ(rawBytes(name), fileOf(4)); // the last save, 199, was of tile 1 + 199 % 14
    EXPECT_EQ(dir.entries(), Names{"map0.z80"});
}

TEST(WindowsSaveRace, TwoEditorsSavingOneLevelBothSucceedAndLeaveNothing) {
    TempDirectory dir;
    const std::string name = dir.file("map0.z80");
    writeBytes(name, fileOf(13));
    Worker first(L"save " + quoted(name) + L" 100 3");
    Worker second(L"save " + quoted(name) + L" 100 9");
    ASSERT_TRUE(first.running() && second.running());
    // Both workers are waiting for a line before either gets one, so their saves overlap.
    ASSERT_EQ(first.readLine(), "ready");
    ASSERT_EQ(second.readLine(), "ready");
    first.say("go\n");
    second.say("go\n");

    EXPECT_EQ(first.finish(), "saved 100 failed 0");
    EXPECT_EQ(second.finish(), "saved 100 failed 0");
    EXPECT_EQ(first.exitCode, 0u);
    EXPECT_EQ(second.exitCode, 0u);
    const std::string last = rawBytes(name);
    // Either editor may save last, but the file must be wholly one level, not a mix of the two.
    EXPECT_TRUE(last == fileOf(3) || last == fileOf(9)) << last;
    EXPECT_EQ(dir.entries(), Names{"map0.z80"});
}

} // namespace
