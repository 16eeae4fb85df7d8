// The browser's window tests start once the page is ready, from an empty file system of the
// browser's own, with GoogleTest's flags from the page's query
// ("?--gtest_filter=...&--gtest_repeat=..."); the harness learns the result from the page.
#include <cstdlib>
#include <emscripten.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

EM_ASYNC_JS(void, driverStart, (), { await MorvaneDriver.start(); });

EM_JS(char*, driverArguments, (),
      { return allocateUTF8(decodeURIComponent(location.search.slice(1))); });

EM_ASYNC_JS(void, driverDone, (int status), { await MorvaneDriver.done(status); });

} // namespace

int main() {
    driverStart();
    char* given = driverArguments();
    std::vector<std::string> words{"editor_web_tests"};
    std::stringstream query(given);
    std::free(given);
    for (std::string word; std::getline(query, word, '&');) {
        if (!word.empty()) {
            words.push_back(word);
        }
    }
    std::vector<char*> arguments;
    for (std::string& word : words) {
        arguments.push_back(word.data());
    }
    int count = static_cast<int>(arguments.size());
    testing::InitGoogleTest(&count, arguments.data());
    const int status = RUN_ALL_TESTS();
    driverDone(status);
    return status;
}
