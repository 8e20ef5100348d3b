#include "app/save_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/error.h"
#include "core/json.h"
#include "core/json_record.h"

namespace Tollvane::SaveText {
namespace {

using namespace std::chrono;

// Beyond this no count of the game ever goes but through a damaged save, and a larger number would overflow the
// sums. The rules let a count grow without end, so a run already at the edge is saved a little beyond it: such a
// number is read as the edge, with a warning, so that the game never refuses a save it wrote itself.
constexpr std::int64_t kLargestNumber = 1'000'000;
// The day's four action slots, then 4 for a day whose actions are spent.
constexpr int kLastTimeSlot = 4;

void ClampNumbers(JsonValue& value, const std::string& path, std::vector<std::string>& clamped) {
  switch (value.GetType()) {
    case JsonValue::Type::Int:
    case JsonValue::Type::Double:
      if (std::fabs(value.AsDouble()) > static_cast<double>(kLargestNumber)) {
        value = JsonValue(value.AsDouble() < 0 ? -kLargestNumber : kLargestNumber);
        clamped.push_back(path);
      }
      break;
    case JsonValue::Type::Array:
      for (std::size_t i = 0; i < value.Items().size(); ++i)
        ClampNumbers(value.Items()[i], path + "[" + std::to_string(i) + "]", clamped);
      break;
    case JsonValue::Type::Object:
      for (auto& [key, member] : value.Members())
        ClampNumbers(member, path + "." + key, clamped);
      break;
    default:
      break;
  }
}

/// Reads `count` digits at `at`, moving on; nothing when they are not all digits.
std::optional<int> Digits(std::string_view text, std::size_t& at, std::size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + count, value);
  if (error != std::errc{} || end != text.data() + at + count) return std::nullopt;
  at += count;
  return value;
}

bool Expect(std::string_view text, std::size_t& at, char sign) {
  if (at >= text.size() || text[at] != sign) return false;
  ++at;
  return true;
}

}  // namespace

std::string Write(GameState& state) {
  return DumpJson(WriteGameState(state), 2);
}

ReadResult ReadChecked(std::string_view text) {
  JsonValue document = ParseJson(text, "save");
  if (!document.IsObject())
    throw Error(ErrorKind::Format, "save: expected an object, got " + std::string(document.TypeName()));
  std::vector<std::string> clamped;
  for (auto& [key, member] : document.Members()) {
    // The seed is a full 32-bit number by nature.
    if (key != "randomSeed") ClampNumbers(member, "state." + key, clamped);
  }
  GameState state = ReadGameState(document);
  if (state.day < 1)
    throw Error(ErrorKind::Format, "state.day: a run begins on day 1, got " + std::to_string(state.day));
  // A slot below 0 would hold the night back for as many actions as it is below; above 4 is no slot at all.
  if (state.timeSlot < 0 || state.timeSlot > kLastTimeSlot)
    throw Error(ErrorKind::Format, "state.timeSlot: a day has the slots 0 to 4, got " + std::to_string(state.timeSlot));
  return {std::move(state), std::move(clamped)};
}

GameState Read(std::string_view text) {
  return ReadChecked(text).state;
}

std::string FormatTime(system_clock::time_point time) {
  const auto day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{floor<duration<std::int64_t, std::ratio<1, 10'000'000>>>(time - day)};
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()), static_cast<long long>(clock.subseconds().count()));
  return text;
}

std::optional<system_clock::time_point> ParseTime(std::string_view text) {
  std::size_t at = 0;
  const auto year = Digits(text, at, 4);
  if (!year || !Expect(text, at, '-')) return std::nullopt;
  const auto month = Digits(text, at, 2);
  if (!month || !Expect(text, at, '-')) return std::nullopt;
  const auto dayOfMonth = Digits(text, at, 2);
  if (!dayOfMonth || !Expect(text, at, 'T')) return std::nullopt;
  const auto hour = Digits(text, at, 2);
  if (!hour || !Expect(text, at, ':')) return std::nullopt;
  const auto minute = Digits(text, at, 2);
  if (!minute || !Expect(text, at, ':')) return std::nullopt;
  const auto second = Digits(text, at, 2);
  if (!second || !Expect(text, at, '.')) return std::nullopt;
  const auto ticks = Digits(text, at, 7);
  if (!ticks || !Expect(text, at, 'Z') || at != text.size()) return std::nullopt;

  const year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                            std::chrono::day{static_cast<unsigned>(*dayOfMonth)}};
  if (!date.ok() || *hour > 23 || *minute > 59 || *second > 60) return std::nullopt;
  return sys_days{date} + hours{*hour} + minutes{*minute} + seconds{*second} +
         duration_cast<system_clock::duration>(duration<std::int64_t, std::ratio<1, 10'000'000>>{*ticks});
}

}  // namespace Tollvane::SaveText
