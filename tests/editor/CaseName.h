// Rows of a test table carry a name: the test's name, and what a failure prints for the row.
#pragma once

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace morvane::test {

struct NamedCase {
    std::string name;
};

inline std::ostream& operator<<(std::ostream& out, const NamedCase& c) {
    return out << c.name;
}

// For INSTANTIATE_TEST_SUITE_P: each case is named by its own name.
template <typename Case> std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

} // namespace morvane::test
