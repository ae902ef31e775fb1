// CanvasRenderer: walking the canvases, keeping label bitmaps, emitting quads, and the
// GL state of the overlay pass.
#include "platform/ui/draw/CanvasRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/render/Textures.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/DrawOrder.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/draw/ProceduralSprites.hpp"
#include "platform/ui/draw/detail/CanvasShader.hpp"

namespace pw::platform::ui::draw {

using detail::Quad;
using detail::QuadMode;
using math::Vec2;

// The cached state of one label. PrepareLabel compares the "made from" fields with the live label
// to decide whether to rasterise again; EmitLabel reads only the size, slot and placed flag.
// Colour and shadow are absent because the bitmap holds coverage alone, so changing them costs no
// rasterising.
struct CanvasRenderer::LabelEntry {
  core::Ref<TextLabel> label;
  // What the bitmap was made from.
  std::uint64_t version = 0;
  std::string text;
  int fontSize = 0;
  TextAlignment alignment = TextAlignment::UpperLeft;
  std::string language;
  bool bold = false;
  int pixelSize = 0;
  int wrapWidth = 0;
  // The bitmap (top row first), kept to repack the atlas without rasterising again.
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;
  detail::AtlasSlot slot;
  // False while the bitmap has no room in the atlas. EmitLabel then skips the label, and a later
  // RepackText tries it again from coverage.
  bool placed = false;
};

// Resolved once per sprite name and cached in _spriteInfo. The texture itself is not cached here:
// EmitImage asks _textureLookup each time.
struct CanvasRenderer::SpriteInfo {
  /// nullptr for a texture name or an unknown name.
  const ProceduralSprite* procedural = nullptr;
  // Position in ProceduralSprites(), which also selects the atlas cell. Meaningful only when
  // procedural is set.
  std::size_t index = 0;
};

namespace {

// Must agree with the value 2 that Init gives the uPicture sampler. Units 0 and 1 hold the sprite
// and text atlases.
constexpr GLenum PICTURE_UNIT = GL_TEXTURE2;
// The drop shadow's darkness, times the label's own alpha.
constexpr float SHADOW_ALPHA = 0.6f;

// Clamps before scaling, so out-of-range colours saturate instead of wrapping: 0.5 becomes 128 and
// 1.3 becomes 255.
std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Takes opacity from `alpha` alone; c.w is not read. The colour is not multiplied by alpha here.
std::array<std::uint8_t, 4> Color(const math::Vec4& c, float alpha) {
  return {Byte(c.x), Byte(c.y), Byte(c.z), Byte(alpha)};
}

/// The turn of the object about the z axis, radians anticlockwise on screen.
float TurnOf(const core::SceneObject& object) {
  const math::Quat q = object.GetTransform().Rotation();
  // The usual unturned object leaves here with exactly 0, which EmitLabel needs for its test
  // before snapping text to whole pixels.
  if (std::abs(q.w) > 0.9999999f) return 0.0f;
  const math::Vec3 x = q * math::Vec3{1.0f, 0.0f, 0.0f};
  // The object's x axis points straight along z, so it has no direction on screen to measure.
  if (x.x * x.x + x.y * x.y < 1e-12f) return 0.0f;
  return std::atan2(x.y, x.x);
}

/// The corners of `area` turned by `angle` about `pivot`.
std::array<Vec2, 4> Corners(Vec2 min, Vec2 size, Vec2 pivot, float angle) {
  // Anticlockwise from the lower left, since y runs up the screen.
  std::array<Vec2, 4> c{min, {min.x + size.x, min.y}, min + size, {min.x, min.y + size.y}};
  if (angle != 0.0f) {
    const float s = std::sin(angle);
    const float k = std::cos(angle);
    for (Vec2& p : c) {
      const Vec2 d = p - pivot;
      p = pivot + Vec2{d.x * k - d.y * s, d.x * s + d.y * k};
    }
  }
  return c;
}

// Pixels per canvas unit; 1 for a rectangle outside any canvas.
float ScaleOf(const RectTransform& rect) {
  const Canvas* canvas = rect.RootCanvas();
  return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
}

/// Where a label goes. Its text is laid out for the rectangle before transform scales
/// (`width` pixels) and stretched with them when drawn, so a pulsing button's caption
/// pulses with it and is not laid out again every frame.
struct LabelBox {
  Rect screen;
  float width = 0.0f;
  Vec2 stretch{1.0f, 1.0f};
};
// For example, a label 200 units wide at scale 1.5 is laid out for 300 pixels. If a transform
// enlarges it to 330 on screen, width stays 300 and stretch.x becomes 1.1. A zero side keeps
// stretch 1, which avoids dividing by zero.
LabelBox BoxOf(const RectTransform& rect, float scale) {
  LabelBox box;
  box.screen = rect.ScreenRect();
  const Vec2 unscaled = rect.LocalRect().size * scale;
  box.width = unscaled.x;
  if (unscaled.x > 0.0f) box.stretch.x = box.screen.size.x / unscaled.x;
  if (unscaled.y > 0.0f) box.stretch.y = box.screen.size.y / unscaled.y;
  return box;
}

LineAlign HorizontalOf(TextAlignment a) {
  switch (a) {
    case TextAlignment::UpperCenter:
    case TextAlignment::MiddleCenter:
    case TextAlignment::LowerCenter:
      return LineAlign::Center;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
      return LineAlign::Right;
    default:
      return LineAlign::Left;
  }
}

/// 0 upper, 1 middle, 2 lower.
int VerticalOf(TextAlignment a) {
  return static_cast<int>(a) / 3;
}

}  // namespace

// _shaper is given _fonts, so _fonts must stay declared before it in the class: members are
// constructed in declaration order.
CanvasRenderer::CanvasRenderer() : _shaper(_fonts) {}

CanvasRenderer::~CanvasRenderer() {
  // The worker writes to _sprites, so it must finish before the members go. Destroying a thread
  // that is still joinable would also end the program. This matters when no Draw ever joined it.
  if (_baking.joinable()) _baking.join();
}

core::Result<void> CanvasRenderer::Init(bool es) {
  // _ready is set only at the end, so a failed shader build leaves Init free to be called again,
  // with no worker started.
  if (_ready) return core::Ok();
  if (core::Result<void> built =
          _program.Build("canvas", es, detail::CANVAS_VERTEX_BODY, detail::CANVAS_FRAGMENT_BODY,
                         {"aPos", "aUv", "aLocal", "aColor", "aMode", "aFill", "aShape"});
      !built.ok()) {
    return built;
  }
  // glUniform calls act on the program in use, so it has to be bound before the samplers and the
  // spread are set.
  _program.Use();
  glUniform1i(_program.Uniform("uSprites"), 0);
  glUniform1i(_program.Uniform("uText"), 1);
  glUniform1i(_program.Uniform("uPicture"), 2);
  glUniform1f(_program.Uniform("uSpread"), detail::SpriteAtlas::SPREAD);
  _screenUniform = _program.Uniform("uScreen");
  _es = es;
  glUseProgram(0);

  // The sprite atlas's shapes take tens of milliseconds to bake: a worker bakes them while
  // the first scene loads, and the first Draw uploads them.
  _baking = std::thread([this] { _sprites.Bake(); });
  _text.Init();
  _batch.Init();
  core::Result<void> fonts = _fonts.Init();
  // Missing fonts do not fail Init. Draw checks this flag and skips the label preparation, so
  // EmitLabel finds no entries and only images appear.
  _textReady = fonts.ok();
  if (!_textReady) core::Log::Error(fonts.Error() + "; the UI draws without text");
  _ready = true;
  return core::Ok();
}

const CanvasRenderer::SpriteInfo& CanvasRenderer::Sprite(const Image& image) {
  const std::string& name = image.sprite;
  auto it = _spriteInfo.find(name);
  if (it != _spriteInfo.end()) return *it->second;
  auto info = std::make_unique<SpriteInfo>();
  info->procedural = FindProceduralSprite(name);
  if (info->procedural != nullptr) {
    // Pointer arithmetic: FindProceduralSprite must return an element of the ProceduralSprites()
    // array itself, not a copy.
    info->index = static_cast<std::size_t>(info->procedural - ProceduralSprites().data());
  } else if (render::Textures::Find(name) == nullptr) {
    core::Log::Warning("ui: unknown sprite '" + name + "' (first on '" + image.Owner().Name() +
                       "'); drawn as a plain rectangle");
  }
  // Stored even for an unknown name, which is what keeps the warning to one per name. The info
  // lives behind a unique_ptr, so the returned reference survives rehashing of the map.
  return *(_spriteInfo[name] = std::move(info));
}

// The key is only compared, never dereferenced, since its label may be gone. This runs before
// PrepareLabel so that a new label allocated at an old address does not inherit the dead one's
// entry.
void CanvasRenderer::DropDestroyedLabels() {
  std::erase_if(_labels, [](const auto& kv) { return kv.second->label.Get() != kv.first; });
}

// Brings the label's cached bitmap up to date and gives it a place in the atlas. It returns early
// when nothing that shapes the bitmap has changed, which is the normal case for a frame.
void CanvasRenderer::PrepareLabel(TextLabel& label, const RectTransform& rect, float scale) {
  const int pixelSize =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(label.fontSize) * scale)));
  // A rectangle without width does not wrap.
  const float width = BoxOf(rect, scale).width;
  // Zero tells the shaper not to wrap.
  const int wrapWidth = width >= 1.0f ? static_cast<int>(std::lround(width)) : 0;
  std::unique_ptr<LabelEntry>& slot = _labels[&label];
  bool changed = false;
  if (!slot) {
    slot = std::make_unique<LabelEntry>();
    slot->label = core::Ref<TextLabel>(label);
    changed = true;
  }
  LabelEntry& e = *slot;
  // The strings are compared only when the version moved, and a new version with the same text
  // does not force a new bitmap.
  if (e.version != label.TextVersion()) {
    e.version = label.TextVersion();
    changed = changed || e.text != label.Text();
  }
  changed = changed || e.pixelSize != pixelSize || e.wrapWidth != wrapWidth ||
            e.fontSize != label.fontSize || e.alignment != label.alignment ||
            e.bold != label.bold || e.language != label.language;
  if (!changed) return;

  e.text = label.Text();
  e.fontSize = label.fontSize;
  e.alignment = label.alignment;
  e.language = label.language;
  e.bold = label.bold;
  e.pixelSize = pixelSize;
  e.wrapWidth = wrapWidth;
  ++_stats.textsRendered;

  const TextStyle style{pixelSize, label.bold, label.language};
  _shaper.Layout(e.text, style, wrapWidth, _layout);
  _shaper.Rasterize(e.text, _layout, HorizontalOf(label.alignment), e.coverage);
  e.width = _layout.width;
  e.height = _layout.height;
  // A bitmap larger than the atlas can ever be keeps its top-left part.
  constexpr int MAX = detail::TextAtlas::MAX_SIZE - 16;
  if (e.width > MAX || e.height > MAX) {
    const int w = std::min(e.width, MAX);
    const int h = std::min(e.height, MAX);
    // Closes the rows up in place to the narrower stride. Going from the top row down is
    // essential: each row moves towards the front, so it never overwrites a row still to be read.
    for (int y = 0; y < h; ++y) {
      std::copy_n(e.coverage.begin() + y * e.width, w, e.coverage.begin() + y * w);
    }
    e.coverage.resize(static_cast<std::size_t>(w * h));
    e.width = w;
    e.height = h;
  }
  // Empty text has no bitmap. The entry stays, so the label is not laid out again next frame, and
  // EmitLabel skips it by its size.
  if (e.width <= 0 || e.height <= 0) return;
  // Cheapest first: overwrite the present slot, then take a new one, and repack the whole atlas
  // only when neither works.
  if (e.placed && e.slot.Fits(e.width, e.height)) {
    _text.Upload(e.slot, e.width, e.height, e.coverage.data());
  } else if (!PlaceLabel(e)) {
    RepackText();
  }
}

