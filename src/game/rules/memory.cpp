#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/utf8.h"
#include "game/rules/tollvane_game.h"

namespace Tollvane {
namespace {

constexpr std::size_t kMaxMemoryScars = 6;

// The words that close a title about someone: what stands before them is who the memory is about.
constexpr std::array<std::string_view, 10> kSubjectMarkers{"有了名字", "缺席",     "的草鞋", "站出来", "入寨",
                                                           "进门",     "门外背影", "被拒",   "下山",   "回头"};

/// Who or what a memory's title is about.
std::string ExtractMemorySubject(std::string_view title) {
  if (title.empty()) return {};
  for (std::string_view marker : kSubjectMarkers) {
    const std::size_t at = title.find(marker);
    if (at != std::string_view::npos && at > 0) return std::string(title.substr(0, at));
  }
  return Utf8::Length(title) < 5 ? std::string(title) : Utf8::Left(title, 4);
}

/// The newest warm memory of the same person or thing, as "title。body"; empty when there is none.
std::string FindPriorWarmthMemory(const std::vector<MemoryScarState>& scars, std::string_view title) {
  const std::string subject = ExtractMemorySubject(title);
  if (subject.empty()) return {};
  for (const MemoryScarState& scar : scars) {
    if (scar.tone != "warmth") continue;
    const std::string scarSubject = ExtractMemorySubject(scar.title);
    if (scarSubject.empty()) continue;
    if (scarSubject == subject || Utf8::Contains(scar.title, subject) || Utf8::Contains(title, scarSubject)) {
      return scar.title + "。" + scar.body;
    }
  }
  return {};
}

}  // namespace

void TollvaneGame::RecordMemoryScar(std::string_view title, std::string_view body, std::string_view tone) {
  state_.EnsureCollections();
  if (title.empty() || body.empty()) return;
  MemoryScarState scar{.day = state_.day,
                       .title = std::string(title),
                       .body = std::string(body),
                       .tone = tone.empty() ? std::string("loss") : std::string(tone)};
  // A wound is told together with the warmth it breaks.
  if (scar.tone != "warmth") {
    const std::string prior = FindPriorWarmthMemory(state_.memoryScars, title);
    if (!prior.empty()) scar.body += " 此前，山寨还记着：" + prior;
  }
  auto& scars = state_.memoryScars;
  // Newest first: the new scar goes to the back and is turned to the front.
  scars.push_back(std::move(scar));
  std::rotate(scars.rbegin(), scars.rbegin() + 1, scars.rend());
  if (scars.size() > kMaxMemoryScars) scars.resize(kMaxMemoryScars);
}

}  // namespace Tollvane
