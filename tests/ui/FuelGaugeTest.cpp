// The three fuel gauges on a small level (the fuel model, take-off, pause and revive as the
// game has them, no physics), each kind through the same cases: hidden until take-off, the
// tank at 1, 0.35 and below 0.2, a refill across the blend's start, the blink, pause and
// an empty tank with time running or stopped; and each real level's gauge in flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "events/TakeOffPublisher.hpp"
#include "levelflow/PauseController.hpp"
#include "pickups/FuelController.hpp"
#include "platform/core/Scene.hpp"
#include "platform/math/Rotation.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/DrawOrder.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "support/EventRecorder.hpp"
#include "support/Levels.hpp"
#include "support/MiniLevel.hpp"
#include "support/TestGame.hpp"
#include "ui/FuelProgressBarCircle.hpp"
#include "ui/FuelProgressBarDial.hpp"
#include "ui/FuelProgressBarRect.hpp"
#include "ui/SliderFill.hpp"

using namespace pw;
using namespace pw::platform::core;
using platform::math::Vec4;
using platform::ui::CanvasGroup;
using platform::ui::Image;
using platform::ui::RectTransform;
using platform::ui::Slider;
using pw::test::MiniLevel;
using pw::test::TestGame;

namespace {

enum class Kind { Circle, Dial, Rect };

const char* Name(Kind k) {
  return k == Kind::Circle ? "Circle" : k == Kind::Dial ? "Dial" : "Rect";
}

/// A designed colour the gauges must leave alone until the tank is below half.
const Vec4 DESIGNED{0.9f, 0.8f, 0.7f, 1};

/// A gauge panel as a scene holds it: the gauge and its canvas group, the two bars, and
/// the needle or the slider (whose value-changed calls move the fill, then the gauge).
struct Gauge {
  Gauge(Scene& scene, Kind k) : kind(k) {
    SceneObject& panel = scene.CreateObject("Gauge");
    panel.AddComponent<RectTransform>();
    group = &panel.AddComponent<CanvasGroup>();
    low = &Bar(scene, panel, "Low");
    full = &Bar(scene, panel, "Full");
    full->color = DESIGNED;
    switch (k) {
      case Kind::Circle:
        gauge = &panel.AddComponent<ui::FuelProgressBarCircle>();
        break;
      case Kind::Dial: {
        auto& dial = panel.AddComponent<ui::FuelProgressBarDial>();
        hand = &scene.CreateObject("Hand", &panel).AddComponent<Image>();
        dial.dialHand = hand;
        gauge = &dial;
        break;
      }
      case Kind::Rect: {
        slider = &panel.AddComponent<Slider>();
        slider->SetValueWithoutNotify(1);
        auto& fill = panel.AddComponent<ui::SliderFill>();
        fill.fillRect = full->GetComponent<RectTransform>();
        auto& rect = panel.AddComponent<ui::FuelProgressBarRect>();
        auto call = [](Component& c, const char* op) {
          return SceneCall{Ref<Component>(&c), c.Type()->FindMethod(op)};
        };
        slider->onValueChanged = {call(fill, "UpdateFill"), call(rect, "HandleSliderValueChanged")};
        gauge = &rect;
        break;
      }
    }
    gauge->barFuelFull = full;
    gauge->barFuelLow = low;
  }
  static Image& Bar(Scene& scene, SceneObject& panel, const char* name) {
    SceneObject& o = scene.CreateObject(name, &panel);
    auto& r = o.AddComponent<RectTransform>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    return o.AddComponent<Image>();
  }

  /// Whether the low-fuel blink goes on while time stands still.
  bool BlinksWhilePaused() const { return kind == Kind::Circle; }
  /// What the gauge shows of the tank: the fill, the needle's angle or the bar's edge.
  void ExpectShows(float f) const {
    switch (kind) {
      case Kind::Circle:
        EXPECT_FLOAT_EQ(full->FillAmount(), std::min(f, 1.0f));
        EXPECT_FLOAT_EQ(low->FillAmount(), full->FillAmount());
        break;
      case Kind::Dial: {
        // Turned about the forward axis, counter-clockwise positive: the needle's up.
        const float degrees = 90 - 180 * std::clamp(f, 0.0f, 1.0f);  // at most full
        const auto up = platform::math::Up(hand->GetTransform().Rotation());
        const float r = degrees * platform::math::DEG_TO_RAD;
        EXPECT_NEAR(up.x, -std::sin(r), 1e-4);
        EXPECT_NEAR(up.y, std::cos(r), 1e-4);
        break;
      }
      case Kind::Rect:
        EXPECT_FLOAT_EQ(slider->Value(), std::min(f, 1.0f));
        EXPECT_FLOAT_EQ(full->GetComponent<RectTransform>()->anchorMax.x, std::min(f, 1.0f));
        EXPECT_FLOAT_EQ(low->GetComponent<RectTransform>()->anchorMax.x, std::min(f, 1.0f));
        break;
    }
  }

