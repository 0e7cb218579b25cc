/*
 * Checks how amounts are shortened for display, with a suffix per factor of one thousand, a
 * limited number of decimals and a chosen decimal separator.
 */
#include <gtest/gtest.h>

#include "shell/currencies/CurrenciesHelper.h"

namespace simmer {
namespace {

TEST(CurrenciesHelperTest, FormatsWithTheSuffixTable) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // Scaled values below 10 keep up to two decimals, those below 100 one, and larger ones none;
    // trailing zeros are dropped. So 9.999 rounds to 10K, yet 999.999 is cut to 999K. Negative
    // values stay unshortened.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1500, "1.5K"},
        {1050, "1.05K"},
        {9999, "10K"},
        {12000, "12K"},
        {12345, "12.3K"},
        {99999, "100K"},
        {123456, "123K"},
        {999999, "999K"},
        {1234567, "1.23M"},
        {1000000000, "1B"},
        {2147483647, "2.15B"},
        {1'500'000'000'000, "1.5T"},
        {1'000'000'000'000'000, "1Qa"},
        {-5000, "-5000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CurrenciesHelper::Format(c.value, '.'), c.text) << c.value;
    }
    // Past the table the number stands alone.
    EXPECT_EQ(CurrenciesHelper::Format(2'000'000'000'000'000'000, '.'), "2");
}

TEST(CurrenciesHelperTest, UsesTheGivenDecimalSeparator) {
    EXPECT_EQ(CurrenciesHelper::Format(12345, ','), "12,3K");
    EXPECT_EQ(CurrenciesHelper::Format(1234567, ','), "1,23M");
    const char device = CurrenciesHelper::DeviceDecimalSeparator();
    EXPECT_EQ(CurrenciesHelper::Format(1500), std::string("1") + device + "5K");
}

}  // namespace
}  // namespace simmer
