// What a step gives back: its value, or the error that kept it from one. The
// one type with which the seam to the system, the field conversions and the
// reads say how they went, so that code reads forwards:
//
//   const os::Result<> written = stream.write_all(bytes);
//   if (!written) throw refused_write(written.error());
//
// A success is made from its value (or `done` when there is none), a failure
// with failed(error).
#pragma once

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace windload {

template <typename E>
struct Failed {
  E error;
};

template <typename E>
Failed<std::decay_t<E>> failed(E&& error) {
  return {std::forward<E>(error)};
}

// The success of a step that gives no value.
struct Done {};
inline constexpr Done done{};

template <typename T, typename E>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Failed<E> failure) : state_(std::in_place_index<1>, std::move(failure.error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only for a success (std::bad_variant_access otherwise).
  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // Only for a failure (std::bad_variant_access otherwise).
  const E& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, E> state_;
};

template <typename E>
class [[nodiscard]] Result<void, E> {
 public:
  Result(Done) {}
  Result(Failed<E> failure) : error_(std::move(failure.error)) {}

  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }

  // Only for a failure (std::bad_optional_access otherwise).
  const E& error() const { return error_.value(); }

 private:
  std::optional<E> error_;
};

}  // namespace windload
