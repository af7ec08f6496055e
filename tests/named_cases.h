// Parameterised test cases carry a `label`; tests print and name them by it.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// In the unnamed namespace, which is the test file's own: the cases live
// there, so argument-dependent lookup finds this when GoogleTest prints them.
namespace {
template <typename Case>
requires requires(const Case &c)
{
    c.label;
}
std::ostream &operator<<(std::ostream &out, const Case &c)
{
    return out << c.label;
}
} // namespace

// For INSTANTIATE_TEST_SUITE_P: names each case after its label.
struct CaseLabel
{
    template <typename Case> std::string operator()(const testing::TestParamInfo<Case> &info) const
    {
        return info.param.label;
    }
};
