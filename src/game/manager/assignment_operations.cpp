// The day's arrangements: the default plan, single posts, the hunting party, promotion, expulsion and the workshop.

#include <string_view>

#include "app/event_bus.h"
#include "app/tollvane_app.h"
#include "core/utf8.h"
#include "data/design_database.h"
#include "game/manager/game_manager.h"
#include "game/manager/manager_steps.h"
#include "game/rules/tollvane_game.h"
#include "systems/state_math.h"

namespace Tollvane {
namespace {

// Returns a pair of lines chosen by kind. A kind with no branch gets the job-change pair, which is
// how "shift" from AssignFirstCharacterNextJob is served.
ArrivalBanter BuildRosterBanter(std::string_view kind) {
  if (kind == "hunt_labor") {
    return {"人去了后山，锅可能多一点东西，也可能少几个能回来吃饭的人。",
            "猎队多了好。只是后山若有响动，千万别让我第一个去看。"};
  }
  if (kind == "promote") {
    return {"能站出来就是本事。给他名，也要给他一口热饭。", "凡人也能主事？好事。万一他比我有用，请别立刻裁我。"};
  }
  return {"换岗不是挪牌子。人去了哪儿，今晚就在哪儿挨冷受累。",
          "换得好叫调度，换坏了叫试错。若坏了，我们就说是临时试错。"};
}

// The answer only picks between AssignCharacterJob's warning and calm texts; the job has already
// been assigned by then.
bool IsHardPost(std::string_view jobId) {
  return jobId == "hunt" || jobId == "patrol" || jobId == "trainMilitia";
}

// The id is searched for a word, not compared whole, and "arrow" is tried first, so an id holding
// both words gets the arrow text.
std::string BuildCraftLead(std::string_view recipeId) {
  if (Utf8::Contains(recipeId, "arrow"))
    return "工坊把箭束扎好，猎队今晚多了一线准头。新器具不是数字，它会反过来改变谁能带粮回来。";
  if (Utf8::Contains(recipeId, "gem"))
    return "工坊把宝珠嵌进弓身，光在弦上压了一下。它很贵，也会让猎队第一次有了盼头。";
  return "工坊把新器具交到火边。它会反过来影响岗位表现，也会让人知道今天不是只在空等。";
}

ArrivalBanter BuildCraftBanter(std::string_view recipeId) {
  if (Utf8::Contains(recipeId, "arrow")) {
    return {"箭好一点，后山少跑空一点。明天锅里就可能多一点。",
            "好箭是好东西。坏处是猎队会觉得后山可以走更深，我觉得不太可以。"};
  }
  return {"东西做出来了，就要派到能救人的地方，别锁在仓里好看。",
          "工坊有成果，我很欣慰。若这东西有风险，请先让别人试用。"};
}

}  // namespace

/// The guides' lines for a hard choice: an expulsion, or a judgement by its id and choice.
ArrivalBanter BuildHardChoiceBanter(std::string_view kind, std::string_view choiceId) {
  if (kind == "expel_weak") {
    return {"你省下的是粮，送走的是人。今晚锅轻了，火边也空了。",
            "这是能活命的坏主意。先说清楚，我只承认它坏，不承认它是我出的。"};
  }
  if (kind == "expel_character") {
    return {"赶人走容易，赶走以后留下的眼神不容易收拾。", "少一个麻烦，也可能多一个山外麻烦。我的建议是先别写我名字。"};
  }
  // choiceId matters for this judgement alone. A choice with no branch gets the last pair inside
  // this block, and a judgement with another id gets the general pair at the end.
  if (kind == "judge.sky_secret_backlash") {
    if (choiceId == "lean_into_omen") {
      return {"你让他们怕你了。怕有用，可怕不会替人把粥喝下去。",
              "这招很快，很亮，也很难收。若日后有人问起，我今日开始练失忆。"};
    }
    if (choiceId == "silence_rumors") {
      return {"话是压住了。可人要是只剩不敢说，火边也会变冷。", "压流言比灭火难，火会冒烟，流言会学会从别的口子出来。"};
    }
    return {"你肯把这件事说成人话，至少锅边的人还知道该怕谁、该信谁。",
            "把神怪拆成人事，这很累，但很值。主要是听起来不像我出的坏主意。"};
  }
  return {"裁断落下了。你得记住，不是字变了，是人会跟着变。",
          "裁断很好，尤其是不用我拍板的时候。若有人追问，我负责低头翻账。"};
}

// Finds the scene that AssignDefaults offers to open. A recruit with a waiting payoff comes before
// the head count, so one such character outweighs a crowd elsewhere; when that recruit's job has
// no scene, the count decides after all.
std::string GameManager::FindDominantAssignmentSceneId() const {
  const GameState& state = game_->State();
  if (const RuntimeCharacter* recruit = ManagerSteps::FindPendingForbiddenRecruitPayoff(state)) {
    std::string scene = FindSceneIdForJob(recruit->currentJob);
    if (!scene.empty()) return scene;
  }
  // The scene that first reaches the highest count wins: a later one must exceed it.
  std::vector<std::pair<std::string, int>> counts;
  std::string best;
  int bestCount = 0;
  for (const RuntimeCharacter& character : state.activeCharacters) {
    std::string scene = FindSceneIdForJob(character.currentJob);
    if (scene.empty()) continue;
    int* count = nullptr;
    for (auto& [id, n] : counts) {
      if (id == scene) count = &n;
    }
    // The pointer into counts is taken afresh for each character, because emplace_back may move
    // the pairs.
    if (!count) count = &counts.emplace_back(scene, 0).second;
    // With jobs leading to scenes A, B, B, A in list order, A leads with 1, B takes over at 2, and
    // the last A merely draws level, so B is returned.
    if (++*count > bestCount) {
      bestCount = *count;
      best = scene;
    }
  }
  // Reached with no characters, or with none whose job has a scene.
  return best.empty() ? "council" : best;
}

namespace {

std::string BuildGoSceneActionLabel(const GameManager& manager, std::string_view sceneId, bool plural) {
  return "去" + manager.GetSceneShortLabel(sceneId) + (plural ? "看他们" : "看他");
}

ArrivalBanter BuildAssignmentBanter(TollvaneGame& game, const GameManager& manager, std::string_view sceneId) {
  const CrisisProfile profile =
      StateMath::BuildCrisisProfile(game.MutableState(), game.SeasonLengthDays(), game.CanJudge());
  // The limit is exclusive: 1.2 days of food brings the warning about grain, 1.25 the pair that
  // names the scene.
  if (profile.FoodDays < 1.25f) {
    return {"先盯粮。锅不是账本，今晚少一口就真有人饿。", "我建议把我分去最安全的账边。不是偷懒，是保住军师这颗脑袋。"};
  }
  return {manager.GetSceneShortLabel(sceneId) + "先有人压着就好。岗位排错了，最后还是锅和人一起遭罪。",
          "分得很妙，尤其是没把我分去挨刀的位置。若出事，就说这是初稿。"};
}

std::string BuildAssignmentFeedbackLead(const TollvaneGame& game, const GameManager& manager) {
  const GameState& state = game.State();
  // With no characters the roster below would be a bare heading, so the text ends early and points
  // to a walk round the scenes.
  if (state.activeCharacters.empty())
    return "分工册摊开，却暂时没有可单独派出去的人。\n你可以先巡视各处，看看普通人撑不撑得住。";
  std::string lead = "今晚按岗位产出，也会暴露谁合适、谁别扭。\n";
  // This paragraph names the one recruit the finder returns, while the roster below tests each
  // character separately, so its marker does not depend on this result.
  if (const RuntimeCharacter* recruit = ManagerSteps::FindPendingForbiddenRecruitPayoff(state)) {
    lead += "红键拿到手：" + ManagerSteps::NameForm(*recruit) + "已经站到" + game.GetJobLabel(recruit->currentJob) +
            "。去对应现场看他，会让刚才偷来的答案变成一次实打实的收益。\n";
  }
  lead += "分工名册：\n";
  for (const RuntimeCharacter& character : state.activeCharacters) {
    lead += "- " + manager.GetSceneShortLabel(manager.FindSceneIdForJob(character.currentJob)) + " / " +
            game.GetJobLabel(character.currentJob) + "：" + ManagerSteps::NameForm(character);
    if (ManagerSteps::HasPendingForbiddenRecruitPayoff(state, character)) lead += "  <- 去现场拿好处";
    lead += "\n";
  }
  if (state.ordinaryHuntLabor <= 0) {
    lead += "普通人手会先补粮地、木料、巡山和杂务；若缺粮，可再拨猎队去后山。\n";
  } else {
    lead += "普通猎队：" + std::to_string(state.ordinaryHuntLabor) + " 人去了后山，粮压会轻一点，风险也会重一点。\n";
  }
  return lead + "点“去现场”可以直接看人最多的一处，点“分工册”可以继续逐个调整。";
}

}  // namespace

// Shows the order the handlers below also keep: capture, act, leave if the game returns false,
// then publish the difference and the new state. A capture taken after the act would compare the
// state with itself and find no change. A refused action publishes nothing from here.
void GameManager::AssignDefaults() {
  const FeedbackSnapshot before = FeedbackSnapshot::Capture(*game_);
  if (!game_->AssignDefaults()) return;
  // Has to follow the assignment, because the scene is counted from the jobs just given.
  const std::string scene = FindDominantAssignmentSceneId();
  DeltaFeedbackOptions options{.primarySceneId = scene,
                               .primaryActionLabel = BuildGoSceneActionLabel(*this, scene, true),
                               .openAssignment = true,
                               .assignmentActionLabel = "打开分工册",
                               .banter = BuildAssignmentBanter(*game_, *this, scene)};
  PublishDeltaFeedback("分工完成", BuildAssignmentFeedbackLead(*game_, *this), before, options);
  PublishStateChanged(true);
}

void GameManager::AssignFirstCharacterNextJob() {
  const FeedbackSnapshot before = FeedbackSnapshot::Capture(*game_);
  if (!game_->AssignFirstCharacterNextJob()) return;
  PublishDeltaFeedback("换岗", "首位人物被调到下一个岗位。今晚的产出和风险会随之改写。", before,
                       {.banter = BuildRosterBanter("shift")});
  PublishStateChanged(true);
}

void GameManager::CycleOrdinaryHuntLabor() {
  const FeedbackSnapshot before = FeedbackSnapshot::Capture(*game_);
  if (!game_->CycleOrdinaryHuntLabor()) return;
  // The number is read after the change, so the text gives the new size of the party.
  PublishDeltaFeedback(
      "猎队调整",
      "普通猎队：" + std::to_string(game_->State().ordinaryHuntLabor) + " 人。\n人去打猎，其他岗位劳力会变紧。", before,
      {.banter = BuildRosterBanter("hunt_labor")});
  PublishStateChanged(true);
}

void GameManager::PromoteFirstOrdinaryNotable() {
  const FeedbackSnapshot before = FeedbackSnapshot::Capture(*game_);
  if (!game_->PromoteFirstOrdinaryNotable()) return;
  PublishDeltaFeedback("提拔凡人", "有人从普通队伍里站出来主事。", before, {.banter = BuildRosterBanter("promote")});
  // Promotion, expulsion and crafting publish the report as well; the job and hunting changes do
  // not.
  PublishReport(false);
  PublishStateChanged(true);
}

void GameManager::AssignCharacterJob(std::string characterId, std::string jobId) {
  const FeedbackSnapshot before = FeedbackSnapshot::Capture(*game_);
  // Neither argument is moved, since both ids are needed again for the lookup and the texts.
  if (!game_->AssignCharacterJob(characterId, jobId)) return;
  // Looked up by id after the change and possibly null; the texts then use a general word in place
  // of the alias.
  const RuntimeCharacter* character = game_->FindRuntimeCharacter(characterId);
  const std::string scene = FindSceneIdForJob(jobId);
  const std::string label = GetSceneShortLabel(scene);
  const bool hard = IsHardPost(jobId);

  const std::string name = character ? character->alias : "这人";
  ArrivalBanter banter{
      name + (hard ? "要去" : "去") + label +
          (hard ? "，出岗前给他塞口热的，别让人空着肚子冒险。" : "也好。活不只看产出，还看人能不能稳住。"),
      hard ? "这岗听着就费命。若他问谁派的，请说是你看准了人。" : "这安排稳。稳的意思是，万一错了也不像我出的馊主意。"};
  std::string lead =
      (character ? character->alias : "这个人") + " 被派往 " + label + " / " + game_->GetJobLabel(jobId) + "。";
  // The true name is printed for a revealed character alone; otherwise the text speaks of new
  // clues and does not give it away.
  if (character && character->revealed && !character->trueName.empty()) {
    lead += "你知道他其实是 " + character->trueName + "，这个岗位会更快露出他的本事。";
  } else {
    lead += "今晚他会在那里留下表现，也可能留下新的线索。";
  }
  lead += "\n可以直接去现场看他，也可以打开分工册继续调整。";

  PublishDeltaFeedback("单人调岗", std::move(lead), before,
                       {.primarySceneId = scene,
                        .primaryActionLabel = BuildGoSceneActionLabel(*this, scene, false),
                        .openAssignment = true,
                        .assignmentActionLabel = "打开分工册",
                        .banter = std::move(banter)});
  PublishStateChanged(true);
}

void GameManager::ExpelCharacter(std::string characterId) {
  const FeedbackSnapshot before = FeedbackSnapshot::Capture(*game_);
  // The id can be moved here because nothing below uses it.
  if (!game_->ExpelCharacter(std::move(characterId))) return;
  PublishDeltaFeedback("驱逐人物", "日耗下降，人心也会记住这一下。", before,
                       {.banter = BuildHardChoiceBanter("expel_character", {})});
  PublishReport(false);
  PublishStateChanged(true);
}

void GameManager::ExpelWeakOrdinaries() {
  const FeedbackSnapshot before = FeedbackSnapshot::Capture(*game_);
  if (!game_->ExpelWeakOrdinaries()) return;
  PublishDeltaFeedback("驱逐老弱", "这是危险按钮。短期粮压下降，长期代价会回来。", before,
                       {.banter = BuildHardChoiceBanter("expel_weak", {})});
  PublishReport(false);
  PublishStateChanged(true);
}

void GameManager::Craft(std::string recipeId) {
  const FeedbackSnapshot before = FeedbackSnapshot::Capture(*game_);
  // The id is not moved, because it still has to pick the lead and the banter.
  if (!game_->Craft(recipeId)) return;
  PublishDeltaFeedback("工坊完成", BuildCraftLead(recipeId), before, {.banter = BuildCraftBanter(recipeId)});
  PublishReport(false);
  PublishStateChanged(true);
}

}  // namespace Tollvane
