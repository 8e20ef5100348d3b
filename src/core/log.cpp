/*
 * Routes log text to standard error or into the innermost active LogCapture. The functions that
 * log a line end in Write, which picks the destination under gLogMutex. Captures form a stack
 * linked through outer_: construction pushes and destruction pops, under the same mutex.
 */
#include "core/log.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>

#include "core/error.h"

namespace Tollvane {
namespace {

std::mutex gLogMutex;
LogCapture* gInnermostCapture = nullptr;
// Atomic because it is read and set without gLogMutex.
std::atomic<bool> gDebugShown = false;

// Indexed by the LogLevel value, so the order must follow the enumerators.
constexpr std::string_view kLevelTags[] = {"info", "warning", "exception", "debug"};

/// "std::out_of_range" rather than the mangled name the compiler keeps.
std::string TypeName(const std::exception& error) {
  const char* mangled = typeid(error).name();
  int status = 0;
  // __cxa_demangle allocates with malloc, hence std::free. The returned string copies the
  // characters before this buffer is released.
  const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                             &std::free);
  return status == 0 && readable ? readable.get() : mangled;
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
  const std::lock_guard lock(gLogMutex);
  if (gInnermostCapture != nullptr) {
    gInnermostCapture->lines_.push_back({level, std::string(text)});
    return;
  }
  const std::string_view tag = kLevelTags[static_cast<std::size_t>(level)];
  // A string_view need not end in a null character, so the lengths are passed explicitly.
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(tag.size()), tag.data(), static_cast<int>(text.size()),
               text.data());
}

void Info(std::string_view text) {
  Write(LogLevel::Info, text);
}

void Debug(std::string_view text) {
  if (DebugShown()) Write(LogLevel::Debug, text);
}

void ShowDebug(bool shown) {
  gDebugShown = shown;
}

bool DebugShown() {
  return gDebugShown;
}

void Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}

void Exception(std::string_view text) {
  Write(LogLevel::Exception, text);
}

void Exception(std::string_view context, const std::exception& error) {
  // The pointer form of dynamic_cast yields null for a foreign exception, which then falls back to
  // its type name: context "load" with a std::out_of_range gives "load: std::out_of_range: " and
  // the message.
  const auto* own = dynamic_cast<const Error*>(&error);
  std::string line(context);
  if (!line.empty()) line += ": ";
  line += own != nullptr ? std::string(own->KindName()) : TypeName(error);
  line.append(": ").append(error.what());
  Write(LogLevel::Exception, line);
}

}  // namespace Log

LogCapture::LogCapture() {
  const std::lock_guard lock(gLogMutex);
  outer_ = gInnermostCapture;
  gInnermostCapture = this;
}

LogCapture::~LogCapture() {
  const std::lock_guard lock(gLogMutex);
  // Captures must end in the reverse order of their creation, or this would reinstate the wrong
  // one.
  gInnermostCapture = outer_;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> texts;
  for (const auto& line : lines_)
    if (line.level == level) texts.push_back(line.text);
  return texts;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace Tollvane
