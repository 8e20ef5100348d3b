/*
 * Starts the whole application on a test scene and follows its managers as they are built,
 * started, ticked and shut down. The game, audio and UI managers write their calls into a journal,
 * which gives the order, and hooks let a test look at the application or make it fail in the
 * middle of a start. Other tests cover the rule of one living application, what still runs after a
 * failed start, and the scenes in which the automatic start stays away.
 */
#include "app/tollvane_app.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/app_fixture.h"
#include "app/data_manager.h"
#include "app/save_manager.h"
#include "app/speech_manager.h"
#include "app/task_manager.h"
#include "core/error.h"
#include "core/log.h"
#include "data/design_database.h"
#include "platform/ui/painter.h"

namespace Tollvane {
namespace {

using Fixtures::Journal;

/// Writes down the rectangles it fills.
class FillPainter final : public Painter {
 public:
  // The size decides the error box: with a margin of 20 on both sides, 800 leaves a width of 760.
  Vec2 Size() const override { return {800, 600}; }
  // Only fills are recorded, so one entry means one box, whatever text is drawn on it.
  void Fill(const Placement& where, Color) override { fills.push_back(where.rect); }
  void DrawTexture(const Texture&, const Rect&, const Placement&, Color) override {}
  void DrawText(const TextLayout&, const Placement&, const TextPaint&, int) override {}
  void PushClip(const Rect&) override {}
  void PopClip() override {}
  std::vector<Rect> fills;
};

// Matches a whole entry, never a part of one.
bool Has(const Journal& journal, std::string_view entry) {
  return std::find(journal.begin(), journal.end(), entry) != journal.end();
}

class TollvaneAppTest : public ::testing::Test {
 protected:
  // Ensure returns the living application if there is one, so a second call tests reuse and not
  // another start.
  TollvaneApp& Start() { return TollvaneApp::Ensure(world.scene, world.Setup()); }

