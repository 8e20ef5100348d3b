#pragma once

#include <string>

#include "core/error.h"

namespace Tollvane {

/// A file or resource of the design data that is not there. The message is the plain sentence
/// ("Tollvane config not found."); the path is kept beside it and named in what().
class MissingFileError : public Error {
 public:
  MissingFileError(std::string message, std::string path)
      : Error(ErrorKind::Io, message + " (" + path + ")"), message_(std::move(message)), path_(std::move(path)) {}

  const std::string& Message() const { return message_; }
  const std::string& Path() const { return path_; }

 private:
  std::string message_;
  std::string path_;
};

}  // namespace Tollvane
