// Damaged screen templates through the template reader: each is refused with a message that names the template
// and what is wrong, or it builds a tree that lays out, draws with the game's fonts and takes taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/log.h"
#include "fuzz/mutation_run.h"
#include "platform/storage/file_system.h"
#include "platform/ui/text_engine_suite.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/ui_template.h"

namespace Tollvane {
namespace {

using Fuzz::Mutation;
using Fuzz::Outcome;
using Fuzz::Verdict;

constexpr std::uint64_t kShortRun = 500;

struct ShippedTemplate {
  std::string resource;  ///< "Tollvane/UI/MainPagePanel", as the game names it
  std::string text;
};

const std::vector<ShippedTemplate>& ShippedTemplates() {
  static const std::vector<ShippedTemplate> templates = [] {
    const auto folder = std::filesystem::path(TOLLVANE_SOURCE_DIR) / "assets/resources/Tollvane/UI";
    std::vector<ShippedTemplate> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      out.push_back({"Tollvane/UI/" + entry.path().stem().string(), *ReadWholeFile(RealFileSystem(), entry.path())});
    std::ranges::sort(out, {}, &ShippedTemplate::resource);  // the directory's order is the disk's own
    return out;
  }();
  return templates;
}

const ShippedTemplate& TemplateOf(std::uint32_t seed) {
  return ShippedTemplates()[(seed >> 4) % ShippedTemplates().size()];
}

/// Every sprite path finds a picture, so that every image takes the sprite's road through layout and drawing.
class AnySprite final : public SpriteSource {
 public:
  SpriteRef LoadSprite(std::string_view) override { return sprite_; }

 private:
  SpriteRef sprite_ =
      std::make_shared<Sprite>(Sprite{std::make_shared<FakeTexture>(64, 64), {0, 0, 64, 64}, {8, 8, 8, 8}});
};

Verdict JudgeTemplate(const Mutation& input, std::uint32_t seed) {
  const ShippedTemplate& shipped = TemplateOf(seed);
  LogCapture log;
  std::optional<UiTemplate> parsed;
  try {
    parsed = UiTemplate::Parse(input.text, shipped.resource);
  } catch (const Error& error) {
    const std::string message = error.what();
    const std::string named = shipped.resource + ": ";
    if (!message.starts_with(named) || message.size() <= named.size() + 4)
      return Verdict::Fault("the refusal does not name the template and what is wrong: " + message);
    return {Outcome::Refused, {}};
  }
  UiFixture ui;
  AnySprite sprites;
  parsed->Instantiate(ui.scene, &ui.canvas, &sprites);
  ui.scene.Advance(0.1f);
  ui.Draw();
  for (Vec2 point : {Vec2{800, 450}, Vec2{80, 60}, Vec2{1500, 840}})
    ui.Tap(point);
  ui.scene.Advance(0.5f);
  ui.Draw();
  return {Outcome::Loaded, {}};
}

using TemplateMutations = TextEngineSuite;

TEST_F(TemplateMutations, EachDamagedTemplateBuildsDrawsAndTakesTapsOrIsRefusedByName) {
  ASSERT_GE(ShippedTemplates().size(), 5u);
  const Fuzz::Tally tally = Fuzz::RunMutations(
      "TEMPLATE", kShortRun, [](std::uint32_t seed) { return Fuzz::Mutate(TemplateOf(seed).text, seed); },
      JudgeTemplate);
  Fuzz::ExpectBothOutcomes(tally);
}

}  // namespace
}  // namespace Tollvane