bool CanvasRenderer::PlaceLabel(LabelEntry& e) {
  e.placed = _text.Allocate(e.width, e.height, e.slot);
  if (e.placed) _text.Upload(e.slot, e.width, e.height, e.coverage.data());
  return e.placed;
}

void CanvasRenderer::RepackText() {
  // Tallest first packs shelves tightest.
  std::vector<LabelEntry*> entries;
  // Clearing the atlas invalidates every slot, including those of labels not visible this frame,
  // so all the flags go down first.
  for (auto& [key, e] : _labels) {
    e->placed = false;
    if (e->width > 0 && e->height > 0) entries.push_back(e.get());
  }
  std::sort(entries.begin(), entries.end(),
            [](const LabelEntry* a, const LabelEntry* b) { return a->height > b->height; });
  // Tries the current size again before doubling it, and stops after trying MAX_SIZE. Labels that
  // found room in that last attempt remain placed and are still drawn.
  for (int size = _text.Size();; size *= 2) {
    _text.Clear(size);
    bool all = true;
    // PlaceLabel stands left of && so that it runs for each label even after one has failed; a
    // smaller one may still fit.
    for (LabelEntry* e : entries) all = PlaceLabel(*e) && all;
    if (all) return;
    if (size >= detail::TextAtlas::MAX_SIZE) break;
  }
  if (!_textOverflowLogged) {
    _textOverflowLogged = true;
    core::Log::Warning("ui text: the text atlas is full at " +
                       std::to_string(detail::TextAtlas::MAX_SIZE) +
                       " texels; some labels are not drawn");
  }
}

