#include <algorithm>
#include <array>

#include "core/log.h"
#include "core/utf8.h"
#include "data/design_database.h"
#include "game/rules/tollvane_game.h"
#include "systems/judgement_system.h"

namespace Tollvane {
namespace {

// The judgement window shows four answers at most; a judgement none of whose shown answers can be taken would
// hold the run on the table for good.
constexpr std::size_t kShownChoices = 4;

constexpr std::array<std::string_view, 10> kHeavyWords{"驱逐", "缩粮", "安抚", "保住", "公开",
                                                       "请",   "送出", "拦下", "让她", "收走"};
constexpr std::array<std::string_view, 2> kAlwaysWarm{"老人孩子优先", "保底"};
constexpr std::array<std::string_view, 4> kColdLabels{"驱逐", "缩粮", "收走", "夺"};
constexpr std::array<std::string_view, 2> kColdWarnings{"重创", "伤人心"};
constexpr std::array<std::string_view, 6> kWarmLabels{"安抚", "保住", "公开", "请", "合作", "守"};

bool ContainsOneOf(std::string_view text, std::span<const std::string_view> needles) {
  return std::any_of(needles.begin(), needles.end(),
                     [&](std::string_view needle) { return text.find(needle) != std::string_view::npos; });
}

bool IsAnswerable(const GameState& state, const JudgementDef* judgement) {
  if (judgement == nullptr || !judgement->choices || judgement->choices->empty()) return false;
  const std::vector<JudgementChoiceDef>& choices = *judgement->choices;
  const auto shown = choices.begin() + static_cast<std::ptrdiff_t>(std::min(choices.size(), kShownChoices));
  return std::any_of(choices.begin(), shown, [&](const JudgementChoiceDef& choice) {
    return JudgementSystem::IsChoiceAvailable(state, choice);
  });
}

std::string CleanMemoryTitle(std::string_view label) {
  if (label.empty()) return "一次裁断";
  return Utf8::ReplaceAll(Utf8::ReplaceAll(label, "危险：", ""), "按下这个键：", "");
}

bool IsEmotionallyHeavyJudgementChoice(std::string_view label) {
  return !label.empty() && ContainsOneOf(label, kHeavyWords);
}

bool IsWarmJudgementChoice(std::string_view label, std::string_view warning) {
  if (ContainsOneOf(label, kAlwaysWarm)) return true;
  if (ContainsOneOf(label, kColdLabels) || ContainsOneOf(warning, kColdWarnings)) return false;
  if (ContainsOneOf(label, kWarmLabels) || warning.find("安定") != std::string_view::npos) return true;
  return warning.find("人心") != std::string_view::npos;
}

std::string BuildJudgementMemoryBody(std::string_view title, std::string_view label, std::string_view warning,
                                     bool warm) {
  std::string body = "你裁断了“" + std::string(title) + "”：" + std::string(label) + "。";
  if (warning.empty()) {
    return body +
           (warm ? "有人松了一口气，也有人开始相信寨主还看得见人。" : "没人立刻反驳，但这一下会在心里慢慢发作。");
  }
  // The warning is told in both readings: a warm choice still has its price.
  body += warm ? "代价没有消失，但火边有人愿意记住这份取舍。" : "这不是免费答案：";
  return body + std::string(warning) + "。";
}

}  // namespace

void TollvaneGame::OfferJudgement(std::string_view judgementId) {
  if (judgementId.empty()) return;
  auto& pending = state_.pendingJudgementIds;
  if (std::find(pending.begin(), pending.end(), judgementId) != pending.end()) return;
  if (database_.TryGetJudgement(judgementId) == nullptr) return;
  pending.emplace_back(judgementId);
}

bool TollvaneGame::ChooseFirstJudgementChoice(int choiceIndex) {
  return ChooseJudgementChoice(choiceIndex);
}

bool TollvaneGame::ChooseJudgementChoice(int choiceIndex) {
  if (!CanJudge()) return false;
  // Something done in the judgement phase (a red-key press) may have taken away the one person a judgement
  // on the table needed: such a judgement goes before the player is asked.
  EnterJudgementOrGoOn();
  if (!CanJudge()) return false;
  const JudgementDef* judgement = judgements_->FirstPending(state_);
  if (judgement == nullptr || !judgement->choices || judgement->choices->empty()) return false;
  const std::vector<JudgementChoiceDef>& choices = *judgement->choices;
  const auto index = static_cast<std::size_t>(std::clamp(choiceIndex, 0, static_cast<int>(choices.size()) - 1));
  const JudgementChoiceDef& choice = choices[index];
  // The design records outlive the call; the queue does not, as the choice's effects append to it.
  if (!judgements_->Choose(state_, judgement->id, choice.id, *report_)) return false;

  if (choice.forbidden) {
    RecordMemoryScar(CleanMemoryTitle(choice.label),
                     "你裁断了“" + judgement->title + "”。捷径立刻见效，也立刻改变了众人看你的眼神。", "danger");
  } else if (!choice.warning.empty() || IsEmotionallyHeavyJudgementChoice(choice.label)) {
    const bool warm = IsWarmJudgementChoice(choice.label, choice.warning);
    RecordMemoryScar(CleanMemoryTitle(choice.label),
                     BuildJudgementMemoryBody(judgement->title, choice.label, choice.warning, warm),
                     warm ? "warmth" : "loss");
  }
  EnterJudgementOrGoOn();
  return true;
}

void TollvaneGame::EnterJudgementOrGoOn() {
  auto& pending = state_.pendingJudgementIds;
  while (!pending.empty() && !IsAnswerable(state_, database_.TryGetJudgement(pending.front()))) {
    Log::Warning("Tollvane judgement cannot be answered, dropped: " + pending.front());
    pending.erase(pending.begin());
  }
  if (IsEnded()) {
    state_.phase = GamePhase::Ended;
  } else if (!pending.empty()) {
    state_.phase = GamePhase::Judgement;
  } else {
    GoOnAfterLastJudgement();
  }
}

void TollvaneGame::GoOnAfterLastJudgement() {
  // A judgement answered at dawn, before any of the day's work, leaves the day to be lived; one answered after
  // the night ends it.
  if (state_.timeSlot == 0 && state_.pendingArrivals.empty()) {
    state_.phase = GamePhase::DayAssignment;
  } else {
    AdvanceToNextDay();
  }
}

}  // namespace Tollvane
