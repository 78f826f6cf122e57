// Every input kept in fuzz/corpus/<harness>/ (files that once crashed a
// reader, or tripped a sanitizer, and the damaged files the readers must
// pass over) is run through its harness again.
#include "FuzzTargets.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Harness {
    const char* name;
    int (*run)(const uint8_t*, size_t);
};

void PrintTo(const Harness& h, std::ostream* os)
{
    *os << h.name;
}

#define MWT_FUZZ_ROW(name) Harness{#name, Fuzz##name},
const Harness Harnesses[] = {MWT_FUZZ_HARNESSES(MWT_FUZZ_ROW)};
#undef MWT_FUZZ_ROW

class Regressions : public ::testing::TestWithParam<Harness> {};

TEST_P(Regressions, KeptInputsRunThroughTheirHarness)
{
    const std::filesystem::path folder = std::filesystem::path(MWT_FUZZ_CORPUS) / GetParam().name;
    std::vector<std::filesystem::path> inputs;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty())
        GTEST_SKIP() << "no kept inputs for " << GetParam().name;
    for (const auto& input : inputs) {
        const std::string bytes = mwt_test::ReadFile(input.string());
        EXPECT_EQ(GetParam().run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0) << input;
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Regressions, ::testing::ValuesIn(Harnesses),
                         [](const ::testing::TestParamInfo<Harness>& info) { return std::string(info.param.name); });

} // namespace
