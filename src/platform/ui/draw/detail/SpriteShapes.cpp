// SpriteShapes: each atlas sprite drawn as a union of circles, boxes, strokes and
// polygons, with holes cut out. Icons keep about a tenth of their square free round
// the edge, so neighbouring icons in a row do not touch and anti-aliasing has room.
#include "platform/ui/draw/detail/SpriteShapes.hpp"

#include <array>
#include <cmath>

#include "platform/ui/draw/detail/Sdf.hpp"

namespace pw::platform::ui::draw::detail {

namespace {

constexpr float PI = math::PI;

Vec2 Dir(float radians) {
  return {std::cos(radians), std::sin(radians)};
}

float RingOf(Vec2 p, float outer, float thicknessOfRadius) {
  const float thickness = outer * thicknessOfRadius;
  return Ring(p, {0.0f, 0.0f}, outer - thickness * 0.5f, thickness * 0.5f);
}

// A half disc's rim with ticks, its centre at the middle of the bottom edge (x from -2
// to 2): a gauge face for a needle turning about that point.
float ArcDial(Vec2 p) {
  const Vec2 c{0.0f, -1.0f};
  const float rim = Intersect(Ring(p, c, 1.84f, 0.07f), c.y - p.y);
  float d = rim;
  constexpr int TICKS = 9;
  for (int i = 0; i < TICKS; ++i) {
    const float a = (10.0f + 20.0f * static_cast<float>(i)) * math::DEG_TO_RAD;
    const bool major = i == 0 || i == TICKS / 2 || i == TICKS - 1;
    const float inner = major ? 1.34f : 1.50f;
    d = Union(d, Segment(p, c + Dir(a) * inner, c + Dir(a) * 1.66f, major ? 0.055f : 0.035f));
  }
  return Union(d, Intersect(Circle(p, c, 0.16f), c.y - p.y));
}

// Tapered from a flat base on the bottom edge (the pivot, hidden under the dial's hub)
// to a rounded tip at the top.
float Needle(Vec2 p) {
  return Polygon(p, {{-0.17f, -1.2f}, {0.17f, -1.2f}, {0.025f, 0.93f}, {-0.025f, 0.93f}}) - 0.02f;
}

float Play(Vec2 p) {
  return Polygon(p, {{-0.4f, -0.64f}, {-0.4f, 0.64f}, {0.72f, 0.0f}}) - 0.08f;
}

float Pause(Vec2 p) {
  return Union(Box(p, {-0.32f, 0.0f}, {0.17f, 0.68f}, 0.07f),
               Box(p, {0.32f, 0.0f}, {0.17f, 0.68f}, 0.07f));
}

float Back(Vec2 p) {
  constexpr float W = 0.1f;
  const Vec2 head{-0.66f, 0.0f};
  float d = Segment(p, head, {0.68f, 0.0f}, W);
  d = Union(d, Segment(p, head, {-0.16f, 0.5f}, W));
  return Union(d, Segment(p, head, {-0.16f, -0.5f}, W));
}

// A gamepad: a body with two grips, a cross-shaped pad and two buttons cut out.
float Controls(Vec2 p) {
  float d = Box(p, {0.0f, 0.12f}, {0.8f, 0.36f}, 0.34f);
  d = Union(d, Segment(p, {-0.48f, 0.0f}, {-0.66f, -0.5f}, 0.26f));
  d = Union(d, Segment(p, {0.48f, 0.0f}, {0.66f, -0.5f}, 0.26f));
  const Vec2 pad{-0.44f, 0.12f};
  const float cross = Union(Box(p, pad, {0.2f, 0.065f}, 0.02f), Box(p, pad, {0.065f, 0.2f}, 0.02f));
  const float buttons = Union(Circle(p, {0.36f, 0.22f}, 0.085f), Circle(p, {0.56f, 0.02f}, 0.085f));
  return Cut(Cut(d, cross), buttons);
}

float More(Vec2 p) {
  float d = Circle(p, {-0.62f, 0.0f}, 0.17f);
  d = Union(d, Circle(p, {0.0f, 0.0f}, 0.17f));
  return Union(d, Circle(p, {0.62f, 0.0f}, 0.17f));
}

// A podium of three bars, the winner's in the middle.
float Leaderboard(Vec2 p) {
  constexpr float BOTTOM = -0.72f;
  auto bar = [&](float x, float top) {
    return Box(p, {x, (BOTTOM + top) * 0.5f}, {0.2f, (top - BOTTOM) * 0.5f}, 0.06f);
  };
  return Union(Union(bar(-0.56f, 0.08f), bar(0.0f, 0.66f)), bar(0.56f, -0.2f));
}

// An open door frame with an arrow leaving it to the right.
float Exit(Vec2 p) {
  constexpr float W = 0.09f;
  float d = Segment(p, {0.12f, 0.72f}, {-0.68f, 0.72f}, W);
  d = Union(d, Segment(p, {-0.68f, 0.72f}, {-0.68f, -0.72f}, W));
  d = Union(d, Segment(p, {-0.68f, -0.72f}, {0.12f, -0.72f}, W));
  const Vec2 head{0.8f, 0.0f};
  d = Union(d, Segment(p, {-0.24f, 0.0f}, head, W));
  d = Union(d, Segment(p, head, {0.46f, 0.34f}, W));
  return Union(d, Segment(p, head, {0.46f, -0.34f}, W));
}

// A question mark in a ring.
float Faq(Vec2 p) {
  float d = Ring(p, {0.0f, 0.0f}, 0.86f, 0.07f);
  const Vec2 c{0.0f, 0.2f};
  constexpr float R = 0.26f;
  constexpr float W = 0.085f;
  const float from = -PI / 3.0f;
  d = Union(d, Arc(p, c, R, from, PI * 7.0f / 6.0f, W));
  d = Union(d, Segment(p, c + Dir(from) * R, {0.0f, -0.17f}, W));
  return Union(d, Circle(p, {0.0f, -0.48f}, 0.1f));
}

float Share(Vec2 p) {
  const Vec2 a{0.5f, 0.58f};
  const Vec2 b{-0.5f, 0.0f};
  const Vec2 c{0.5f, -0.58f};
  float d = Union(Circle(p, a, 0.2f), Union(Circle(p, b, 0.2f), Circle(p, c, 0.2f)));
  d = Union(d, Segment(p, b, a, 0.065f));
  return Union(d, Segment(p, b, c, 0.065f));
}

// An arrow down into an open tray: keep this (a replay, a download).
float Save(Vec2 p) {
  constexpr float W = 0.09f;
  float d = Segment(p, {0.0f, 0.7f}, {0.0f, -0.12f}, W);
  d = Union(d, Polygon(p, {{-0.36f, -0.02f}, {0.36f, -0.02f}, {0.0f, -0.4f}}) - 0.03f);
  d = Union(d, Segment(p, {-0.7f, -0.2f}, {-0.7f, -0.66f}, W));
  d = Union(d, Segment(p, {-0.7f, -0.66f}, {0.7f, -0.66f}, W));
  return Union(d, Segment(p, {0.7f, -0.66f}, {0.7f, -0.2f}, W));
}

// A clockwise arrow round a circle, the head at the top pointing into the gap.
float Restart(Vec2 p) {
  constexpr float R = 0.58f;
  const float end = 100.0f * math::DEG_TO_RAD;
  float d = Arc(p, {0.0f, 0.0f}, R, end, 290.0f * math::DEG_TO_RAD, 0.1f);
  const Vec2 e = Dir(end) * R;
  const Vec2 tangent{std::sin(end), -std::cos(end)};
  const Vec2 radial = Dir(end);
  const std::array<Vec2, 3> head{e + radial * 0.27f, e - radial * 0.27f, e + tangent * 0.36f};
  return Union(d, Polygon(p, head) - 0.02f);
}

// A ball with a highlight, inside a faint halo ring.
float Sphere(Vec2 p) {
  const float ball = Cut(Circle(p, {0.0f, 0.0f}, 0.6f), Circle(p, {-0.24f, 0.24f}, 0.13f));
  return Union(ball, Ring(p, {0.0f, 0.0f}, 0.84f, 0.055f));
}

// A fuel pump: the body with its window, and the hose to the nozzle on the right.
float Fuel(Vec2 p) {
  float d = Cut(Box(p, {-0.24f, -0.04f}, {0.4f, 0.7f}, 0.1f),
                Box(p, {-0.24f, 0.34f}, {0.25f, 0.17f}, 0.04f));
  d = Union(d, Box(p, {-0.24f, -0.78f}, {0.52f, 0.07f}, 0.03f));
  constexpr float W = 0.06f;
  d = Union(d, Segment(p, {0.14f, -0.2f}, {0.46f, -0.2f}, W));
  d = Union(d, Segment(p, {0.46f, -0.2f}, {0.64f, 0.0f}, W));
  d = Union(d, Segment(p, {0.64f, 0.0f}, {0.64f, 0.42f}, W));
  return Union(d, Segment(p, {0.64f, 0.42f}, {0.44f, 0.62f}, 0.08f));
}

// A rounded triangle with an exclamation mark cut out.
float Warning(Vec2 p) {
  const float sign = Polygon(p, {{0.0f, 0.78f}, {-0.84f, -0.66f}, {0.84f, -0.66f}}) - 0.08f;
  const float mark =
      Union(Segment(p, {0.0f, 0.3f}, {0.0f, -0.14f}, 0.075f), Circle(p, {0.0f, -0.42f}, 0.085f));
  return Cut(sign, mark);
}

/// A five-pointed star, one point up (the rate control).
float Star(Vec2 p) {
  std::array<Vec2, 10> v{};
  for (std::size_t i = 0; i < v.size(); ++i) {
    const float r = i % 2 == 0 ? 0.86f : 0.36f;
    const float a = 1.5707963f + static_cast<float>(i) * 0.6283185f;
    v[i] = Vec2{std::cos(a), std::sin(a)} * r;
  }
  return Polygon(p, std::span<const Vec2>(v.data(), v.size())) - 0.04f;
}

float Close(Vec2 p) {
  return Union(Segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.11f),
               Segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.11f));
}