void CanvasRenderer::EmitImage(const Image& image, const RectTransform& rect, float alpha) {
  const Rect r = rect.ScreenRect();
  if (r.size.x <= 0.0f || r.size.y <= 0.0f) return;
  Quad q;
  q.color = Color(image.color, alpha);
  const float amount = image.FillAmount();
  if (image.fillMethod != FillMethod::None) {
    if (amount <= 0.0f) return;
    // Packed for the shader: direction kind (1 horizontal, 2 any other fill), amount, origin from
    // 0 to 3, and clockwise flag.
    q.fill = {image.fillMethod == FillMethod::Horizontal ? 1.0f : 2.0f, amount,
              static_cast<float>(std::clamp(image.fillOrigin, 0, 3)),
              image.fillClockwise ? 1.0f : 0.0f};
  }

  const SpriteInfo& info = Sprite(image);
  float aspect = info.procedural != nullptr ? info.procedural->aspect : 0.0f;
  UiTexture picture;
  if (info.procedural == nullptr && _textureLookup) {
    picture = _textureLookup(image.sprite);
    if (picture.id != 0 && picture.width > 0 && picture.height > 0) {
      aspect = static_cast<float>(picture.width) / static_cast<float>(picture.height);
    }
  }

  // The drawn area: the rectangle, or the largest part of it with the sprite's own shape.
  Vec2 min = r.min;
  Vec2 size = r.size;
  // Shrinks the longer side and centres the result. A 200 x 100 rectangle with aspect 1 gives a
  // 100 x 100 area moved right by 50. An unknown aspect is 0 and leaves the rectangle whole.
  if (image.preserveAspect && aspect > 0.0f) {
    if (size.x > size.y * aspect) {
      min.x += (size.x - size.y * aspect) * 0.5f;
      size.x = size.y * aspect;
    } else {
      min.y += (size.y - size.x / aspect) * 0.5f;
      size.y = size.x / aspect;
    }
  }
  const float shorter = std::min(size.x, size.y);
  // Width and height in pixels, then corner radius and a second measure that depends on the mode.
  // Radii follow the shorter side: a 200 x 40 pill gets 20, which makes its ends half circles.
  q.shape = {size.x, size.y, 0.0f, 0.0f};
  const SpriteShape shape = info.procedural != nullptr ? info.procedural->shape : SpriteShape::Rect;
  switch (shape) {
    case SpriteShape::Rect:
      break;
    case SpriteShape::Rounded:
      q.shape.z = 0.25f * shorter;
      break;
    case SpriteShape::Pill:
      q.shape.z = 0.5f * shorter;
      break;
    case SpriteShape::SoftShadow:
      // Half dark at an eighth of the shorter side inside the edge, gone at the edge: the
      // size of a button face inset into its shadow by that much.
      q.mode = QuadMode::SoftBox;
      q.shape.z = 0.25f * shorter;
      q.shape.w = 0.12f * shorter;
      break;
    case SpriteShape::KeyCap:
      q.mode = QuadMode::KeyCap;
      q.shape.z = 0.2f * shorter;
      q.shape.w = std::max(1.0f, 0.06f * shorter);
      break;
    case SpriteShape::Atlas: {
      const detail::AtlasCell& cell = _sprites.Cell(info.index);
      q.mode = QuadMode::Distance;
      q.uv0 = {cell.u0, cell.v0};
      q.uv1 = {cell.u1, cell.v1};
      break;
    }
  }
  // Only a name that is not procedural can have a picture, so this never overrides a shape chosen
  // above.
  if (picture.id != 0) {
    q.mode = QuadMode::Picture;
    q.picture = picture.id;
  }
  // Taken from the full rectangle, not the area shrunk for the aspect, so preserveAspect does not
  // shift the point the image turns about.
  const Vec2 pivot = r.min + r.size * rect.pivot;
  q.corners = Corners(min, size, pivot, TurnOf(image.Owner()));
  _batch.Add(q);
}

