/*
 * Checks the scene's object tree: lookup, parenting, activity, destruction, counting and cloning.
 * Most of the life-cycle tests hang a Journal on objects and compare the steps it wrote, in order,
 * with the expected list. Scene::Advance stands for one frame; it runs the start and update steps
 * and carries out deferred destruction at its end. The tests clear the list after set-up where the
 * waking steps would blur the result. References to objects are held directly, so they may be used
 * only until the object is really removed.
 */
#include "platform/scene/game_object.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/error.h"
#include "core/log.h"
#include "platform/scene/scene.h"

namespace Tollvane {
namespace {

// Turns a failed lookup into an exception, which the test framework reports as a failure of that
// test, where using the null pointer could bring down the whole run.
GameObject& Must(GameObject* object) {
  if (!object) throw std::logic_error("an object the test relies on is missing");
  return *object;
}

// Writes each life-cycle step it receives into a shared journal.
class Journal : public ComponentOf<Journal> {
 public:
  // The list is borrowed. The tests declare it before the scene, so it outlives the components
  // that write to it.
  explicit Journal(std::vector<std::string>* lines) : lines_(lines) {}
  Weak<Journal> partner;
  bool failInUpdate = false;

 protected:
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void Start() override { Note("start"); }
  void Update(float) override {
    // The step is noted before the throw, so even a failing update leaves its line.
    Note("update");
    if (failInUpdate) throw std::runtime_error("broken step");
  }
  void OnDestroy() override { Note("destroy"); }
  // Called for a copied component: the map turns a reference to an object inside the cloned tree
  // into one to its copy, and leaves other references as they are.
  void Remap(const CloneMap& map) override { partner = map.Follow(partner); }

 private:
  void Note(const std::string& step) { lines_->push_back(Owner().Name() + ":" + step); }
  std::vector<std::string>* lines_;
};

TEST(GameObject, FindsByNamePathAndDescendantIncludingInactiveButNotDestroyed) {
  Scene scene;
  GameObject& root = scene.CreateObject("Root");
  GameObject& panel = root.AddChild("Panel");
  GameObject& title = panel.AddChild("TitleText");
  GameObject& hidden = panel.AddChild("Hidden");
  hidden.SetActive(false);
  GameObject& deep = hidden.AddChild("Deep");

  EXPECT_EQ(root.Find("Panel"), &panel);
  EXPECT_EQ(root.Find("Panel/TitleText"), &title);
  EXPECT_EQ(root.Find("TitleText"), nullptr) << "a plain name is a direct child";
  EXPECT_EQ(root.Find("Panel/Hidden/Deep"), &deep);
  EXPECT_EQ(root.FindDescendant("Deep"), &deep);
  EXPECT_EQ(root.Find(""), nullptr);
  EXPECT_EQ(root.Find("Panel/Missing"), nullptr);

  // From here on the object still sits in the tree, since no frame has been advanced, yet lookups
  // must already pass it by.
  title.Destroy();
  EXPECT_EQ(root.Find("Panel/TitleText"), nullptr) << "a destroyed object is not found, even before the sweep";
  EXPECT_EQ(root.FindDescendant("TitleText"), nullptr);
  EXPECT_EQ(scene.FindRoot("Root"), &root);
}

TEST(GameObject, ReparentingAndSiblingOrder) {
  Scene scene;
  GameObject& root = scene.CreateObject("Root");
  GameObject& a = root.AddChild("A");
  GameObject& b = root.AddChild("B");
  GameObject& c = root.AddChild("C");
  EXPECT_EQ(b.SiblingIndex(), 1);
  // The order goes from A B C to B C A, back to A B C, and then, with C put at index 1, to A C B.
  a.SetAsLastSibling();
  EXPECT_EQ(&root.Child(0), &b);
  EXPECT_EQ(&root.Child(2), &a);
  a.SetAsFirstSibling();
  EXPECT_EQ(&root.Child(0), &a);
  c.SetSiblingIndex(1);
  EXPECT_EQ(&root.Child(1), &c);

  // B leaves the root, whose children are now A and C, so the count drops to 2 while B is reached
  // through A.
  b.SetParent(&a);
  EXPECT_EQ(b.Parent(), &a);
  EXPECT_EQ(root.ChildCount(), 2);
  EXPECT_EQ(root.Find("A/B"), &b);
  EXPECT_THROW(a.SetParent(&b), Error) << "an object cannot go below its own child";
  EXPECT_THROW(a.SetParent(&a), Error);
  // The children were A C; attaching A again gives C A, so A is now at index 1.
  a.SetParent(&root);
  EXPECT_EQ(&root.Child(1), &a) << "re-attaching under the same parent puts it last";
  b.SetParent(nullptr);
  EXPECT_EQ(b.Parent(), nullptr);
  EXPECT_EQ(scene.Roots().size(), 2u);
}

TEST(GameObject, LifeCycleFollowsActivityInTheHierarchy) {
  std::vector<std::string> lines;
  Scene scene;
  GameObject& parent = scene.CreateObject("P");
  parent.SetActive(false);
  GameObject& child = parent.AddChild("C");
  auto& journal = child.AddComponent<Journal>(&lines);
  EXPECT_TRUE(lines.empty()) << "nothing wakes below an inactive parent";

  // Activating the parent wakes the child's component in the same call, without a frame in
  // between. Start waits for the first Advance and comes once, before the first update.
  parent.SetActive(true);
  EXPECT_EQ(lines, (std::vector<std::string>{"C:awake", "C:enable"}));
  lines.clear();
  scene.Advance(0.1f);
  scene.Advance(0.1f);
  EXPECT_EQ(lines, (std::vector<std::string>{"C:start", "C:update", "C:update"}));
  lines.clear();

  // Only two lines come out of these five calls. Switching off the parent adds no second disable
  // because the component is already off, and the last call brings enable without another awake,
  // which happens once in a lifetime.
  journal.SetEnabled(false);
  scene.Advance(0.1f);
  parent.SetActive(false);
  journal.SetEnabled(true);
  parent.SetActive(true);
  EXPECT_EQ(lines, (std::vector<std::string>{"C:disable", "C:enable"}))
      << "a disabled component gets no step, and turning it on under an inactive parent waits for the parent";
  EXPECT_TRUE(child.ActiveSelf());
  parent.SetActive(false);
  // The child's own switch is still on; it is the parent that makes it inactive in the hierarchy.
  EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST(GameObject, AFailingFrameStepIsLoggedAndTheOthersGoOn) {
  std::vector<std::string> lines;
  Scene scene;
  scene.CreateObject("A").AddComponent<Journal>(&lines).failInUpdate = true;
  scene.CreateObject("B").AddComponent<Journal>(&lines);
  // The capture starts just before the frame, so the message it finds comes from the update and
  // not from the set-up.
  LogCapture log;
  scene.Advance(0.1f);
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "broken step"));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "B:update"), lines.end());
}

