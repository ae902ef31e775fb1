// Scene files: every kind of field, prefabs with overrides and references, the one-line
// refusal of bad files, and loading scenes by name and index at the end of a frame.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.hpp"
#include "support/ContentFolder.hpp"
#include "support/ErrorLine.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform::core;
using pw::test::ContentFolder;
using pw::test::TestGame;

namespace {

// Writes small JSON scene and prefab files, loads them through the engine and compares the live
// objects with the text. Probe has one described field for each kind of value, so a value such as
// "speed": 2.5 can be followed from file to member. The fixture registers Probe, writes the
// "Plane" prefab and the scenes Second and Broken, and leaves Main for each test to fill in. Each
// test reads the build list first, then loads Main, then looks at the active scene, the log or the
// returned error line.
struct Probe : Component {
  PW_COMPONENT(Probe)
 public:
  float speed = 1;
  int count = 0;
  bool flag = false;
  std::string label;
  pw::platform::math::Vec3 offset{0, 0, 0};
  pw::platform::math::Quat turn{1, 0, 0, 0};
  Ref<SceneObject> target;
  Ref<Probe> other;
  std::vector<float> list;
  SceneCalls onPress;
  int pressed = 0;
  void Press() { pressed++; }
  // The strings here are the keys that scene files use, so renaming one breaks the JSON in the
  // tests below. "Press" is registered as a method, which lets "call": "Probe.Press" find it by
  // name; pressed is left out because it only counts those calls.
  static void Describe(TypeBuilder<Probe>& t) {
    t.Field("speed", &Probe::speed)
        .Field("count", &Probe::count)
        .Field("flag", &Probe::flag)
        .Field("label", &Probe::label)
        .Field("offset", &Probe::offset)
        .Field("turn", &Probe::turn)
        .Field("target", &Probe::target)
        .Field("other", &Probe::other)
        .Field("list", &Probe::list)
        .Field("onPress", &Probe::onPress)
        .Method<&Probe::Press>("Press");
  }
};
PW_DEFINE_COMPONENT(Probe)

class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The loader finds "Probe" through this registry, so the type has to be added before any scene
    // or prefab that mentions it is loaded.
    TypeRegistry::Instance().Add<Probe>();
    // The order gives the build indices that the tests rely on: Main is 0, Second is 1 and Broken
    // is 2.
    content.BuildList({"Main", "Second", "Broken"});
    // Paths in a prefab start below its own root, hence "Body/Wheel" and not "Plane/Body/Wheel".
    // The root's tag and Body's label are there so that tests can tell an inherited value from an
    // overridden one.
    content.Prefab("Plane", R"({
      "name": "Plane", "tag": "Player",
      "components": [{"type": "Probe", "target": "Body/Wheel", "other": "Body"}],
      "children": [{"name": "Body", "components": [{"type": "Probe", "label": "body"}],
                    "children": [{"name": "Wheel"}]}]})");
    content.Scene("Second", R"({"objects": [{"name": "Only"}]})");
    // This is valid JSON that fails later, at the lookup of a component type nobody registered.
    content.Scene("Broken", R"({"objects": [{"name": "X", "components": [{"type": "Bogus"}]}]})");
  }
  // The registry is reached through a single instance that outlives the fixture, so each test
  // takes its type out again before the next SetUp adds it.
  void TearDown() override { TypeRegistry::Instance().Remove<Probe>(); }
  /// Loads scenes/Main.json with this text; returns the error line, or "" on success.
  std::string LoadMain(const std::string& text) {
    // Each call writes Main again, so one test can load many texts in turn.
    content.Scene("Main", text);
    // LoadSceneNow acts at once, unlike SceneManager::LoadScene, which waits for the end of the
    // frame.
    return pw::test::ErrorLine(game.engine.LoadSceneNow("Main"));
  }
  std::string MainFile() const { return content.ScenePath("Main"); }

  // Must stay declared above game: members are built in this order and destroyed in reverse, so
  // the folder's path exists when game is built from it.
  ContentFolder content;
  TestGame game{content.Path()};
  // A gtest ASSERT returns from the function it stands in, which must return void. A failure here
  // is recorded, but the calling test goes on.
  void LoadBuildList() { ASSERT_EQ(pw::test::ErrorLine(game.engine.LoadBuildList()), ""); }
};

}  // namespace

