/*
 * Keeps Windows-1251 and UTF-8 text apart: the static assertions stop the build if T1251String and
 * std::string can be converted, assigned, joined or compared directly. The tests then take bytes
 * through As1251 and back, and text through Ru, Cp1251ToUtf8 and Utf8ToCp1251.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "base/Text.h"

namespace {

// Windows-1251 text and UTF-8 text do not mix without one of the named conversions.
static_assert(!std::is_convertible_v<std::string, T1251String>);
static_assert(!std::is_convertible_v<T1251String, std::string>);
// Explicit construction is ruled out too, which is_convertible_v does not see.
static_assert(!std::is_constructible_v<T1251String, std::string>);
static_assert(!std::is_constructible_v<std::string, T1251String>);
static_assert(!std::is_assignable_v<T1251String&, std::string>);
static_assert(!std::is_assignable_v<std::string&, T1251String>);
static_assert(!std::is_convertible_v<std::string, T1251View>);
static_assert(!std::is_convertible_v<T1251String, std::string_view>);
static_assert(!std::is_invocable_v<decltype(&Cp1251ToUtf8), std::string>);
static_assert(!std::is_invocable_v<decltype(&Cp1251ToUtf8), std::string_view>);
static_assert(!std::is_invocable_v<decltype(&Utf8ToCp1251), T1251String>);
static_assert(std::is_same_v<decltype(Ru("")), T1251String>);
// For template parameters, an expression that does not compile makes the concept false instead of
// breaking the build.
template <typename A, typename B>
concept Joinable = requires(A a, B b) {
  a + b;
  a += b;
};
template <typename A, typename B>
concept Comparable = requires(A a, B b) {
  a == b;
};
// Without these positive cases, a concept that is false for every pair would satisfy the refusals
// below.
static_assert(Joinable<T1251String, T1251String> && Joinable<std::string, std::string>);
static_assert(!Joinable<T1251String, std::string> && !Joinable<std::string, T1251String>);
static_assert(!Comparable<T1251String, std::string> && !Comparable<std::string, T1251String>);

TEST(TextTypes, FileBytesPassThroughUnchanged) {
  // Every byte, 0x98 (unassigned in Windows-1251) and zero included, as the file formats need.
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  const T1251String text = As1251(bytes);
  ASSERT_EQ(text.size(), 256u);
  EXPECT_EQ(BytesOf(text), bytes);
  EXPECT_EQ(BytesString(As1251(bytes)), bytes);
}

TEST(TextTypes, ConversionsMeetAtTheProgramsTexts) {
  const T1251String name = Ru("Фёдор №1");
  // The digit 1 is written \x31 because a hex escape takes in every hex digit after it: \xB91
  // would be one escape.
  EXPECT_EQ(BytesOf(name), "\xD4\xB8\xE4\xEE\xF0 \xB9\x31");
  EXPECT_EQ(Cp1251ToUtf8(name), "Фёдор №1");
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(name)), name);
  EXPECT_EQ(Digits1251(-205), As1251("-205"));
  EXPECT_EQ(testing::PrintToString(name), "\"Фёдор №1\"");
}

}  // namespace