  Kind kind;
  CanvasGroup* group = nullptr;
  Image* full = nullptr;
  Image* low = nullptr;
  Image* hand = nullptr;
  Slider* slider = nullptr;
  ui::FuelGauge* gauge = nullptr;
};

class FuelGaugeTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    pause = &scene.FindByPath("Game")->AddComponent<levelflow::PauseController>();
    pause->pausePanelObject = &scene.CreateObject("PausePanel");
    pause->pausePanelObject->SetActive(false);
  }

  /// Off the runway, with the gauge's fade-in over.
  void Fly() {
    level.TakeOff();
    game.Seconds(1.5);
  }

  /// The tank at f, in one frame of burning (spheres add a quarter for going up).
  void Drain(float f) {
    pickups::FuelController& fuel = *level.fuel;
    fuel.consumptionRate = (fuel.fuelAmount() - f) / (Time::DeltaTime() * 0.01f);
    game.Frames(1);
    fuel.consumptionRate = 0;
    ASSERT_NEAR(fuel.fuelAmount(), f, 1e-5);
  }
  float FullAlpha() const { return gaugeRig.full->color.w; }
  /// The blink's alpha now, from the scaled time since it began.
  float BlinkAlpha() const {
    const float t = Time::ScaledTime() - gaugeRig.gauge->BlinkStartTime();
    return std::clamp(std::cos(t * 10) * 0.5f + 0.75f, 0.0f, 1.0f);
  }

  TestGame game;
  MiniLevel level{game, 6};
  Scene& scene = game.Scene();
  Gauge gaugeRig{scene, GetParam()};
  levelflow::PauseController* pause = nullptr;
};

std::string KindName(const ::testing::TestParamInfo<Kind>& p) {
  return Name(p.param);
}

}  // namespace

TEST_P(FuelGaugeTest, HiddenUntilTakeOffThenFadedInOverOneRealSecond) {
  game.Frames(1);
  EXPECT_EQ(gaugeRig.group->Alpha(), 0);
  game.Seconds(3);
  EXPECT_EQ(gaugeRig.group->Alpha(), 0) << "nothing shows before take-off";
  level.TakeOff();
  game.Seconds(0.5);
  EXPECT_NEAR(gaugeRig.group->Alpha(), 0.5f, 0.02f);
  game.Seconds(0.6);
  EXPECT_EQ(gaugeRig.group->Alpha(), 1);
  gaugeRig.ExpectShows(level.fuel->fuelAmount());
}

TEST_P(FuelGaugeTest, APauseBeforeTakeOffLeavesItHiddenAndOneAfterBringsItBack) {
  game.Frames(1);
  pause->Pause();  // Play pressed, the menu still fading out
  game.Seconds(0.5);
  pause->Unpause();
  game.Seconds(2);
  EXPECT_EQ(gaugeRig.group->Alpha(), 0) << "no gauge over the menu before take-off";

  level.TakeOff();
  game.Seconds(1.1);
  ASSERT_EQ(gaugeRig.group->Alpha(), 1);
  pause->Pause();
  game.Seconds(1.1);
  EXPECT_EQ(gaugeRig.group->Alpha(), 0);
  pause->Unpause();
  game.Seconds(1.1);
  EXPECT_EQ(gaugeRig.group->Alpha(), 1) << "back after a resume in flight";
}

TEST_P(FuelGaugeTest, ShowsAFullAHalfFadedAndAnEmptyingTank) {
  Fly();
  struct Case {
    float fuel;
    float fullAlpha;  // of barFuelFull's colour; DESIGNED's alpha means untouched
  };
  for (const Case& c : {Case{1, 1}, Case{0.35f, 0.5f}, Case{0.1f, -1 / 3.0f}}) {
    SCOPED_TRACE(c.fuel);
    Drain(c.fuel);
    gaugeRig.ExpectShows(level.fuel->fuelAmount());
    EXPECT_NEAR(FullAlpha(), c.fullAlpha, 1e-4);
    if (c.fuel >= 0.5f) {
      EXPECT_EQ(gaugeRig.full->color, DESIGNED) << "not written at all";
    }
  }
  EXPECT_EQ(gaugeRig.full->VisibleAlpha(), 0) << "a negative alpha draws nothing";
  EXPECT_GT(gaugeRig.low->VisibleAlpha(), 0) << "only the low bar shows";
}

