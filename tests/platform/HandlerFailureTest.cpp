/*
 * Throws different things through GuardHandler and checks that the guard hands a text to the
 * failure callback once and returns the fallback value in place of the handler's own. A handler
 * that returns normally keeps its result and the callback stays silent.
 */
#include "platform/HandlerFailure.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <system_error>

namespace {

// What escapes a handler becomes words for the user; nothing escapes the guard.
TEST(HandlerFailure, WhatEscapesBecomesTheMessage) {
  struct TCase {
    std::function<void()> Throw;
    std::string Text;
  };
  const TCase cases[] = {
      {[] { throw std::bad_alloc(); }, "не хватило памяти"},
      {[] { throw std::runtime_error("кадр не готов"); }, "кадр не готов"},
      {[] {
         throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
       },
       std::string("отказ системы: ") +
           std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again))
               .what()},
      {[] { throw 7; }, "неизвестная ошибка"},
  };
  for (const TCase& c : cases) {
    int failures = 0;
    std::string said;
    const int result = GuardHandler(
        [&]() -> int {
          c.Throw();
          // Not reached, since c.Throw() throws in each case; the -1 below can therefore come only
          // from the fallback.
          return 1;
        },
        [&](const std::string& what) {
          ++failures;
          said = what;
        },
        -1);
    EXPECT_EQ(result, -1) << c.Text;
    EXPECT_EQ(failures, 1) << c.Text;
    EXPECT_EQ(said, c.Text);
    EXPECT_NE(HandlerFailureMessage(said).find(c.Text), std::string::npos);
  }
  // noexcept does not run its operand, so nothing is thrown here: the compiler checks that the
  // form without a fallback is noexcept even for a throwing handler.
  static_assert(noexcept(GuardHandler([] { throw 1; }, [](const std::string&) {})));
}

TEST(HandlerFailure, AHandlerThatSucceedsIsLeftAlone) {
  int failures = 0;
  EXPECT_EQ(GuardHandler([] { return 5; }, [&](const std::string&) { ++failures; }, -1), 5);
  EXPECT_EQ(failures, 0);
}

}  // namespace
