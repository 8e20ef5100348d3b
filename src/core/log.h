#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace Tollvane {

/// Debug lines are for measuring and looking into a run: dropped unless shown (Log::ShowDebug).
enum class LogLevel { Info, Warning, Exception, Debug };

struct LogLine {
  LogLevel level;
  std::string text;
};

/// The game's log. Lines go to standard error unless a capture is active.
namespace Log {
void Info(std::string_view text);
/// A line for whoever looks into the run; nothing happens unless debug lines are shown.
void Debug(std::string_view text);
/// Shows debug lines from now on, or drops them again.
void ShowDebug(bool shown);
bool DebugShown();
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