TEST_F(SceneLoaderTest, ReadsEveryKindOfFieldAndResolvesReferencesIntoPrefabInstances) {
  LoadBuildList();
  // Root comes first in the list yet refers to Plane and to Plane's Wheel, which come later, so
  // references can only be settled once the objects of the whole file exist. The "turn" field is a
  // quaternion written as three angles, like "rotation".
  std::string error = LoadMain(R"({"objects": [
    {"name": "Root", "tag": "Stuff", "layer": 2, "position": [1, 2, 3], "rotation": [0, 90, 0],
     "components": [{"type": "Probe", "speed": 2.5, "count": -4, "flag": true, "label": "héllo",
                     "offset": [1, 0, -1], "turn": [0, 0, 90], "target": "Plane/Body/Wheel",
                     "other": "Plane", "list": [1, 2.5, 3],
                     "onPress": [{"target": "Root", "call": "Probe.Press"}]}]},
    {"prefab": "Plane", "position": [0, 5, 0],
     "overrides": {"Body": {"active": false, "Probe": {"label": "overridden", "enabled": false,
                                                     "target": "."}}}},
    {"name": "Hidden", "active": false}
  ]})");
  ASSERT_EQ(error, "");
  Scene& scene = *game.engine.ActiveScene();
  EXPECT_EQ(scene.Name(), "Main");
  EXPECT_EQ(scene.BuildIndex(), 0);

  SceneObject* root = scene.Find("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Tag(), "Stuff");
  EXPECT_EQ(root->Layer(), 2);
  EXPECT_FLOAT_EQ(root->GetTransform().Position().z, 3);
  // Unrotated objects look along +z; the quarter turn moves that to +x. The tolerance absorbs the
  // rounding of the angle conversion.
  EXPECT_NEAR(root->GetTransform().Forward().x, 1, 1e-5) << "a yaw of 90 degrees looks along +x";
  auto* p = root->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->count, -4);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "héllo");
  EXPECT_EQ(p->offset, (pw::platform::math::Vec3{1, 0, -1}));
  EXPECT_EQ(p->list, (std::vector<float>{1, 2.5f, 3}));
  EXPECT_EQ(p->target.Get(), scene.FindByPath("Plane/Body/Wheel"));
  // The file names only the object "Plane", but the field is a Ref<Probe>, so the reference lands
  // on that object's Probe component.
  EXPECT_EQ(p->other.Get(), scene.Find("Plane")->GetComponent<Probe>());
  // The call's target is Root itself, so running it must raise the counter of this very probe from
  // 0 to 1.
  InvokeAll(p->onPress);
  EXPECT_EQ(p->pressed, 1);

  SceneObject* plane = scene.Find("Plane");
  ASSERT_NE(plane, nullptr);
  // The scene entry gives no tag, so "Player" comes from the prefab, while the position comes from
  // the entry.
  EXPECT_EQ(plane->Tag(), "Player");
  EXPECT_FLOAT_EQ(plane->GetTransform().Position().y, 5);
  auto* planeProbe = plane->GetComponent<Probe>();
  EXPECT_EQ(planeProbe->target.Get(), scene.FindByPath("Plane/Body/Wheel"))
      << "prefab paths start at its root";
  SceneObject* body = scene.FindByPath("Plane/Body");
  // "active" in an override belongs to the object, whereas "enabled" inside the "Probe" block
  // belongs to the component.
  EXPECT_FALSE(body->ActiveSelf());
  auto* bodyProbe = body->GetComponent<Probe>();
  EXPECT_EQ(bodyProbe->label, "overridden");
  EXPECT_FALSE(bodyProbe->Enabled());
  EXPECT_EQ(bodyProbe->target.Get(), plane) << "override paths start at the instance's root";
  // Find passes over inactive objects and FindByPath does not, which is also why the inactive Body
  // was fetched by path above.
  EXPECT_EQ(scene.Find("Hidden"), nullptr);
  EXPECT_NE(scene.FindByPath("Hidden"), nullptr);
}