TEST(GameObject, DestructionIsDeferredButHandlesDieAtOnce) {
  std::vector<std::string> lines;
  Scene scene;
  GameObject& root = scene.CreateObject("Root");
  GameObject& doomed = root.AddChild("Doomed");
  auto& journal = doomed.AddComponent<Journal>(&lines);
  doomed.AddChild("Below").AddComponent<Journal>(&lines);
  Weak<GameObject> object(doomed);
  Weak<Journal> component(journal);
  lines.clear();

  doomed.Destroy();
  // The second call must change nothing: the list below holds a single destroy step for the
  // object.
  doomed.Destroy();
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  EXPECT_EQ(root.ChildCount(), 1) << "the object itself stays until the end of the frame";
  EXPECT_EQ(doomed.Name(), "Doomed");
  // This frame removes the object, so the reference to it must not be used afterwards; the handles
  // had already gone empty at the call to Destroy.
  scene.Advance(0.1f);
  EXPECT_EQ(root.ChildCount(), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Doomed:update"), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Doomed:destroy"), 1);
  // Destroying an object takes its children along, each with its own destroy step.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Below:destroy"), 1);
}

TEST(GameObject, TheSceneCountsLiveObjectsInactiveOnesTooButNotDestroyedOnes) {
  Scene scene;
  GameObject& root = scene.CreateObject("Root");
  root.AddChild("Hidden").AddChild("Below");
  Must(root.Find("Hidden")).SetActive(false);
  GameObject& doomed = root.AddChild("Doomed");
  doomed.AddChild("DoomedBelow");
  scene.CreateObject("Second");
  // Root, Hidden, Below, Doomed, DoomedBelow and Second make six. Destroying Doomed takes its
  // child out of the count too, which leaves four.
  EXPECT_EQ(scene.ObjectCount(), 6);
  doomed.Destroy();
  EXPECT_EQ(scene.ObjectCount(), 4) << "gone from the count before the frame ends";
  scene.Advance(0.1f);
  EXPECT_EQ(scene.ObjectCount(), 4);
}

