/*
 * Finds one line of remembered harm or warmth. The report's entries are searched for known words
 * first, and a match gives a fixed text from the table; otherwise the front memory scar is retold
 * with its day, title and a shortened body. The shortening narrows in steps: a starting point,
 * then one sentence, then a length limit.
 */
#include "ui/panels/main_page/scar_texts.h"

#include <array>

#include "core/utf8.h"
#include "game/rules/tollvane_game.h"
#include "ui/panels/main_page/main_page_rules.h"

namespace Tollvane::MainPage {
namespace {

struct NightScarRow {
  std::array<std::string_view, 3> words;  ///< an empty word matches nothing
  std::string_view key;
  std::string_view fallback;
};
// 骨头 is left out of the graves' words: a lucky hunt brings bones home too.
constexpr std::array kNightScarRows{
    NightScarRow{{"尸体", "坟坡"}, "main.night_scar.corpse", "昨夜伤口：坟坡有铲声，锅边从此不会只让人想到饭。"},
    NightScarRow{
        {"祭天", "命薄的人", "符水师"}, "main.night_scar.cult", "昨夜伤口：符灰还在，怕的人开始学会把人推出去。"},
    NightScarRow{{"旧仇", "只剩一方活着"}, "main.night_scar.vendetta", "昨夜伤口：旧仇没有等你裁断，刀已经替人说完。"},
    NightScarRow{{"白天还在你眼前", "名字无人应声"},
                 "main.night_scar.remembered_death",
                 "昨夜伤口：白天听过的名字，夜里没有答到。"},
    NightScarRow{{"普通人有了名字", "被你记住", "被记住"},
                 "main.night_scar.warmth",
                 "火边余温：这个名字还在，今晚没有被风吹走。"},
};

constexpr std::array<std::string_view, 5> kTurningWords{"不只是", "回不来", "交出去", "门外", "点名"};
constexpr std::string_view kSentenceEnd = "。";

// The text after the full stop that closes the sentence before the first turning word.
std::string FocusMemorySummary(const std::string& text) {
  // The words are tried in the order of the table, not of the text, and the first one found
  // settles the result. "甲。乙不只是丙。" gives "乙不只是丙。"; with no full stop before the word, the whole
  // text is returned.
  for (std::string_view word : kTurningWords) {
    const std::size_t at = text.find(word);
    if (at == std::string::npos) continue;
    const std::size_t stop = text.substr(0, at + kSentenceEnd.size()).rfind(kSentenceEnd);
    if (stop != std::string::npos && stop + kSentenceEnd.size() < text.size()) {
      return Utf8::Trim(std::string_view(text).substr(stop + kSentenceEnd.size()));
    }
    return text;
  }
  return text;
}

}  // namespace

std::string BuildNightScarLine(const TollvaneGame& game) {
  return BuildNightScarLine(game, game.CurrentReport());
}

std::string BuildNightScarLine(const TollvaneGame& game, const DailyReport& report) {
  // An earlier entry beats a later one whatever rows they match; the order of the rows counts only
  // within one entry.
  for (const ReportEntry& entry : report.entries) {
    for (const NightScarRow& row : kNightScarRows) {
      if (HasAnyText(entry.text, row.words)) {
        return UiText(game, row.key, row.fallback);
      }
    }
  }
  return BuildLatestMemoryScarLine(game);
}

std::string BuildLatestMemoryScarLine(const TollvaneGame& game) {
  const GameState& state = game.State();
  // Only the front scar is looked at: if its title is blank, the line is empty even when other
  // scars follow.
  if (state.memoryScars.empty() || state.memoryScars.front().title.empty()) return {};
  const MemoryScarState& scar = state.memoryScars.front();
  std::string line = scar.tone == "warmth" ? UiText(game, "main.night_scar.memory.warm_prefix", "山寨余温：第 ")
                                           : UiText(game, "main.night_scar.memory.danger_prefix", "山寨伤痕：第 ");
  line += std::to_string(scar.day) + UiText(game, "main.night_scar.memory.day_suffix", " 天，") + scar.title + "。";
  if (std::string summary = BuildMemorySummary(scar.body, 34); !summary.empty()) line += " " + summary;
  return line;
}

std::string BuildMemorySummary(std::string_view body, int maximum) {
  if (body.empty()) return {};
  std::string text = Utf8::Trim(body);
  const std::size_t before = text.find("此前，");
  // "此前，" has precedence over the turning words and is itself kept at the start of the gist.
  text = before != std::string::npos ? text.substr(before) : FocusMemorySummary(text);
  // One sentence is enough, unless the full stop opens or closes the whole text.
  const std::size_t stop = text.find(kSentenceEnd);
  if (stop != std::string::npos && stop > 0 && stop + kSentenceEnd.size() < text.size()) {
    text.resize(stop + kSentenceEnd.size());
  }
  // The dots come on top of the limit, so a cut text is three characters longer than `maximum`.
  if (Utf8::Length(text) > maximum) text = Utf8::Left(text, maximum) + "...";
  return text;
}

}  // namespace Tollvane::MainPage