void CanvasRenderer::EmitLabel(const TextLabel& label, const RectTransform& rect, float alpha,
                               float scale) {
  auto it = _labels.find(&label);
  if (it == _labels.end()) return;
  const LabelEntry& e = *it->second;
  if (!e.placed || e.width <= 0 || e.height <= 0) return;
  const LabelBox box = BoxOf(rect, scale);
  const Rect& r = box.screen;
  const Vec2 size = Vec2{static_cast<float>(e.width), static_cast<float>(e.height)} * box.stretch;
  Vec2 min = r.min;
  const LineAlign h = HorizontalOf(label.alignment);
  if (h == LineAlign::Center) min.x += (r.size.x - size.x) * 0.5f;
  if (h == LineAlign::Right) min.x += r.size.x - size.x;
  const int v = VerticalOf(label.alignment);
  // y runs up the screen, so upper alignment adds the spare height and lower alignment adds
  // nothing.
  if (v == 0) min.y += r.size.y - size.y;
  if (v == 1) min.y += (r.size.y - size.y) * 0.5f;
  const float turn = TurnOf(label.Owner());
  // Text drawn as laid out lands on whole pixels, a texel to a pixel, for sharp glyphs.
  const bool unscaled =
      std::abs(box.stretch.x - 1.0f) < 1e-3f && std::abs(box.stretch.y - 1.0f) < 1e-3f;
  // Rounds to the nearest pixel: 10.4 becomes 10 and 10.6 becomes 11. Turned or stretched text is
  // left alone, because snapping would make its motion jerky.
  if (turn == 0.0f && unscaled) min = glm::floor(min + Vec2{0.5f, 0.5f});

  const auto atlas = static_cast<float>(_text.Size());
  Quad q;
  q.mode = QuadMode::Text;
  // The bitmap's top row comes first while the screen's y runs up, so uv0 takes the bottom edge.
  // With slot.y 64, height 32 and an atlas of 512, v goes from 0.1875 at the bottom to 0.125 at
  // the top.
  q.uv0 = {static_cast<float>(e.slot.x) / atlas, static_cast<float>(e.slot.y + e.height) / atlas};
  q.uv1 = {static_cast<float>(e.slot.x + e.width) / atlas, static_cast<float>(e.slot.y) / atlas};
  q.shape = {size.x, size.y, 0.0f, 0.0f};
  const Vec2 pivot = r.min + r.size * rect.pivot;
  if (label.shadow > 0.0f) {
    // Right and down, in whole pixels before stretching and at least one, so the shadow does not
    // vanish on a small canvas: shadow 2 gives 3 pixels at scale 1.5 and 1 at scale 0.3.
    const Vec2 offset =
        Vec2{1.0f, -1.0f} * std::max(1.0f, std::round(label.shadow * scale)) * box.stretch;
    q.color = Color({0.0f, 0.0f, 0.0f, 1.0f}, alpha * SHADOW_ALPHA);
    // The pivot moves with the shadow, so a turned label's shadow still falls right and down on
    // screen. It is added before the text so that the text covers it.
    q.corners = Corners(min + offset, size, pivot + offset, turn);
    _batch.Add(q);
  }
  q.color = Color(label.color, alpha);
  q.corners = Corners(min, size, pivot, turn);
  _batch.Add(q);
}