TEST(GameObject, DestroyImmediateRemovesAtOnce) {
  std::vector<std::string> lines;
  Scene scene;
  GameObject& root = scene.CreateObject("Root");
  root.AddChild("Generated").AddComponent<Journal>(&lines);
  root.AddChild("Kept");
  lines.clear();
  Must(root.Find("Generated")).DestroyImmediate();
  EXPECT_EQ(root.ChildCount(), 1);
  EXPECT_EQ(root.Child(0).Name(), "Kept");
  // No frame was advanced, so both steps ran inside the call, with disable before destroy.
  EXPECT_EQ(lines, (std::vector<std::string>{"Generated:disable", "Generated:destroy"}));
}

TEST(GameObject, CloneCopiesTheTreeAndRepointsInnerReferences) {
  std::vector<std::string> lines;
  Scene scene;
  GameObject& outside = scene.CreateObject("Outside");
  auto& outsider = outside.AddComponent<Journal>(&lines);
  GameObject& button = scene.CreateObject("Button");
  auto& face = button.AddComponent<Journal>(&lines);
  GameObject& label = button.AddChild("Label");
  label.SetActive(false);
  auto& caption = label.AddComponent<Journal>(&lines);
  // Two kinds of reference are set up: the face points to the caption within the tree that will be
  // cloned, and the caption points out of it.
  face.partner = &caption;
  caption.partner = &outsider;

  GameObject& copy = button.Clone(&outside);
  EXPECT_EQ(copy.Name(), "Button");
  EXPECT_EQ(copy.Parent(), &outside);
  GameObject* copiedLabel = copy.Find("Label");
  ASSERT_NE(copiedLabel, nullptr);
  EXPECT_NE(copiedLabel, &label);
  EXPECT_FALSE(copiedLabel->ActiveSelf());
  auto* copiedFace = copy.GetComponent<Journal>();
  auto* copiedCaption = copiedLabel->GetComponent<Journal>();
  ASSERT_NE(copiedFace, nullptr);
  EXPECT_TRUE(copiedFace->partner.Is(copiedCaption)) << "a reference inside the copied tree follows the copy";
  EXPECT_TRUE(copiedCaption->partner.Is(&outsider)) << "a reference outside it stays";
  // The original must keep its own partner; only the copies are repointed.
  EXPECT_TRUE(face.partner.Is(&caption));

  // The clone becomes a child of the very object being copied. The original then has Label and the
  // clone, while the clone has only Label; a copy that included itself would show two.
  GameObject& inside = button.Clone(&button);
  EXPECT_EQ(button.ChildCount(), 2) << "a clone under its original copies the original only";
  EXPECT_EQ(inside.ChildCount(), 1);
}

// The unique_ptr member removes the copy constructor, which makes this a component that cannot be
// cloned.
class Owning : public ComponentOf<Owning> {
  std::unique_ptr<int> owned = std::make_unique<int>(1);
};

TEST(GameObject, CloningAnObjectWithAComponentThatCannotBeCopiedIsAnErrorThatBuildsNothing) {
  Scene scene;
  GameObject& manager = scene.CreateObject("Manager");
  // The component sits on a child, so the refusal has to take in the whole tree and not only its
  // top object.
  manager.AddChild("Inner").AddComponent<Owning>();
  EXPECT_THROW(manager.Clone(nullptr), Error);
  // A half-built copy with no parent would show up as a second root.
  EXPECT_EQ(scene.Roots().size(), 1u);
}

TEST(GameObject, ComponentsOfFindsInactiveOnesButNotDestroyed) {
  std::vector<std::string> lines;
  Scene scene;
  GameObject& a = scene.CreateObject("A");
  a.AddComponent<Journal>(&lines);
  a.SetActive(false);
  GameObject& b = scene.CreateObject("B");
  b.AddComponent<Journal>(&lines);
  // Only the component is destroyed here; its object C stays in the scene.
  scene.CreateObject("C").AddComponent<Journal>(&lines).Destroy();
  const auto all = scene.ComponentsOf<Journal>();
  ASSERT_EQ(all.size(), 2u);
  // The inactive object's component comes first, in the order of creation, and FindAny returns
  // that same one.
  EXPECT_EQ(&all[0]->Owner(), &a);
  EXPECT_EQ(scene.FindAny<Journal>(), all[0]);
}

}  // namespace
}  // namespace Tollvane
