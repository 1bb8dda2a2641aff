#pragma once
// What an operation on a file that may fail gives back: nothing on success, else the path it
// failed on and the system's description of why.
#include <cassert>
#include <optional>
#include <string>
#include <utility>

struct TFileError {
  std::string Path;   // UTF-8
  std::string Error;  // the system's text, UTF-8
};

class [[nodiscard]] TResult {
 public:
  TResult() = default;
  TResult(TFileError error) : Error_(std::move(error)) {}
  static TResult Failure(std::string path, std::string error) {
    return TFileError{std::move(path), std::move(error)};
  }

  bool Ok() const { return !Error_; }
  const TFileError& Error() const {
    assert(Error_ && "only a failed result has an error");
    return *Error_;
  }
  // The failure as an optional, for results that keep the first one of several steps.
  const std::optional<TFileError>& Failed() const { return Error_; }

 private:
  std::optional<TFileError> Error_;
};
