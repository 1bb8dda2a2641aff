#pragma once
// A handler called from C code (GLib's main loop, GTK's signals) must not let an exception
// unwind through C frames: it would end the program at once, with the user's work unsaved.
// The platform runs each such handler through GuardHandler, which turns whatever escapes into
// a text for the user and reports it once.
#include <exception>
#include <string>
#include <utility>

// What went wrong, in words for the message box (UTF-8).
std::string HandlerFailureText(std::exception_ptr failure);
// The message box's text: what went wrong, and that the program saves and ends.
std::string HandlerFailureMessage(const std::string& what);

// Runs handler(); on an exception calls failed(text) and returns fallback. failed must not
// throw.
template <class THandler, class TFailed, class TResult>
TResult GuardHandler(THandler&& handler, TFailed&& failed, TResult fallback) noexcept {
  try {
    return std::forward<THandler>(handler)();
  } catch (...) {
    failed(HandlerFailureText(std::current_exception()));
  }
  return fallback;
}

template <class THandler, class TFailed>
void GuardHandler(THandler&& handler, TFailed&& failed) noexcept {
  try {
    std::forward<THandler>(handler)();
  } catch (...) {
    failed(HandlerFailureText(std::current_exception()));
  }
}
