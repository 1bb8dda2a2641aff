/*
 * Runs a table of texts through ParseWinInteger and compares each result with the expected number,
 * or with nullopt where the text must be refused.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "base/Text.h"

TEST(ParseWinInteger, DecimalAndHexForms) {
  // A leading zero does not switch to octal: "09" must give 9.
  const struct {
    std::string_view Text;
    std::optional<int64_t> Value;
  } cases[] = {
      {"42", 42},
      {"  -7", -7},
      {"+15", 15},
      {"0", 0},
      {"09", 9},
      {"$ff", 255},
      {"-$10", -16},
      {"0x1F", 31},
      {"0X1f", 31},
      {"x10", 16},
      {"X7fffffff", 0x7fffffff},
      {"", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"12a", std::nullopt},
      {"ff", std::nullopt},
      {"$0x1", std::nullopt},
      {"4 ", std::nullopt},
      {"1234567890123", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseWinInteger(c.Text), c.Value) << '"' << c.Text << '"';
}