float Check(Vec2 p) {
  const Vec2 corner{-0.2f, -0.42f};
  return Union(Segment(p, {-0.62f, 0.02f}, corner, 0.12f),
               Segment(p, corner, {0.66f, 0.5f}, 0.12f));
}

// A loudspeaker facing right: the box and its cone, on the left of the square.
float Speaker(Vec2 p) {
  const float box = Box(p, {-0.58f, 0.0f}, {0.14f, 0.22f}, 0.04f);
  const float cone =
      Polygon(p, {{-0.46f, 0.22f}, {-0.06f, 0.6f}, {-0.06f, -0.6f}, {-0.46f, -0.22f}}) - 0.03f;
  return Union(box, cone);
}

// Sound on: the speaker with two waves.
float SoundOn(Vec2 p) {
  constexpr float W = 0.07f;
  const Vec2 c{-0.06f, 0.0f};
  const float from = -50.0f * math::DEG_TO_RAD;
  const float span = 100.0f * math::DEG_TO_RAD;
  float d = Union(Speaker(p), Arc(p, c, 0.36f, from, span, W));
  return Union(d, Arc(p, c, 0.64f, from, span, W));
}

// Sound off: the speaker with a cross.
float SoundOff(Vec2 p) {
  constexpr float W = 0.08f;
  float d = Union(Speaker(p), Segment(p, {0.22f, 0.24f}, {0.7f, -0.24f}, W));
  return Union(d, Segment(p, {0.22f, -0.24f}, {0.7f, 0.24f}, W));
}