  LogCapture log;
  Fixtures::AppWorld world;
};

TEST_F(TollvaneAppTest, ManagersStartInOrderTickInOrderAndStopInReverse) {
  bool dataBeforeGame = false, gameBeforeAudio = false;
  // Hooks run while the named manager starts, so they must be in place before Start. This one
  // finds the data loaded and saving not yet started, which fixes the game's place between them.
  world.hooks["GameManager"] = [&](TollvaneApp& app) {
    dataBeforeGame = app.Data().Loaded() && !app.Save().Initialized();
  };
  world.hooks["AudioManager"] = [&](TollvaneApp& app) {
    // Index 2 is the game manager.
    gameBeforeAudio = app.ManagerAt(2)->Initialized() && !app.Speech().Initialized();
  };
  TollvaneApp& app = Start();

  EXPECT_EQ(TollvaneApp::Instance(), &app);
  EXPECT_EQ(app.Owner().Name(), "TollvaneApp");
  // An assertion, because the loop below asks for eight children by index.
  ASSERT_EQ(app.Owner().ChildCount(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(app.Owner().Child(i).Name(), TollvaneApp::kManagerNames[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(app.ManagerAt(i)->Initialized());
  }
  EXPECT_TRUE(dataBeforeGame);
  EXPECT_TRUE(gameBeforeAudio);
  EXPECT_EQ(world.journal, (Journal{"init GameManager", "init AudioManager", "init UIManager"}));
  EXPECT_TRUE(app.StartupError().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "Tollvane config loaded from shipped/tollvane_design_v0_1.json | characters 2 | jobs 9 | "
                           "events 1 | judgements 1"));

  // The first frame opens the initial panels from inside the task manager's tick, between the game and audio.
  world.journal.clear();
  world.scene.Advance(0.016f);
  EXPECT_EQ(world.journal, (Journal{"tick GameManager", "open main page", "open feedback overlay", "tick AudioManager",
                                    "tick UIManager"}));

  world.journal.clear();
  app.Owner().Destroy();
  world.scene.Sweep();
  EXPECT_EQ(world.journal, (Journal{"shutdown UIManager", "shutdown AudioManager", "shutdown GameManager"}));
  EXPECT_EQ(TollvaneApp::Instance(), nullptr);
}

TEST_F(TollvaneAppTest, EnsureKeepsOneApplicationAndDestroysDuplicates) {
  TollvaneApp& app = Start();
  // An application on an object that never became active has not run its creation step.
  GameObject& sleeping = world.scene.CreateObject("Sleeping");
  // Switched off before the component is added; on an active object the creation step would run at
  // once.
  sleeping.SetActive(false);
  sleeping.AddComponent<TollvaneApp>(world.Setup());

  EXPECT_EQ(&Start(), &app);
  EXPECT_TRUE(sleeping.Destroyed());
  // Counting the components shows that the sleeping one is gone and not merely ignored.
  EXPECT_EQ(world.scene.ComponentsOf<TollvaneApp>().size(), 1u);

  // One that comes alive while the first lives removes itself and shuts nothing down.
  world.journal.clear();
  // This object is active, so adding the component runs its creation step, which finds the first
  // application and removes its own object before building any children.
  GameObject& late = world.scene.CreateObject("TollvaneApp");
  late.AddComponent<TollvaneApp>(world.Setup());
  EXPECT_TRUE(late.Destroyed());
  EXPECT_EQ(late.ChildCount(), 0);
  world.scene.Sweep();
  // The duplicate's end must not reach the managers of the first application, nor clear the
  // instance checked next.
  EXPECT_TRUE(world.journal.empty());
  EXPECT_EQ(TollvaneApp::Instance(), &app);
}

TEST_F(TollvaneAppTest, AnApplicationFoundOnTheTreeIsRenamedAndKept) {
  GameObject& old = world.scene.CreateObject("LeftOver");
  // Never switched on by the test, yet it ends up as the instance: Ensure has to adopt it and
  // bring it to life.
  old.SetActive(false);
  TollvaneApp& found = old.AddComponent<TollvaneApp>(world.Setup());
  EXPECT_EQ(&Start(), &found);
  EXPECT_EQ(old.Name(), "TollvaneApp");
  EXPECT_EQ(TollvaneApp::Instance(), &found);
}

TEST_F(TollvaneAppTest, ManagersReuseTheirChildrenAndDropDuplicates) {
  GameObject& object = world.scene.CreateObject("TollvaneApp");
  object.SetActive(false);
  // Two ways of being found are set up before the creation step: these two children have the right
  // name but no manager, while the holder below has a manager under the wrong name.
  GameObject& firstData = object.AddChild("DataManager");
  GameObject& secondData = object.AddChild("DataManager");
  GameObject& holder = object.AddChild("Holder");
  holder.AddComponent<Fixtures::JournalManager>("GameManager", world.journal);
  TollvaneApp& app = object.AddComponent<TollvaneApp>(world.Setup());
  object.SetActive(true);  // the creation step runs now

  EXPECT_TRUE(app.StartupError().empty()) << app.StartupError();
  // The first child of that name receives the component; the second is destroyed.
  EXPECT_EQ(firstData.GetComponent<DataManager>(), &app.Data());
  EXPECT_TRUE(secondData.Destroyed());
  EXPECT_EQ(holder.Name(), "GameManager");
  EXPECT_EQ(app.ManagerAt(2), holder.GetComponent<Fixtures::JournalManager>());
  // Started once: the adopted manager is used, with no second one made beside it.
  EXPECT_EQ(std::count(world.journal.begin(), world.journal.end(), "init GameManager"), 1);
}

TEST_F(TollvaneAppTest, AFailedStartShowsItsErrorAndTheGameGoesOnTicking) {
  world.hooks["GameManager"] = [](TollvaneApp&) {
    throw Error(ErrorKind::InvalidOperation, "Tollvane config requires initialGameState.");
  };
  TollvaneApp& app = Start();
  EXPECT_EQ(app.StartupError(), "InvalidOperationError: Tollvane config requires initialGameState.");
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "Tollvane config requires initialGameState."));
  // The game manager at index 2 threw, so the managers from index 3 on were never started.
  for (int i = 3; i < 8; ++i)
    EXPECT_FALSE(app.ManagerAt(i)->Initialized()) << TollvaneApp::kManagerNames[static_cast<std::size_t>(i)];

  world.scene.Advance(0.016f);
  // Ticks still reach every manager in turn. One that was not started may throw, which is logged
  // without stopping the others.
  EXPECT_TRUE(Has(world.journal, "tick UIManager"));
  EXPECT_FALSE(Has(world.journal, "open main page"));
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "UIManager is not initialized"));

