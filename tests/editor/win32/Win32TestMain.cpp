// Runs the Win32 window tests. The pointer is put far from where the windows open, so that
// nothing but the tests' own messages reaches the controls.
#include <gtest/gtest.h>
#include <windows.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    return RUN_ALL_TESTS();
}
