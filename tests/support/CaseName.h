// Rows of a test table carry a name: the test's name, and what a failure prints for the row.
#pragma once

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace morvane::test {

struct NamedCase {
    std::string name;
};

// A row prints as its name, not as the bytes of its other columns.
template <typename Case>
requires requires(const Case& row) {
    row.name;
}
std::ostream& operator<<(std::ostream& out, const Case& row) {
    return out << row.name;
}

// For INSTANTIATE_TEST_SUITE_P: each case is named by its own name.
template <typename Case> std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// The tables both window builds share live here; their rows print the same way.
namespace cases {
using test::operator<<;
} // namespace cases

} // namespace morvane::test