// A cog: a ring with eight teeth round a hole (the settings).
float Settings(Vec2 p) {
  float d = Circle(p, {0.0f, 0.0f}, 0.56f);
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * PI / 4.0f;
    d = Union(d, Segment(p, Dir(a) * 0.5f, Dir(a) * 0.74f, 0.13f));
  }
  return Cut(d, Circle(p, {0.0f, 0.0f}, 0.24f));
}

struct Entry {
  std::string_view name;
  SpriteDistance distance;
};

const std::array<Entry, 26> SHAPES{{
    {"circle",
     [](Vec2 p) {
       return Circle(p, {0.0f, 0.0f}, 0.97f);
     }},
    {"ring", [](Vec2 p) { return RingOf(p, 0.97f, 0.15f); }},
    {"ring_thin", [](Vec2 p) { return RingOf(p, 0.97f, 0.06f); }},
    {"arc_dial", ArcDial},
    {"needle", Needle},
    {"logo", LogoDistance},
    {"icon_play", Play},
    {"icon_pause", Pause},
    {"icon_back", Back},
    {"icon_controls", Controls},
    {"icon_more", More},
    {"icon_leaderboard", Leaderboard},
    {"icon_exit", Exit},
    {"icon_faq", Faq},
    {"icon_share", Share},
    {"icon_restart", Restart},
    {"icon_save", Save},
    {"icon_sphere", Sphere},
    {"icon_fuel", Fuel},
    {"icon_warning", Warning},
    {"icon_close", Close},
    {"icon_check", Check},
    {"icon_sound", SoundOn},
    {"icon_mute", SoundOff},
    {"icon_settings", Settings},
    {"icon_star", Star},
}};

}  // namespace

// A paper plane flying up and to the right: two wing facets split by the fold, raised a
// little so it sits in the middle of its square.
const LogoGeometry& Logo() {
  static const LogoGeometry logo{{0.9f, 0.67f},   {-0.92f, 0.1f}, {-0.16f, -0.12f},
                                 {0.06f, -0.68f}, 0.78f,          0.04f};
  return logo;
}

float LogoDistance(Vec2 p) {
  const LogoGeometry& g = Logo();
  const float upper = Polygon(p, {g.tip, g.back, g.fold});
  const float lower = Polygon(p, {g.tip, g.fold, g.tail});
  const float crease =
      Segment(p, g.fold, g.fold + (g.tip - g.fold) * g.creaseReach, g.creaseHalfWidth);
  return Cut(Union(upper, lower), crease);
}

SpriteDistance AtlasSpriteShape(std::string_view name) {
  for (const Entry& e : SHAPES) {
    if (e.name == name) return e.distance;
  }
  return nullptr;
}

}  // namespace pw::platform::ui::draw::detail
