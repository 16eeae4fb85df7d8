// The system's reasons reach the user in UTF-8 whatever the encoding of their locale.
#include "SystemReason.h"

#include "MapStorage.h"
#include "TempDirectory.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

using namespace morvane;

namespace {

// Runs with the locale set from the environment's LC_ALL="de_DE.ISO-8859-1", as a German user
// of a Latin-1 system would; the locale of the test run is put back afterwards.
class Latin1Locale : public ::testing::Test {
protected:
    void SetUp() override {
        before = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, "de_DE.ISO-8859-1") == nullptr) {
            GTEST_SKIP()
                << "the locale de_DE.ISO-8859-1 is not installed (scripts/test.sh makes it)";
        }
        if (std::strcmp(std::strerror(ENOENT), "No such file or directory") == 0) {
            GTEST_SKIP() << "the C library's German messages are not installed (libc-l10n)";
        }
    }
    void TearDown() override { std::setlocale(LC_ALL, before.c_str()); }

private:
    std::string before;
};

TEST_F(Latin1Locale, AReasonWithAnUmlautIsUtf8) {
    EXPECT_EQ(reasonFor(ENODEV), "Kein passendes Ger\xc3\xa4t gefunden");
}

TEST_F(Latin1Locale, ASaveThatFailsSaysWhyInTheUsersLanguage) {
    test::TempDirectory dir;
    const std::string name = dir.file("absent/map0.z80");
    const ErrorOr<void> status = MapStorage().SaveMap(name, TileMap{});
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message,
              "Could not save " + name + ": Datei oder Verzeichnis nicht gefunden");
}

} // namespace