TEST_F(SceneLoaderTest, BadFilesAreRefusedWithOneLineNamingFileObjectFieldAndProblem) {
  LoadBuildList();
  const std::string f = MainFile();
  struct Case {
    std::string text;
    std::string line;  // the exact line, with FILE standing for the file
  };
  // Each text breaks one thing, and the expected line runs from file to object path to Type.field
  // to problem. The two bad counts fail for different reasons: 1.5 is not whole, while 9999999999
  // is whole but above the 2147483647 that a 32-bit int holds. Errors inside overrides name the
  // object in the instance, as in "Plane/Body".
  const std::vector<Case> cases = {
      {R"({"objects": [{"name": "Root", "children": [{"name": "Child", "components": [{"type": "Bogus"}]}]}]})",
       "FILE: Root/Child: Bogus: unknown component type"},
      {R"({"objects": [{"name": "Root", "components": [{"type": "Probe", "spede": 1}]}]})",
       "FILE: Root: Probe.spede: unknown field"},
      {R"({"objects": [{"name": "Root", "components": [{"type": "Probe", "speed": "fast"}]}]})",
       "FILE: Root: Probe.speed: expected a number, got a string"},
      {R"({"objects": [{"name": "Root", "components": [{"type": "Probe", "count": 1.5}]}]})",
       "FILE: Root: Probe.count: expected a whole number, got a number"},
      {R"({"objects": [{"name": "Root", "components": [{"type": "Probe", "count": 9999999999}]}]})",
       "FILE: Root: Probe.count: number out of range"},
      {R"({"objects": [{"name": "Root", "components": [{"type": "Probe", "offset": [1, 2]}]}]})",
       "FILE: Root: Probe.offset: expected a list of 3 numbers, got 2 items"},
      {R"({"objects": [{"name": "Root", "components": [{"type": "Probe", "target": "Nowhere"}]}]})",
       "FILE: Root: Probe.target: no object at \"Nowhere\""},
      {R"({"objects": [{"name": "Root", "components": [{"type": "Probe", "other": "Plain"}]}, {"name": "Plain"}]})",
       "FILE: Root: Probe.other: no Probe on \"Plain\""},
      {R"({"objects": [{"name": "Root", "components": [{"type": "Probe", "onPress": [{"target": "Root", "call": "Probe.Nope"}]}]}]})",
       "FILE: Root: Probe.onPress: item 0: Probe has no operation \"Nope\""},
      {R"({"objects": [{"name": "Root", "components": [{"type": "Probe", "enabled": 1}]}]})",
       "FILE: Root: Probe.enabled: expected true or false, got a whole number"},
      {R"({"objects": [{"name": "Root", "colour": "red"}]})", "FILE: Root: unknown key \"colour\""},
      {R"({"objects": [{"components": []}]})", "FILE: (unnamed): needs a \"name\" string"},
      {R"({"objects": [{"name": "Root", "layer": 40}]})", "FILE: Root: layer: must be 0 to 31"},
      {R"({"objects": [{"prefab": "Plane", "overrides": {"Tail": {}}}]})",
       "FILE: Plane: overrides: \"Tail\": no such object in the prefab"},
      {R"({"objects": [{"prefab": "Plane", "overrides": {"Body": {"Probe": {"speed": []}}}}]})",
       "FILE: Plane/Body: Probe.speed: expected a number, got a list"},
      {R"({"scenery": []})", "FILE: unknown key \"scenery\""},
  };
  for (const Case& c : cases) {
    std::string expected = c.line;
    // Swaps the first four characters, the word FILE, for the real path, so every expected line
    // has to begin with that word.
    expected.replace(0, 4, f);
    EXPECT_EQ(LoadMain(c.text), expected) << c.text;
    // This holds because no load in this test ever succeeds; a good scene loaded earlier would
    // stay active.
    EXPECT_EQ(game.engine.ActiveScene(), nullptr) << "nothing was loaded";
  }

  std::string prefabError = LoadMain(R"({"objects": [{"prefab": "Nope"}]})");
  // rfind with position 0 can only match at the very start, so a result of 0 means "starts with".
  // The middle of the line is left unchecked.
  EXPECT_EQ(prefabError.rfind(f + ": (prefab): prefab \"Nope\": ", 0), 0u) << prefabError;
  EXPECT_NE(prefabError.find("cannot read the file"), std::string::npos);

  std::string jsonError = LoadMain("{\"objects\": [\n  {\"name\": \"A\",,}\n]}");
  EXPECT_EQ(jsonError.rfind(f + ":2:16: bad JSON: ", 0), 0u) << jsonError;
}

