#pragma once
// A fresh, empty folder of the running test's own under the test temp folder. The name ends in a
// random part: the same test may run at the same moment from another build or checkout on this
// machine, and a shared folder would mix the two runs' stores and files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace canopy {

// "<prefix><suite>_<test><suffix>_XXXXXX", created; the caller removes it.
inline std::filesystem::path uniqueTestFolder(const std::string& prefix,
                                              const std::string& suffix = "") {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + info->test_suite_name() + "_" + info->name() + suffix;
    for (char& c : name)
        if (c == '/') c = '_';
    std::string pattern =
        (std::filesystem::path(::testing::TempDir()) / (name + "_XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "cannot create " + pattern);
    return pattern;
}

}  // namespace canopy
