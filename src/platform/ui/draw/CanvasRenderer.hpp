// Draws the scene's UI canvases over the frame: every enabled Image and TextLabel at its
// RectTransform's screen rectangle, back to front (DrawOrder), alpha-blended with
// premultiplied colour, in display colours (no tone mapping, the 3D image is already
// finished). An element whose object is turned about the z axis is drawn turned by that
// angle (anticlockwise positive) about its pivot, as the fuel dial's needle is.
//
// Everything goes into one batch: procedural sprites (ProceduralSprites.hpp) are
// distance shapes in the shader or the sprite atlas, text is rasterised once per change
// into a shared text atlas, so a frame is one draw call unless Images show several of
// the game's textures. A label is laid out and rasterised again only when its text,
// fontSize, alignment, language, bold, or the pixel size it is drawn at change.
//
// Controls (Button, Toggle, Slider) have no look of their own: they are drawn through
// the Images and TextLabels the scene gives them (a toggle's checkmark is a child the
// game shows or hides, a slider's fill an Image with a horizontal fill).
//
// Main thread, with the window's GL context current, once a frame after the 3D image
// and the post chain: it draws into the bound framebuffer (the window's, 0), sets the
// viewport to the screen size and leaves depth test, culling, scissor, blending and
// sRGB writes switched as it found them (the blend function and texture bindings are
// its own afterwards).
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/core/Scene.hpp"
#include "platform/render/gl/GlProgram.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/draw/FontLibrary.hpp"
#include "platform/ui/draw/TextShaper.hpp"
#include "platform/ui/draw/detail/QuadBatch.hpp"
#include "platform/ui/draw/detail/SpriteAtlas.hpp"
#include "platform/ui/draw/detail/TextAtlas.hpp"

namespace pw::platform::ui {
class Canvas;
class Graphic;
class Image;
class RectTransform;
}  // namespace pw::platform::ui

namespace pw::platform::ui::draw {

/// A picture texture an Image may show by its sprite name, with its size in texels
/// (for preserveAspect). id 0 means none.
struct UiTexture {
  GLuint id = 0;
  int width = 0;
  int height = 0;
};

/// Finds the texture of a sprite name that is not a procedural sprite (a name from
/// content/textures/textures.json, such as "sphere_glow"); the 3D renderer's texture
/// cache answers. Called while drawing, for each such Image, every frame.
using UiTextureLookup = std::function<UiTexture(std::string_view spriteName)>;

class CanvasRenderer {
 public:
  struct CanvasStats {
    int drawCalls = 0;
    int quads = 0;
    /// Labels laid out and rasterised this frame.
    int textsRendered = 0;
  };

  CanvasRenderer();
  /// Frees its GL objects: the context must still be current.
  ~CanvasRenderer();
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  /// Builds the shader (for OpenGL ES when `es`), starts baking the sprite atlas on a
  /// worker thread (the first Draw waits for it and uploads it) and finds the fonts. The error line
  /// when the shader does not build; missing fonts are only logged, and shapes still draw.
  core::Result<void> Init(bool es);
  /// Draws every root canvas of the scene over a screenWidth x screenHeight pixel
  /// framebuffer (the size Canvas::SetScreenSize was given).
  void Draw(core::Scene& scene, int screenWidth, int screenHeight);
  /// What the last Draw did.
  const CanvasStats& Stats() const { return _stats; }

  /// The hook to the game's textures: until it is set (or while it answers id 0) such an
  /// Image draws as a plain rectangle of its colour.
  void SetTextureLookup(UiTextureLookup lookup) { _textureLookup = std::move(lookup); }

  /// The fonts and the shaper labels are drawn with (for measuring text).
  FontLibrary& Fonts() { return _fonts; }
  TextShaper& Shaper() { return _shaper; }

  /// The label's laid-out text size in pixels as last drawn ({0, 0} when not drawn).
  math::Vec2 DrawnTextSize(const TextLabel& label) const;
  /// Labels with a cached layout.
  std::size_t CachedLabelCount() const { return _labels.size(); }

 private:
  struct LabelEntry;
  struct SpriteInfo;

  void PrepareLabel(TextLabel& label, const RectTransform& rect, float scale);
  bool PlaceLabel(LabelEntry& entry);
  void RepackText();
  void EmitImage(const Image& image, const RectTransform& rect, float alpha);
  void EmitLabel(const TextLabel& label, const RectTransform& rect, float alpha, float scale);
  /// What an Image's sprite name is; an unknown name is logged once.
  const SpriteInfo& Sprite(const Image& image);
  void DropDestroyedLabels();

  render::gl::GlProgram _program;
  GLint _screenUniform = -1;
  detail::SpriteAtlas _sprites;
  detail::TextAtlas _text;
  detail::QuadBatch _batch;
  FontLibrary _fonts;
  TextShaper _shaper;
  bool _es = false;
  bool _ready = false;
  bool _textReady = false;
  /// Bakes _sprites from Init to the first Draw; _sprites is not touched meanwhile.
  std::thread _baking;
  CanvasStats _stats;
  UiTextureLookup _textureLookup;

  std::unordered_map<const TextLabel*, std::unique_ptr<LabelEntry>> _labels;
  std::unordered_map<std::string, std::unique_ptr<SpriteInfo>> _spriteInfo;
  std::vector<Graphic*> _graphics;
  std::vector<Canvas*> _canvases;  // kept, so a frame allocates nothing
  TextLayout _layout;
  bool _textOverflowLogged = false;
};

}  // namespace pw::platform::ui::draw