TEST_P(FuelGaugeTest, ATankFilledAboveFullShowsFull) {
  game.Frames(1);
  for (int i = 0; i < 4; ++i) level.Collect(i);  // before take-off: nothing burns
  game.Frames(1);
  EXPECT_FLOAT_EQ(level.fuel->fuelAmount(), 2.0f) << "the tank keeps what it holds";
  gaugeRig.ExpectShows(level.fuel->fuelAmount());  // the dial at F, not swung round to E
}

TEST_P(FuelGaugeTest, ARefillAcrossBlendStartLeavesTheBlendUntilTheTankFallsBackBelowIt) {
  Fly();
  Drain(0.3f);
  EXPECT_NEAR(FullAlpha(), 1 / 3.0f, 1e-4);
  level.Collect(0);  // 0.3 -> 0.55 in one step
  game.Frames(1);
  EXPECT_NEAR(level.fuel->fuelAmount(), 0.55f, 1e-5);
  gaugeRig.ExpectShows(level.fuel->fuelAmount());
  EXPECT_NEAR(FullAlpha(), 1 / 3.0f, 1e-4) << "left where it was";
  Drain(0.45f);
  EXPECT_NEAR(FullAlpha(), 0.25f / 0.3f, 1e-4);
}

TEST_P(FuelGaugeTest, BlinksBelowAQuarterTankAndStopsWhenRefilled) {
  Fly();
  Drain(0.26f);
  EXPECT_FALSE(gaugeRig.gauge->IsBlinking());
  Drain(0.24f);
  EXPECT_TRUE(gaugeRig.gauge->IsBlinking());
  EXPECT_EQ(gaugeRig.gauge->BlinkStartTime(), Time::ScaledTime());
  EXPECT_EQ(gaugeRig.group->Alpha(), 1) << "cos 0 x 0.5 + 0.75, held to 1";
  float lowest = 1;
  for (int frame = 0; frame < 40; ++frame) {
    game.Frames(1);
    EXPECT_NEAR(gaugeRig.group->Alpha(), BlinkAlpha(), 1e-5);
    lowest = std::min(lowest, gaugeRig.group->Alpha());
  }
  EXPECT_NEAR(lowest, 0.25f, 0.01f) << "a swing down to 0.25 every 0.63 s";
  level.Collect(1);
  game.Frames(1);
  EXPECT_FALSE(gaugeRig.gauge->IsBlinking());
  EXPECT_EQ(gaugeRig.group->Alpha(), 1);
}

TEST_P(FuelGaugeTest, PausedWhileLowTheCircleStaysAndTheOthersFadeOut) {
  Fly();
  Drain(0.2f);
  game.Seconds(0.3);
  pause->Pause();
  const float held = gaugeRig.group->Alpha();
  game.Seconds(1.2);
  if (gaugeRig.BlinksWhilePaused()) {
    // Less the step of the pause's fade-out, which cannot get past the blink.
    EXPECT_NEAR(gaugeRig.group->Alpha(), held, 1.01f / 60) << "its blink holds with scaled time";
  } else {
    EXPECT_EQ(gaugeRig.group->Alpha(), 0) << "its blink stops and the fade-out runs";
  }
  EXPECT_TRUE(gaugeRig.gauge->IsBlinking()) << "still low; the flag keeps its value";
  pause->Unpause();
  game.Seconds(1.2);
  EXPECT_NEAR(gaugeRig.group->Alpha(), BlinkAlpha(), 1e-5) << "blinking again";
}

TEST_P(FuelGaugeTest, AnEmptyTankFadesTheGaugeOnlyOnceTimeHasStopped) {
  Fly();
  Drain(0);
  game.Seconds(2);
  EXPECT_NEAR(gaugeRig.group->Alpha(), BlinkAlpha(), 1.01f / 60)
      << "the blink keeps it in view while time runs, less the fade-out's step";
  // The level failure stops time; the gauges that blink only while it runs fade out.
  Time::SetTimeScale(0);
  const float held = gaugeRig.group->Alpha();
  game.Seconds(1.1);
  EXPECT_EQ(gaugeRig.group->Alpha(), gaugeRig.BlinksWhilePaused() ? held : 0.0f);
  // A revive restarts time and the tank at a half, and the gauge fades in again.
  level.revive->RequestRevive();
  game.Frames(1);
  Time::SetTimeScale(1);
  game.Seconds(1.1);
  EXPECT_EQ(gaugeRig.group->Alpha(), 1);
  EXPECT_FALSE(gaugeRig.gauge->IsBlinking());
}

