#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace Tollvane {

enum class LogLevel { Info, Warning, Exception };

struct LogLine {
  LogLevel level;
  std::string text;
};

/// The game's log. Lines go to standard error unless a capture is active.
namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
/// Logs a caught exception: the context and ": " (when there is a context), its kind or type name, ": " and its
/// message.
void Exception(std::string_view context, const std::exception& error);
void Exception(std::string_view text);
void Write(LogLevel level, std::string_view text);
}  // namespace Log

/// While alive, every log line is kept here instead of being printed. Captures nest; the innermost wins.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  /// Lines at the level given, in order.
  std::vector<std::string> Texts(LogLevel level) const;
  /// True when some line at the level contains the fragment.
  bool Contains(LogLevel level, std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  friend void Log::Write(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
  LogCapture* outer_;
};

}  // namespace Tollvane
