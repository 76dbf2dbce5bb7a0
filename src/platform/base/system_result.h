// Outcomes of platform services that can fail: a value, or the reason in words.
//
// Reasons are Windows-1252 text (Spanish, as the screens show them) that names what was being
// done and on what, followed by the operating system's own explanation where there is one.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

namespace detail {
// Reading the value of a failed result is a fault in the calling code, never a runtime condition.
[[noreturn]] inline void unchecked_result(const std::string& error) {
  std::fprintf(stderr, "horalis: value of a failed result read: %s\n", error.c_str());
  std::abort();
}
}  // namespace detail

class Status {
 public:
  Status() = default;  // success
  static Status failure(std::string error) {
    Status s;
    s.error_ = std::move(error);
    s.failed_ = true;
    return s;
  }
  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }

 private:
  std::string error_;
  bool failed_ = false;
};

template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: a value converts to its success
  Result(Status failed) : error_(failed.error()) {
    if (failed.ok()) error_ = "resultado sin valor";
  }
  static Result failure(std::string error) { return Result(Status::failure(std::move(error))); }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }
  Status status() const { return ok() ? Status() : Status::failure(error_); }

  T& value() & { check(); return *value_; }
  const T& value() const& { check(); return *value_; }
  T&& value() && { check(); return std::move(*value_); }
  T value_or(T fallback) const& { return ok() ? *value_ : std::move(fallback); }

 private:
  void check() const {
    if (!value_) detail::unchecked_result(error_);
  }
  std::optional<T> value_;
  std::string error_;
};

// "<what>: <system explanation>" for a failed system call.
std::string system_error_text(std::string_view what, int error_number);
inline Status errno_failure(std::string_view what, int error_number) {
  return Status::failure(system_error_text(what, error_number));
}

}  // namespace platform