INSTANTIATE_TEST_SUITE_P(Gauges, FuelGaugeTest,
                         ::testing::Values(Kind::Circle, Kind::Dial, Kind::Rect), KindName);

TEST(FuelGaugeSetUp, WithoutAFuelControllerEachGaugeLogsAndSwitchesItselfOff) {
  for (Kind kind : {Kind::Circle, Kind::Dial, Kind::Rect}) {
    SCOPED_TRACE(Name(kind));
    LogCapture log;
    TestGame game;
    Scene& scene = game.NewScene();
    Gauge g(scene, kind);
    g.group->SetAlpha(0.6f);
    game.Frames(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "FuelController not found."));
    EXPECT_FALSE(g.gauge->Enabled());
    EXPECT_EQ(g.group->Alpha(), 0.6f) << "it shows nothing of its own";
    EXPECT_FALSE(events::TakeOffPublisher::OnTakeOffEvent.HasSubscribers())
        << "it subscribed when enabled and unsubscribed when it switched itself off";
  }
}

/// The gauge's part of this name, at any depth.
SceneObject* Part(const Component& gauge, const std::string& name) {
  std::vector<platform::ui::RectTransform*> rects;
  gauge.Owner().GetComponentsInChildren(rects);
  for (platform::ui::RectTransform* r : rects) {
    if (r->Owner().Name() == name) return &r->Owner();
  }
  return nullptr;
}

class LevelGauges : public pw::test::LevelTest {};
PW_TEST_EACH_LEVEL(LevelGauges);

TEST_P(LevelGauges, ShowsTheLevelsGaugeFromTakeOffAndAWarningSignWhenLow) {
  const std::map<std::string, Kind> styles = {
      {"Level1", Kind::Circle}, {"Level2", Kind::Dial}, {"Level3", Kind::Rect}};
  ASSERT_EQ(styles.count(Level()), 1u) << "which gauge does this level show?";
  const Kind kind = styles.at(Level());
  pw::test::EventRecorder events;
  ASSERT_TRUE(game.Load(Level()));
  game.Seconds(2.1);
  Scene& scene = game.Scene();
  std::vector<ui::FuelGauge*> gauges;
  scene.FindAll(gauges);
  ASSERT_EQ(gauges.size(), 1u) << "one gauge a level";
  ui::FuelGauge* gauge = gauges[0];
  const bool right = kind == Kind::Circle
                         ? gauge->Type() == &ui::FuelProgressBarCircle::StaticType()
                     : kind == Kind::Dial ? gauge->Type() == &ui::FuelProgressBarDial::StaticType()
                                          : gauge->Type() == &ui::FuelProgressBarRect::StaticType();
  EXPECT_TRUE(right) << "the level's own style: " << Name(kind);
  auto* panel = gauge->GetComponent<CanvasGroup>();
  ASSERT_NE(panel, nullptr);

  SceneObject* play = scene.Find("PlayButton");
  ASSERT_NE(play, nullptr);
  ASSERT_NE(platform::ui::PointerRouter::Main().ClickObject(*play), nullptr);
  while (events.FirstTime("OnTakeOffEvent") < 0 && Time::ScaledTime() < 40) {
    EXPECT_EQ(panel->Alpha(), 0) << "hidden until take-off";
    game.Frames(1);
  }
  game.Seconds(1.1);
  EXPECT_EQ(panel->Alpha(), 1);

  // Low: the full bar is gone and the low bar's warning sign shows, blinking.
  auto* fuel = scene.FindFirst<pickups::FuelController>();
  fuel->consumptionRate = (fuel->fuelAmount() - 0.1f) / (Time::DeltaTime() * 0.01f);
  game.Frames(1);
  fuel->consumptionRate = 0;
  game.Frames(1);
  Image* full = gauge->barFuelFull.Get();
  Image* low = gauge->barFuelLow.Get();
  ASSERT_TRUE(full != nullptr && low != nullptr);
  SceneObject* sign = Part(*gauge, "LowWarning");
  ASSERT_NE(sign, nullptr) << "a warning sign on the gauge";
  auto* signImage = sign->GetComponent<Image>();
  EXPECT_EQ(full->VisibleAlpha(), 0);
  EXPECT_GE(low->VisibleAlpha(), 0.25f);
  EXPECT_GE(signImage->VisibleAlpha(), 0.25f);
  // Drawn under the full bar, which hides it while the tank is fuller.
  std::vector<platform::ui::Graphic*> order;
  platform::ui::GraphicsBackToFront(*scene.FindFirst<platform::ui::Canvas>(), order);
  const auto at = [&](const platform::ui::Graphic* g) {
    return std::find(order.begin(), order.end(), g) - order.begin();
  };
  EXPECT_LT(at(signImage), at(full));
}

