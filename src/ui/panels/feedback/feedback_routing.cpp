/*
 * Decides how a feedback message is presented: popup, toast or neither, whether the red-key flash
 * plays, which key identifies a repeated popup, and what the person concerned says. Several
 * decisions match the literal text of titles and bodies, so rewording a message where it is
 * published can change its route or its flash.
 */
#include "ui/panels/feedback/feedback_routing.h"

#include <algorithm>
#include <span>

#include "core/utf8.h"
#include "runtime/game_state.h"

namespace Tollvane {
namespace {

constexpr std::string_view kScenePromptTitle = "现场来报";
constexpr std::array<std::string_view, 2> kSaveWords{"存档", "读档"};
// A visit turned away: without a toast its button would seem dead.
constexpr std::array<std::string_view, 2> kVisitRefusals{"今天看过这里了", "今天先换个地方"};
constexpr std::array<std::string_view, 3> kForbiddenBodyWords{"红键", "真名", "天机"};
constexpr std::array<std::string_view, 4> kToneNames{"Neutral", "Gain", "Loss", "Danger"};

constexpr PopupSubject kImpulseSubject{
    "红键代价在追", {"答案还在手里发烫，红键代价也还在往上记。", "别让这一下只停在弹窗里，去把它变成一次判断。"}};
constexpr PopupSubject kStrongImpulseSubject{
    "红键已经落账",
    {"你不是获得了提示，你是提前偷走了一个人的答案。", "下一步不是欣赏结果：收下真名，处理红键代价，再去现场拿好处。"}};
constexpr MarkedArrivalWords kMarkedArrivalWords{
    "收下真名",
    "不收这条命数",
    {"红键已指向他",
     {"门口的人还没开口，纸上先多了一个答案。",
      "收下他，线索和信任会立刻进账；不收他，粮压会轻一点，账也会换一种方式回来。"}}};

// Matches a word anywhere in the text, whereas IsOneOf needs the whole text to be equal.
bool ContainsAny(std::string_view text, std::span<const std::string_view> words) {
  return !text.empty() && std::any_of(words.begin(), words.end(), [text](std::string_view word) {
    return !word.empty() && Utf8::Contains(text, word);
  });
}

bool IsOneOf(std::string_view text, std::span<const std::string_view> options) {
  return std::find(options.begin(), options.end(), text) != options.end();
}

}  // namespace

FeedbackRoute RouteFeedback(const GameFeedbackMessage& message) {
  // The order matters: a scene prompt never becomes a popup, even when modal, and a save notice
  // marked important becomes a popup instead of a toast.
  if (message.title == kScenePromptTitle) return FeedbackRoute::HideToast;
  if (message.modal || message.important) return FeedbackRoute::Popup;
  if (ContainsAny(message.title, kSaveWords) || IsOneOf(message.title, kVisitRefusals)) return FeedbackRoute::Toast;
  return FeedbackRoute::HideToast;
}

// One sign is enough, so a message of level 0 still flashes when its wording or a marked arrival
// calls for it.
bool ShouldPlayForbiddenImpulse(const GameFeedbackMessage& message) {
  return message.forbiddenImpulseLevel > 0 || message.markedArrivalAction ||
         Utf8::Contains(message.title, "你点了那个键") || ContainsAny(message.body, kForbiddenBodyWords);
}

bool IsStrongForbiddenImpulse(int forbiddenImpulseLevel) {
  return std::max(1, forbiddenImpulseLevel) >= 2;
}

std::string BuildModalKey(std::string_view title, std::string_view body, GameFeedbackTone tone) {
  // Title "A", body "B" and the tone named Gain make "A\nB\nGain"; the same text in another tone
  // is a different popup.
  std::string key(title);
  key.append("\n").append(body).append("\n").append(GetToneName(tone));
  return key;
}

std::string_view GetToneName(GameFeedbackTone tone) {
  const int value = static_cast<int>(tone);
  // A value outside the table reads as Neutral instead of indexing past its end.
  return kToneNames[value >= 0 && value <= 3 ? static_cast<std::size_t>(value) : 0];
}

PopupSubject GetForbiddenImpulseSubject(int forbiddenImpulseLevel) {
  // The empty subject has a blank action label, which the overlay takes as nothing to attach.
  if (forbiddenImpulseLevel <= 0) return {};
  return forbiddenImpulseLevel == 1 ? kImpulseSubject : kStrongImpulseSubject;
}

const MarkedArrivalWords& GetMarkedArrivalWords() {
  return kMarkedArrivalWords;
}

const ArrivalCard* FindMarkedArrival(const GameState& state) {
  const auto marked =
      std::find_if(state.pendingArrivals.begin(), state.pendingArrivals.end(), [](const ArrivalCard& card) {
        // One bonus of the three marks a card, and the first such card in list order wins.
        return card.forceRevealOnAccept || card.bonusClueOnAccept > 0 || card.bonusTrustOnAccept > 0;
      });
  // The pointer leads into the state's own list, so a caller that acts later must copy the card
  // first.
  return marked == state.pendingArrivals.end() ? nullptr : &*marked;
}

}  // namespace Tollvane