  FillPainter painter;
  app.DrawGui(painter, nullptr);
  // The assertion guards the index below.
  ASSERT_EQ(painter.fills.size(), 1u);
  EXPECT_EQ(painter.fills[0], (Rect{20, 20, 760, 160}));
}

TEST_F(TollvaneAppTest, ConfigIssuesAreWarningsNotFailures) {
  world.sources.sprites.clear();
  TollvaneApp& app = Start();
  EXPECT_TRUE(app.StartupError().empty());
  // The list is compared whole, so the removed sprite must give this one warning and no other.
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            std::vector<std::string>{
                "Tollvane config issue: work scene field references missing sprite Tollvane/Art/Scenes/field"});
}

TEST_F(TollvaneAppTest, DesignDataThatCannotBeReadFailsTheStart) {
  world.sources.files.clear();
  TollvaneApp& app = Start();
  EXPECT_NE(app.StartupError().find("Tollvane config not found."), std::string::npos) << app.StartupError();
  EXPECT_FALSE(app.Data().Loaded());
  // The data manager starts before the game manager, so its failure ends the start before the
  // game's turn.
  EXPECT_FALSE(app.ManagerAt(2)->Initialized());
}

TEST_F(TollvaneAppTest, WhenTheManagersCannotBeBuiltNothingTicksButTheBoxShows) {
  AppSetup setup = world.Setup();
  // Without its UI part the setup fails while managers are being built, earlier than a failure in
  // a manager's own start. That is why nothing ticks here, unlike after a failed start.
  setup.ui = {};
  // Called directly because Start would pass the complete setup.
  TollvaneApp& app = TollvaneApp::Ensure(world.scene, setup);
  EXPECT_FALSE(app.ManagersBuilt());
  EXPECT_NE(app.StartupError().find("UIManager"), std::string::npos);

  world.scene.Advance(0.016f);
  EXPECT_TRUE(world.journal.empty());
  FillPainter painter;
  app.DrawGui(painter, nullptr);
  EXPECT_EQ(painter.fills.size(), 1u);
  app.Owner().Destroy();
  world.scene.Sweep();
  EXPECT_TRUE(world.journal.empty());  // nothing built, nothing shut down
}

TEST_F(TollvaneAppTest, TheCinematicHoldsTheFirstPanelsUntilItCompletes) {
  world.screens.cinematicDue = true;
  Start();
  world.scene.Advance(0.016f);
  EXPECT_TRUE(Has(world.journal, "open cinematic"));
  EXPECT_FALSE(Has(world.journal, "open main page"));
  // Checked first, since the test calls this function itself to play the end of the cinematic.
  ASSERT_TRUE(world.screens.cinematicCompleted);
  world.screens.cinematicCompleted();
  // The overlay is opened after the main page, so finding it last means the held panels have been
  // opened.
  EXPECT_EQ(world.journal.back(), "open feedback overlay");
}

TEST_F(TollvaneAppTest, TheHookStaysOutOfTheArtPacksDemoScenesOnly) {
  struct Case {
    std::string path;
    bool starts;
  };
  // Only a path that begins with the art pack's folder is left out. The same folder deeper in the
  // path, or written in small letters, does not count.
  for (const Case& c : {Case{"Assets/Inkmarrow/FreeSet/Demo", false}, Case{"Scenes/Assets/Inkmarrow/FreeSet/x", true},
                        Case{"assets/inkmarrow/freeset/Demo", true}, Case{"Scenes/Main", true}}) {
    // A new world for each case: the previous application goes with its world, so Instance()
    // answers for this case alone.
    Fixtures::AppWorld world2;
    world2.scene.SetPath(c.path);
    EXPECT_EQ(TollvaneBootstrap::AutoStart(world2.scene, world2.Setup()) != nullptr, c.starts) << c.path;
    EXPECT_EQ(TollvaneApp::Instance() != nullptr, c.starts) << c.path;
  }
}

}  // namespace
}  // namespace Tollvane
