#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Tollvane {

/// What went wrong, so that a boundary can decide whether play goes on.
enum class ErrorKind {
  InvalidOperation,  ///< a call that the current state does not allow
  MissingId,         ///< a lookup by an id that the design data lacks
  Format,            ///< text that does not parse: JSON, a template, a number
  Io,                ///< reading or writing a file failed
  Unsupported,       ///< a device or module that is not there
};

/// The one exception type of the game: a kind and a message.
class Error : public std::runtime_error {
 public:
  Error(ErrorKind kind, std::string message) : std::runtime_error(std::move(message)), kind_(kind) {}

  ErrorKind Kind() const { return kind_; }
  /// The kind's name, as the start-up box shows it before the message.
  std::string_view KindName() const;

 private:
  ErrorKind kind_;
};

}  // namespace Tollvane