// The bitmap's size, without the stretch that transform scales add on screen.
math::Vec2 CanvasRenderer::DrawnTextSize(const TextLabel& label) const {
  auto it = _labels.find(&label);
  if (it == _labels.end()) return {0.0f, 0.0f};
  return {static_cast<float>(it->second->width), static_cast<float>(it->second->height)};
}

// Works in two passes over one sorted list of graphics: the first settles all label bitmaps, the
// second emits quads in drawing order. GL state is touched for the pass only after that, when
// there is something to draw.
void CanvasRenderer::Draw(core::Scene& scene, int screenWidth, int screenHeight) {
  _stats = {};
  if (!_ready || screenWidth < 1 || screenHeight < 1) return;
  // True only on the first Draw that gets this far, so the upload happens once. The join must come
  // first, as the worker may still be writing the shapes; the upload stays on this thread, which
  // has the GL context.
  if (_baking.joinable()) {
    _baking.join();
    _sprites.Upload();
  }
  DropDestroyedLabels();
  _graphics.clear();
  CanvasesBackToFront(scene, _canvases);
  for (Canvas* canvas : _canvases) GraphicsBackToFront(*canvas, _graphics);

  // Text first: a full atlas is repacked here, before any quad has taken its place.
  if (_textReady) {
    for (Graphic* g : _graphics) {
      auto* label = core::ComponentAs<TextLabel>(g);
      // Written as a negated comparison so that a NaN alpha is skipped too.
      if (label == nullptr || !(g->VisibleAlpha() > 0.0f)) continue;
      if (const auto* rect = g->Owner().GetComponent<RectTransform>()) {
        PrepareLabel(*label, *rect, ScaleOf(*rect));
      }
    }
    // Comes after the last layout of the frame, because it may close fonts that the shaping above
    // has opened.
    _fonts.TrimSizes();
  }

  _batch.Begin();
  for (Graphic* g : _graphics) {
    const float alpha = g->VisibleAlpha();
    if (!(alpha > 0.0f)) continue;
    const auto* rect = g->Owner().GetComponent<RectTransform>();
    if (rect == nullptr) continue;
    if (const auto* image = core::ComponentAs<const Image>(g)) {
      EmitImage(*image, *rect, alpha);
    } else if (const auto* label = core::ComponentAs<const TextLabel>(g)) {
      EmitLabel(*label, *rect, alpha, ScaleOf(*rect));
    }
  }
  _stats.quads = _batch.QuadCount();
  // Leaves before any of the state below is changed.
  if (_stats.quads == 0) return;

  const GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
  const GLboolean cull = glIsEnabled(GL_CULL_FACE);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  const GLboolean blend = glIsEnabled(GL_BLEND);
  // Colours are display colours: no sRGB encoding on the way out (desktop GL only; ES
  // 3.0 has no switch for it and writes as the framebuffer's format says).
  const GLboolean srgb = !_es && glIsEnabled(GL_FRAMEBUFFER_SRGB);
  if (srgb) glDisable(GL_FRAMEBUFFER_SRGB);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Expects premultiplied colour: white at alpha 0.25 arrives as 0.25 and is added to 0.75 of what
  // lies beneath.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, screenWidth, screenHeight);

  _program.Use();
  glUniform2f(_screenUniform, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _sprites.Texture());
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, _text.Texture());
  _stats.drawCalls = _batch.Draw(PICTURE_UNIT);
  glActiveTexture(GL_TEXTURE0);
  glUseProgram(0);

  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  // Blending was switched on above, so the restore is the reverse of the others: off if it was off
  // before.
  if (!blend) glDisable(GL_BLEND);
  if (srgb) glEnable(GL_FRAMEBUFFER_SRGB);
}

}  // namespace pw::platform::ui::draw
