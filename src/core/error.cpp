/*
 * Gives each error kind the fixed name that starts the start-up box's text.
 */
#include "core/error.h"

namespace Tollvane {

std::string_view Error::KindName() const {
  switch (kind_) {
    case ErrorKind::InvalidOperation:
      return "InvalidOperationError";
    case ErrorKind::MissingId:
      return "MissingIdError";
    case ErrorKind::Format:
      return "FormatError";
    case ErrorKind::Io:
      return "IoError";
    case ErrorKind::Unsupported:
      return "UnsupportedError";
  }
  // Reached only by a value outside the enumeration.
  return "Error";
}

}  // namespace Tollvane