TEST_F(SceneLoaderTest, LoadsAtTheEndOfTheFrameByNameOrIndexAndABadSceneKeepsTheCurrentOne) {
  LoadBuildList();
  ASSERT_EQ(LoadMain(R"({"objects": [{"name": "Root"}]})"), "");
  // Used only for comparing addresses before the switch; it should not be followed once the frame
  // has replaced the scene.
  Scene* first = game.engine.ActiveScene();

  SceneManager::LoadScene("Second");
  EXPECT_EQ(game.engine.ActiveScene(), first) << "not before the frame ends";
  game.Frames(1);
  ASSERT_EQ(game.engine.ActiveScene()->Name(), "Second");
  EXPECT_EQ(game.engine.ActiveScene()->BuildIndex(), 1);

  // Starts after the good loads, and its count keeps growing to the end of the test: 1 after
  // Broken, then 2.
  LogCapture log;
  SceneManager::LoadScene(2);  // Broken
  game.Frames(1);
  EXPECT_EQ(game.engine.ActiveScene()->Name(), "Second");
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_NE(log.Lines()[0].message.find("Bogus: unknown component type"), std::string::npos);

  // Both requests are bad, one by its name and one by an index past the three scenes. Only the
  // later one is tried, so one error is added, not two.
  SceneManager::LoadScene("NotInTheBuild");
  SceneManager::LoadScene(7);
  game.Frames(1);
  EXPECT_EQ(log.Count(LogLevel::Error), 2) << "the last request of a frame wins";
  // The count is that of the build list, so Broken is included although it cannot be loaded.
  EXPECT_EQ(SceneManager::SceneCountInBuild(), 3);
}

TEST_F(SceneLoaderTest, InstantiateCopiesFieldsAndPointsInnerReferencesAtTheCopies) {
  LoadBuildList();
  ASSERT_EQ(LoadMain(R"({"objects": [{"prefab": "Plane"}, {"name": "Elsewhere"}]})"), "");
  Scene& scene = *game.engine.ActiveScene();
  SceneObject& original = *scene.Find("Plane");
  // Set on the live object and absent from the prefab file, so finding it on the copy shows that
  // Instantiate reads the current values.
  original.GetComponent<Probe>()->label = "copied";
  // The call aims at the Probe on Body, inside the tree being copied, so the copy's call has to be
  // moved to the copy's own Body.
  original.GetComponent<Probe>()->onPress = {
      SceneCall{Ref<Component>(scene.FindByPath("Plane/Body")->GetComponent<Probe>()),
                Probe::StaticType().FindMethod("Press")}};
  Ref<SceneObject> outside(scene.Find("Elsewhere"));
  // Elsewhere is not below Plane, so this reference has no counterpart in the copy and must stay
  // as it is.
  scene.FindByPath("Plane/Body")->GetComponent<Probe>()->target = outside;

  SceneObject& copy = scene.Instantiate(original, {10, 0, 0}, pw::platform::math::QUAT_IDENTITY);
  auto* p = copy.GetComponent<Probe>();
  EXPECT_EQ(p->label, "copied");
  EXPECT_FLOAT_EQ(copy.GetTransform().Position().x, 10);
  // Transform::Find starts from the copy, so this compares addresses with the copy's own Wheel and
  // would fail if the original's Wheel were still referenced.
  EXPECT_EQ(p->target.Get(), &copy.GetTransform().Find("Body/Wheel")->Owner());
  EXPECT_EQ(p->other.Get(), copy.GetTransform().Find("Body")->Owner().GetComponent<Probe>());
  EXPECT_EQ(copy.GetTransform().Find("Body")->Owner().GetComponent<Probe>()->target.Get(),
            outside.Get())
      << "references outside the copy stay";
  InvokeAll(p->onPress);
  // The copy's Body starts at 0 presses; it would still be 0 if the call had reached the original.
  EXPECT_EQ(copy.GetTransform().Find("Body")->Owner().GetComponent<Probe>()->pressed, 1);

  // Here the instance is built by prefab name through the loader, not from a live object, and its
  // inner references must again point into the new instance.
  SceneObject* fromPrefab = game.engine.Loader().InstantiatePrefab(
      scene, "Plane", {0, 0, 50}, pw::platform::math::QUAT_IDENTITY);
  ASSERT_NE(fromPrefab, nullptr);
  EXPECT_EQ(fromPrefab->GetComponent<Probe>()->target.Get(),
            &fromPrefab->GetTransform().Find("Body/Wheel")->Owner());
}