namespace {
using platform::ui::Rect;
bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}
/// Whether the segment from p to q crosses the rectangle (sampled finely).
bool Crosses(platform::math::Vec2 p, platform::math::Vec2 q, const Rect& r) {
  for (int i = 0; i <= 100; ++i) {
    if (r.Contains(p + (q - p) * (static_cast<float>(i) / 100.0f))) return true;
  }
  return false;
}
}  // namespace

TEST_P(LevelGauges, ItsMarkingsStayClearOfEachOtherAndOnTheGaugeWhenEmpty) {
  ASSERT_TRUE(game.Load(Level()));
  game.Frames(2);
  std::vector<ui::FuelGauge*> gauges;
  game.Scene().FindAll(gauges);
  ASSERT_EQ(gauges.size(), 1u);
  const ui::FuelGauge& gauge = *gauges[0];
  auto rectOf = [&](const char* name) {
    SceneObject* o = Part(gauge, name);
    EXPECT_NE(o, nullptr) << name;
    return o != nullptr ? o->GetComponent<platform::ui::RectTransform>()->ScreenRect() : Rect{};
  };
  if (Part(gauge, "FuelWord") != nullptr) {
    Rect icon = rectOf("FuelIcon");  // with a little room round it
    icon.min -= platform::math::Vec2{4, 4};
    icon.size += platform::math::Vec2{8, 8};
    EXPECT_FALSE(Overlap(icon, rectOf("FuelWord"))) << "the pump icon clear of FUEL";
  }

  if (gauge.Type() == &ui::FuelProgressBarRect::StaticType()) {
    // On the track, not on the low bar that shrinks with the tank.
    for (const char* name : {"LowWarning", "LowWord"}) {
      EXPECT_NE(Part(gauge, name)->GetTransform().Parent(), &gauge.barFuelLow->GetTransform())
          << name;
    }
    // The bars shrunk to nothing: the sign and the word keep their size on the track.
    for (Image* bar : {gauge.barFuelFull.Get(), gauge.barFuelLow.Get()}) {
      bar->GetComponent<platform::ui::RectTransform>()->anchorMax.x = 0;
    }
    const Rect track = rectOf("Bar");
    for (const char* name : {"LowWarning", "LowWord"}) {
      const Rect r = rectOf(name);
      EXPECT_GT(r.size.x, 30) << name;
      EXPECT_TRUE(track.Contains(r.min) && track.Contains(r.Max())) << name << " on the track";
    }
  }
  if (gauge.Type() == &ui::FuelProgressBarDial::StaticType()) {
    // The ticks of the face (the arc_dial sprite: 4 units across, its centre the middle
    // of the bottom edge; ticks at 10, 30, ... 170 degrees, from 1.34 (the three long
    // ones) or 1.5 units out to 1.66) cross none of E, F, LOW and the warning sign.
    const Rect ticks = rectOf("Ticks");
    const float unit = ticks.size.x / 4;
    const platform::math::Vec2 centre{ticks.Center().x, ticks.min.y};
    for (int i = 0; i < 9; ++i) {
      const float a = (10.0f + 20.0f * static_cast<float>(i)) * platform::math::DEG_TO_RAD;
      const platform::math::Vec2 dir{std::cos(a), std::sin(a)};
      const float inner = i == 0 || i == 4 || i == 8 ? 1.34f : 1.5f;
      for (const char* name : {"Empty", "Full", "LowWord", "LowWarning"}) {
        EXPECT_FALSE(
            Crosses(centre + dir * (inner * unit), centre + dir * (1.66f * unit), rectOf(name)))
            << "tick " << i << " strikes through " << name;
      }
    }
  }
}
