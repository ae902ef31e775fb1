// The texture generators and the image file reader.
#include "platform/render/gl/TextureImages.hpp"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/math/Types.hpp"

namespace pw::platform::render::gl {

namespace {

using math::PI;
using math::Vec4;

float Param(const TextureDesc& d, const char* key, float fallback) {
  const auto& p = d.params;
  if (p.is_object() && p.contains(key) && p[key].is_number()) return p[key].get<float>();
  return fallback;
}

int Size(const TextureDesc& d, int fallback) {
  // The list refuses sizes out of range when it is read.
  return std::clamp(static_cast<int>(Param(d, "size", static_cast<float>(fallback))), 1,
                    Textures::MAX_SIZE);
}

std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

/// Fills the image from a function of the pixel's centre in 0..1 coordinates.
void Fill(TextureImage& out, int width, int height, const std::function<Vec4(float, float)>& f) {
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<std::size_t>(width * height * 4));
  out.softAlpha = false;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Vec4 c = f((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                 (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
      std::size_t i = static_cast<std::size_t>((y * width + x) * 4);
      for (int k = 0; k < 4; ++k) out.rgba[i + static_cast<std::size_t>(k)] = Byte(c[k]);
      std::uint8_t a = out.rgba[i + 3];
      if (a != 0 && a != 255) out.softAlpha = true;
    }
  }
}

float Smooth(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

/// Angle from pixel (u, v) to the nearest of `blades` blade axes (the first along +u),
/// and the distance from the centre in texture units (0.5 at the rim).
void Polar(float u, float v, int blades, float& angle, float& radius) {
  float x = u - 0.5f, y = v - 0.5f;
  radius = std::sqrt(x * x + y * y);
  float a = std::atan2(y, x);
  float sector = 2 * PI / static_cast<float>(blades);
  a = std::fmod(a + 2 * PI + sector * 0.5f, sector) - sector * 0.5f;
  angle = std::fabs(a);
}

// The blades of the propeller, as its mesh has them: dark grey, yellow tips.
constexpr float BLADE_HALF_WIDTH = 0.06f;
constexpr float TIP_START = 0.43f;
const Vec4 BLADE{0.55f, 0.55f, 0.57f, 1};
const Vec4 TIP{1.0f, 0.8f, 0.15f, 1};

Vec4 Propeller(float u, float v, int blades) {
  float angle, r;
  Polar(u, v, blades, angle, r);
  bool inBlade = r * std::sin(angle) < BLADE_HALF_WIDTH && r < 0.5f;
  Vec4 c = r > TIP_START ? TIP : BLADE;
  c.w = (inBlade || r < 0.09f) ? 1.0f : 0.0f;
  return c;
}

/// The spinning propeller seen as a blur: each blade smeared over an angle that grows with
/// `blur` (0..1), its ink spread thinner as it widens; the tips leave a yellow ring.
Vec4 PropellerBlur(float u, float v, int blades, float blur) {
  float angle, r;
  Polar(u, v, blades, angle, r);
  if (r >= 0.5f) return {0, 0, 0, 0};
  if (r < 0.09f) return {0.2f, 0.2f, 0.22f, 1};
  float sharp = std::atan2(BLADE_HALF_WIDTH, r);
  float spread = sharp + blur * PI / static_cast<float>(blades);
  float density = std::exp(-(angle * angle) / (spread * spread));
  float ink = std::clamp(sharp / spread * 1.4f, 0.12f, 1.0f);
  float alpha = density * ink * 0.9f;
  alpha *= 1.0f - Smooth(0.47f, 0.5f, r);
  Vec4 c = r > TIP_START ? TIP : Vec4{0.3f, 0.3f, 0.32f, 1};
  c.w = std::clamp(alpha + (r > TIP_START ? 0.15f * blur : 0.0f), 0.0f, 1.0f);
  return c;
}

/// A well-mixed 32-bit hash of a lattice point and a layer, 0..1.
float Hash01(int x, int y, int layer) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                    static_cast<std::uint32_t>(y) * 0xd8163841u ^
                    static_cast<std::uint32_t>(layer) * 0xcb1ab31fu;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

/// Value noise on a lattice of `period` cells across the texture, wrapping at its edges
/// (so the texture tiles), smoothly interpolated; 0..1.
float TiledNoise(float u, float v, int period, int layer) {
  const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  auto at = [&](int i, int j) {
    return Hash01(((i % period) + period) % period, ((j % period) + period) % period, layer);
  };
  const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
  const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
  return a + (b - a) * fy;
}

/// Octaves of tiled noise from `period` up, each half as strong; 0..1.
float TiledOctaves(float u, float v, int period, int octaves, int layer) {
  float sum = 0, weight = 0, w = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += TiledNoise(u, v, period << o, layer + o) * w;
    weight += w;
    w *= 0.5f;
  }
  return sum / weight;
}

/// Stretches a 0..1 value about 0.5 and clamps it.
float Contrast(float value, float k) {
  return std::clamp(0.5f + (value - 0.5f) * k, 0.0f, 1.0f);
}

}  // namespace

core::Result<TextureImage> GenerateTexture(const TextureDesc& desc) {
  TextureImage out;
  const std::string& g = desc.generator;
  out.srgb = false;
  if (g == "solid") {
    Vec4 color{1, 1, 1, 1};
    const auto& p = desc.params;
    if (p.is_object() && p.contains("color") && p["color"].is_array()) {
      for (std::size_t i = 0; i < 4 && i < p["color"].size(); ++i) {
        if (p["color"][i].is_number()) color[static_cast<int>(i)] = p["color"][i].get<float>();
      }
    }
    Fill(out, 4, 4, [&](float, float) { return color; });
  } else if (g == "propeller") {
    int blades = std::max(1, static_cast<int>(Param(desc, "blades", 2)));
    int size = Size(desc, 128);
    Fill(out, size, size, [&](float u, float v) { return Propeller(u, v, blades); });
  } else if (g == "propeller_blur") {
    int blades = std::max(1, static_cast<int>(Param(desc, "blades", 2)));
    float blur = std::clamp(Param(desc, "blur", 0.5f), 0.0f, 1.0f);
    int size = Size(desc, 128);
    Fill(out, size, size, [&](float u, float v) { return PropellerBlur(u, v, blades, blur); });
  } else if (g == "radial_glow") {
    float falloff = std::max(0.01f, Param(desc, "falloff", 2));
    int size = Size(desc, 128);
    Fill(out, size, size, [&](float u, float v) {
      float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2;
      return Vec4{1, 1, 1, std::pow(std::clamp(1 - r, 0.0f, 1.0f), falloff)};
    });
  } else if (g == "trail_gradient") {
    int size = Size(desc, 64);
    // Along u the ribbon (newest at 0), across v its width: soft at both edges.
    Fill(out, size, std::max(4, size / 4), [&](float u, float v) {
      float across = 1 - std::fabs(2 * v - 1);
      return Vec4{1, 1, 1, std::pow(across, 0.6f) * (1 - 0.3f * u)};
    });
  } else if (g == "detail_noise") {
    // The ground's grain, tiling: red fine tufts, green wide patches, blue cracked rock
    // (ridges of the noise), each about 0.5 on average.
    int size = Size(desc, 256);
    Fill(out, size, size, [&](float u, float v) {
      const float tufts = Contrast(TiledOctaves(u, v, 8, 4, 1), 2.2f);
      const float patches = Contrast(TiledOctaves(u, v, 4, 3, 11), 2.2f);
      const float ridge = 1 - std::fabs(2 * TiledOctaves(u, v, 4, 3, 21) - 1);
      const float rock = Contrast(ridge * 0.7f + TiledNoise(u, v, 32, 31) * 0.3f, 1.8f);
      return Vec4{tufts, patches, rock, 1};
    });
  } else if (g == "ripples") {
    // The sea's slopes, tiling: red and green are the surface's slope along x and z
    // (0.5 flat) of a field of wave crests in a few directions and some chop.
    int size = Size(desc, 128);
    const int n = size;
    std::vector<float> height(static_cast<std::size_t>(n * n));
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(n);
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(n);
        // Whole wave counts across the tile, so it wraps.
        float h = std::sin(2 * PI * (3 * u + 1 * v)) * 0.22f;
        h += std::sin(2 * PI * (-2 * u + 5 * v) + 1.3f) * 0.14f;
        h += (TiledOctaves(u, v, 4, 4, 41) - 0.5f) * 2.0f;
        height[static_cast<std::size_t>(y * n + x)] = h;
      }
    }
    auto h = [&](int x, int y) {
      return height[static_cast<std::size_t>(((y + n) % n) * n + (x + n) % n)];
    };
    std::vector<Vec4> slopes(static_cast<std::size_t>(n * n));
    float steepest = 1e-6f;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        const float sx = h(x + 1, y) - h(x - 1, y), sy = h(x, y + 1) - h(x, y - 1);
        slopes[static_cast<std::size_t>(y * n + x)] = {sx, sy, 0, 0};
        steepest = std::max({steepest, std::fabs(sx), std::fabs(sy)});
      }
    }
    Fill(out, n, n, [&](float u, float v) {
      const int x = std::min(static_cast<int>(u * static_cast<float>(n)), n - 1);
      const int y = std::min(static_cast<int>(v * static_cast<float>(n)), n - 1);
      const Vec4 s = slopes[static_cast<std::size_t>(y * n + x)];
      return Vec4{0.5f + 0.5f * s.x / steepest, 0.5f + 0.5f * s.y / steepest, 0.5f, 1};
    });
  } else {
    return core::Fail("texture \"" + desc.name + "\": no generator \"" + g + "\"");
  }
  return out;
}

core::Result<TextureImage> LoadTextureFile(const std::filesystem::path& path) {
  TextureImage out;
  int w = 0, h = 0, channels = 0;
  if (stbi_info(path.string().c_str(), &w, &h, &channels) != 0 &&
      (w > Textures::MAX_FILE_SIDE || h > Textures::MAX_FILE_SIDE)) {
    return core::Fail("the image " + path.string() + " is " + std::to_string(w) + "x" +
                      std::to_string(h) + " pixels, above the limit of " +
                      std::to_string(Textures::MAX_FILE_SIDE) + " a side");
  }
  stbi_set_flip_vertically_on_load(1);
  stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  if (pixels == nullptr) {
    return core::Fail("cannot read the image " + path.string() + ": " + stbi_failure_reason());
  }
  out.width = w;
  out.height = h;
  out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w * h * 4));
  stbi_image_free(pixels);
  out.srgb = true;
  out.softAlpha = false;
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) {
    if (out.rgba[i] != 0 && out.rgba[i] != 255) {
      out.softAlpha = true;
      break;
    }
  }
  return out;
}

}  // namespace pw::platform::render::gl
