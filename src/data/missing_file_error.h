#pragma once

#include <string>
#include <string_view>

#include "core/error.h"

namespace Tollvane {

/// A file or resource of the design data that is not there. The message is the plain sentence
/// ("Tollvane config not found."); the path is kept beside it and named in what(). When there is no path to
/// name (a table that the manifest leaves empty), what() names `lookedFor` instead.
class MissingFileError : public Error {
 public:
  MissingFileError(std::string message, std::string path, std::string_view lookedFor = {})
      : Error(ErrorKind::Io, message + " (" + (path.empty() ? std::string(lookedFor) : path) + ")"),
        message_(std::move(message)),
        path_(std::move(path)) {}

  const std::string& Message() const { return message_; }
  const std::string& Path() const { return path_; }

 private:
  std::string message_;
  std::string path_;
};

}  // namespace Tollvane
