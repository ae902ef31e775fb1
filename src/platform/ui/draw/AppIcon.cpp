// The icon: a rounded square (a radius of a fifth of its side, the usual desktop look)
// with a soft vertical gradient, and the plane a little smaller than the logo sprite
// so it keeps clear of the corners.
#include "platform/ui/draw/AppIcon.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ui/draw/detail/Sdf.hpp"
#include "platform/ui/draw/detail/SpriteShapes.hpp"

namespace pw::platform::ui::draw {

namespace {

using math::Vec2;

constexpr float HALF = 0.94f;  // the square's half side in the icon's -1..1 frame
constexpr float CORNER = 0.38f;
constexpr float PLANE = 0.74f;  // the plane's scale inside the square
// Orange at the top to a deeper orange at the bottom.
constexpr float TOP[3] = {0.99f, 0.62f, 0.24f};
constexpr float BOTTOM[3] = {0.93f, 0.40f, 0.16f};

float Square(Vec2 p) {
  return detail::Box(p, {0.0f, 0.0f}, {HALF, HALF}, CORNER);
}

float Plane(Vec2 p) {
  return detail::LogoDistance(p / PLANE) * PLANE;
}

// Coverage of a shape at distance d for a pixel of this width.
float Cover(float d, float pixel) {
  return std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
}

std::string Point(Vec2 p) {
  // The icon's frame has y up and spans -1..1; the SVG's has y down and spans 0..512.
  char text[32];
  std::snprintf(text, sizeof text, "%.1f,%.1f", (p.x * PLANE + 1.0f) * 256.0f,
                (1.0f - p.y * PLANE) * 256.0f);
  return text;
}

}  // namespace

std::vector<std::uint8_t> AppIconPixels(int size) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(std::max(size, 0)) * size * 4);
  const float pixel = 2.0f / static_cast<float>(size);
  auto byte = [](float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vec2 p{(static_cast<float>(x) + 0.5f) * pixel - 1.0f,
                   1.0f - (static_cast<float>(y) + 0.5f) * pixel};
      const float square = Cover(Square(p), pixel);
      const float plane = Cover(Plane(p), pixel) * square;
      const float t = (1.0f - p.y) * 0.5f;
      std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      for (int c = 0; c < 3; ++c) {
        const float background = TOP[c] + (BOTTOM[c] - TOP[c]) * t;
        out[c] = byte(background + (1.0f - background) * plane);
      }
      out[3] = byte(square);
    }
  }
  return rgba;
}

std::string AppIconSvg() {
  const detail::LogoGeometry& g = detail::Logo();
  auto hex = [](const float(&c)[3]) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround(c[0] * 255)),
                  static_cast<int>(std::lround(c[1] * 255)),
                  static_cast<int>(std::lround(c[2] * 255)));
    return std::string(text);
  };
  auto number = [](float v) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", v);
    return std::string(text);
  };
  const float side = HALF * 512.0f;
  const std::string corner = number(256.0f - side / 2.0f);
  const std::string from = Point(g.fold);
  const std::string to = Point(g.fold + (g.tip - g.fold) * g.creaseReach);
  auto x = [](const std::string& xy) { return xy.substr(0, xy.find(',')); };
  auto y = [](const std::string& xy) { return xy.substr(xy.find(',') + 1); };
  // The crease is cut out of the plane: a stroke in the square's own gradient.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" "
         "viewBox=\"0 0 512 512\">\n"
         "<defs><linearGradient id=\"sky\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" "
         "y1=\"0\" x2=\"0\" y2=\"512\"><stop offset=\"0\" stop-color=\"" +
         hex(TOP) + "\"/><stop offset=\"1\" stop-color=\"" + hex(BOTTOM) +
         "\"/></linearGradient></defs>\n"
         "<rect x=\"" +
         corner + "\" y=\"" + corner + "\" width=\"" + number(side) + "\" height=\"" +
         number(side) + "\" rx=\"" + number(CORNER * 256.0f) + "\" fill=\"url(#sky)\"/>\n" +
         "<polygon fill=\"#ffffff\" points=\"" + Point(g.tip) + " " + Point(g.back) + " " + from +
         "\"/>\n" + "<polygon fill=\"#ffffff\" points=\"" + Point(g.tip) + " " + from + " " +
         Point(g.tail) + "\"/>\n" + "<line x1=\"" + x(from) + "\" y1=\"" + y(from) + "\" x2=\"" +
         x(to) + "\" y2=\"" + y(to) + "\" stroke=\"url(#sky)\" stroke-linecap=\"round\" " +
         "stroke-width=\"" + number(g.creaseHalfWidth * 2.0f * PLANE * 256.0f) + "\"/>\n" +
         "</svg>\n";
}

}  // namespace pw::platform::ui::draw
