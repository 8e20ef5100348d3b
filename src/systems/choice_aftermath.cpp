/*
 * Supplies the closing paragraph shown for a judgement's outcome. BuildChoiceAftermath joins the
 * judgement and choice into one key and looks it up in a constant table of written texts. Without
 * an entry, a forbidden choice gets a general warning and other choices get an empty string. It
 * reads and changes no game state, so the same arguments give the same text.
 */
#include <algorithm>
#include <array>

#include "systems/judgement_aftermath.h"

namespace Tollvane::JudgementAftermath {
namespace {

// Pairs a judgement and choice with its paragraph. Both views point at string literals, so the
// table can be constexpr and nothing in it needs freeing.
struct Aftermath {
  // The judgement id, a slash, then the choice id, as in "judge.warehouse_theft/audit". An entry
  // must match this spelling exactly: renaming either id elsewhere without changing it here makes
  // the lookup miss without an error, and the written paragraph no longer appears.
  std::string_view key;
  std::string_view text;
};

// Written for the judgements of the season, by exact key.
constexpr std::array kAftermaths{
    Aftermath{"judge.chief_targeted_response/decoy_lamp",
              "替身灯亮了一夜，灯影坐在你平日的位置上。半夜刀声扑空，众人第二天不敢问你昨晚到底睡在哪里。"},
    Aftermath{"judge.chief_targeted_response/move_sleeping_mat",
              "你的铺盖被挪到灶棚侧间，议事棚里只留一盏空灯。阿笙坐在门槛上磨刀，贺半策说自己负责装睡，声音抖得很稳。"},
    Aftermath{"judge.chief_targeted_response/public_inquest",
              "断刀被挂到议事棚梁下。每个人进来都要看一眼，有人看得太久，有人完全不敢看；火边终于知道这不是流言。"},
    Aftermath{"judge.du_mapper_old_maps/seize_maps",
              "旧图被收走后，杜图师没有争，只用指甲在桌面上划了一条水线。那条线通向哪里，没人再问他。"},
    Aftermath{
        "judge.expel_weak_for_food/press",
        "老人孩子离开时没有吵闹，只是有人回头看了一眼寨门。那一眼很轻，却像把门槛压低了一寸。粮袋鼓了，人心空了一块。"},
    Aftermath{"judge.expel_weak_for_food/ration_all",
              "缩粮的木牌挂出去后，灶棚先沉默，随后有人把自己的半勺粥拨给孩子。没有人吃饱，但也没有人被丢下。"},
    Aftermath{"judge.external_refugee_camp_response/brutal_clear",
              "山下火光亮了一夜。第二天风往寨里吹，带来的不是胜利的味道，而是所有人都假装没闻见的焦苦。"},
    Aftermath{"judge.hidden_vendetta_response/bury_and_forbid",
              "坟很快填平，话也很快压下去。只是从今晚起，更多人会学会把坏消息藏到天亮以后。"},
    Aftermath{"judge.hidden_vendetta_response/collect_blood_debt",
              "亲族拿走了血债，也拿走了寨规的一块骨头。火边安静下来，却不再像同一个火边。"},
    Aftermath{"judge.hidden_vendetta_response/inquest_split_pots",
              "分开的不只是灶，也是火边的旧路。有人恨你翻旧账，也有人终于敢把碗端到另一边去。"},
    Aftermath{"judge.hidden_vendetta_response/public_reckoning",
              "旧账被当众念出来，几个成年人哭得像孩子。哭声让人难受，却也让刀暂时失了理由。"},
    Aftermath{"judge.listen_to_sun_xiu/listen", "整肃名单贴出去后，孙主簿站得离你更近了。离你远的人也更多了。"},
    Aftermath{"judge.protect_remembered_ordinary/bait",
              "熟路的人被派到最黑的路口。防线多了一点把握，火边少了一点看你的眼神。"},
    Aftermath{"judge.protect_remembered_ordinary/night_guard",
              "点名册被折了一角，夜哨知道那个折角是什么意思：今晚多看一眼这个名字。"},
    Aftermath{"judge.protect_remembered_ordinary/remember_only",
              "你把名字写下，却没有额外派人。火边接受了这个答案，也知道乱世未必接受。"},
    Aftermath{"judge.protect_remembered_ordinary/safe_work",
              "有人被调到火边近处，旁人嘴上说偏心，手里却把工具往外挪了挪，给那个人让出一块亮处。"},
    Aftermath{"judge.raider_harassment_response/ambush_water_path",
              "取水路旁埋了短桩，夜哨也改了口令。受惊的人明天仍会发抖，但这一次，火边知道愤怒没有白白烧掉。"},
    Aftermath{"judge.raider_harassment_response/revenge_raid",
              "下山的人回来时带着血和笑，笑声很硬。山外会记住这一夜，寨里的人也会记住你放开了什么。"},
    Aftermath{"judge.raider_harassment_response/seal_gate_comfort",
              "寨门合了一日，灶棚把热水先递给受辱的人和哭过的孩子。少走一天外路，换来火边几口能喘出来的气。"},
    Aftermath{"judge.raider_harassment_response/train_gate_watch",
              "青年们领到木枪后站得很直，直得有些危险。你给了他们守门的名分，也给了他们压住怒火的规矩。"},
    Aftermath{"judge.ran_min_killing/promote",
              "冉大壮接过民兵名册时没有笑。年轻人看他的眼神像看一把能救命也能割手的刀。"},
    Aftermath{"judge.ran_min_killing/punish",
              "惩罚落下后，胡人流民终于敢抬头，但冉大壮看你的眼神冷了半分。你稳住了一些人，也惹醒了一头猛兽。"},
    Aftermath{"judge.ran_min_second_cut/name_with_sky",
              "你点破冉闵二字时，他终于停了一息。那一息救下了火边，也让所有人明白：你手里有比刀更不讲理的东西。"},
    Aftermath{"judge.ran_min_second_cut/night_watch_oath",
              "他领了夜哨，站到寨墙最冷的风口。墙硬了，火边却更安静了：所有人都知道你把危险留在了门内。"},
    Aftermath{"judge.ran_min_second_cut/separate_fire",
              "旧刀被收走时，冉大壮的手背青筋暴起。你让胡汉两边分灶、分夜哨、分工具；火没有暖起来，但至少今晚不会由刀替"
              "你判。"},
    Aftermath{"judge.sky_secret_backlash/admit_only_signs",
              "你承认真名是你先看见的，也承认这份眼力要由你先担责。火边没有立刻信服，但有人终于敢把碗端近一点。"},
    Aftermath{"judge.sky_secret_backlash/ask_calm_speaker",
              "有人把红键拆回人话，说那是眼力、阅历和不得不赌的胆量。神秘少了，寨里却多了一点能继续商量的余地。"},
    Aftermath{"judge.sky_secret_backlash/lean_into_omen",
              "你让流言替你开路。号令落得很快，快到没人敢问第二句；从今晚起，寨主这两个字会比人更像神怪。"},
    Aftermath{"judge.sky_secret_backlash/silence_rumors",
              "寨规压下去，议事棚很快安静。只是安静不等于安心，几个人离开时把话收得太快，像把刺藏进袖里。"},
    Aftermath{"judge.strongman_coup_response/frontline_oath",
              "你没有把他按下去，而是把他推到最冷最险的墙头。寨墙硬了一截，火边也安静了一截：大家知道危险还在门内。"},
    Aftermath{"judge.strongman_coup_response/rotate_keys",
              "钥匙分成三把，夜哨也拆成三队。强人脸色不好看，但火边第一次看见：寨规不是谁嗓门大谁拿走。"},
    Aftermath{"judge.strongman_coup_response/sky_oath",
              "血誓立下时，没人敢抬头。强人退了一步，众人也退了一步；你赢回号令，却把红键的影子压到每只碗里。"},
    Aftermath{"judge.wang_guobao_inform_box/approve",
              "告密箱摆在议事棚外，第一天就塞满了纸条。纸条很多，真话很少，害怕倒是真的。"},
    Aftermath{"judge.warehouse_theft/audit", "账册摊开时，真正偷粮的人未必立刻现形，但那些想趁乱说谎的人先闭上了嘴。"},
    Aftermath{"judge.warehouse_theft/blame_hu",
              "被点名的胡人没有辩解，只把手摊开给众人看。手上有老茧，没有粮粒。人群安静下来，却不是因为信服。"},
    Aftermath{"judge.xun_guan_breakout/mock_child",
              "她没有哭，只把请命的木牌收回袖里。旁边几个孩子也低下头，像突然明白勇气原来会被大人笑话。"},
    Aftermath{"judge.xun_guan_breakout/send_her",
              "荀家女把头发束紧，临走前摸了摸一个小孩的脑袋，说回来给他讲山外的路。她说得轻，听见的人却都记住了。"},
};

// Used just when a forbidden choice has no entry of its own. Its wording names no event or person,
// because it has to fit whichever judgement led to it.
constexpr std::string_view kForbiddenDefault = "这个选择立刻见效，也立刻改变了众人看你的眼神。捷径从不只通向一个地方。";

}  // namespace

// For "judge.warehouse_theft" with "audit" the written text comes back whatever the forbidden flag
// says. With a choice that has no entry, forbidden set gives the general warning and forbidden
// unset gives "". Callers therefore have to expect an empty result and treat it as nothing to
// show.
std::string BuildChoiceAftermath(std::string_view judgementId, std::string_view choiceId, bool forbidden) {
  // The table is searched with the key that ChoiceKey builds, so its format and the spelling of
  // the table's keys must change together.
  const std::string key = ChoiceKey(judgementId, choiceId);
  // A linear scan from the top, comparing just the key member through the projection. The table
  // needs no sorting, so entries may go in anywhere. If a key appeared twice, the earlier entry
  // would be the one shown.
  const auto written = std::ranges::find(kAftermaths, key, &Aftermath::key);
  // The written text is tested before the forbidden flag, so a specific paragraph takes precedence
  // over the general one. The text is copied into a string that the caller owns.
  if (written != kAftermaths.end()) return std::string(written->text);
  // Both arms are spelled as std::string so that the conditional has one type; the second is the
  // empty result for an ordinary choice without an entry.
  return forbidden ? std::string(kForbiddenDefault) : std::string();
}

}  // namespace Tollvane::JudgementAftermath
