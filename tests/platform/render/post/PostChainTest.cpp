// The post-effect chain on a small known HDR image (TestImage), read back from the test
// window: bloom glows around the bright square, saturation 0 is grey, grain and scratches
// move with time, a render size unlike the screen's still fills it, the low preset looks
// alike for less work, the non-float fallback looks alike, and the GL state is left tidy.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <iostream>
#include <map>

#include "TestImage.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/post/PostChain.hpp"
#include "support/GlTestWindow.hpp"

namespace pw::platform::render::post {
namespace {

using test::MeanBrightness;
using test::MeanChroma;
using test::MeanDifference;
using test::RegionBrightness;
using test::ShareDiffering;
using test::TestImage;
// The size of the screen frames the tests read back. Frames are RGBA bytes, so pixel (x, y) starts
// at (y * W + x) * 4.
constexpr int W = TestImage::W;
constexpr int H = TestImage::H;

// The threshold is in scene brightness, where the square has emission 4: the default of 1 lets the
// square glow, 8 leaves nothing to glow, and 0 takes in the dark background too.
PostSettings Bloom(float intensity, float threshold = 1) {
  PostSettings s;
  s.bloomEnabled = true;
  s.bloomIntensity = intensity;
  s.bloomThreshold = threshold;
  return s;
}

// With enabled false the saturation is still set, so a test can show that the switch wins over a
// value that would turn the frame grey.
PostSettings Saturation(float saturation, bool enabled = true) {
  PostSettings s;
  s.colorCorrectionEnabled = enabled;
  s.saturation = saturation;
  return s;
}

// The time is a parameter and not read from a clock, so two frames asked for at the same moment
// can be compared pixel by pixel.
PostSettings Film(double time, float grain = 0.5f, float scratches = 0.5f, bool enabled = true) {
  PostSettings s;
  s.noiseEnabled = enabled;
  s.grainIntensity = grain;
  s.scratchIntensity = scratches;
  s.timeSeconds = time;
  return s;
}

/// A band of background just right of the bright square, where its glow spreads.
double BesideTheSquare(const std::vector<std::uint8_t>& frame) {
  // The band is 12 pixels wide and covers the rows of the square. It starts 3 pixels past the edge
  // so that the square's own border does not count as glow.
  return RegionBrightness(frame, TestImage::SQUARE_X1 + 3, TestImage::SQUARE_Y0,
                          TestImage::SQUARE_X1 + 15, TestImage::SQUARE_Y1);
}

class PostChainTest : public ::testing::Test {
 protected:
  // The window check comes first because both Init calls need its context. A failed ASSERT here
  // keeps the test body from running on a half-built chain.
  void SetUp() override {
    PW_REQUIRE_GL_WINDOW();
    auto built = image.Init();
    ASSERT_TRUE(built.ok()) << built.Error();
    gl::GlWindow& window = *test::GlTestWindow::Get();
    built = chain.Init(window.IsEs(), window.HasFloatColorBuffer());
    ASSERT_TRUE(built.ok()) << built.Error();
  }

  void TearDown() override {
    // HasFailure is true after a failed EXPECT as well as a failed ASSERT; a passing test writes
    // no pictures.
    if (!HasFailure()) return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    for (const auto& [name, frame] : frames) {
      // The "-es-" in the name keeps a run on GL ES from overwriting the pictures of a desktop GL
      // run.
      std::string path = ::testing::TempDir() + info->name() +
                         (gl::EsRequestedByEnvironment() ? "-es-" : "-") + name + ".png";
      if (test::SavePng(path, frame, W, H)) std::cout << "frame saved: " << path << "\n";
    }
  }

  /// A frame of the test image through the fixture's chain (or `c`), kept under `name`
  /// to be saved when the test fails.
  std::vector<std::uint8_t> Frame(const std::string& name, const PostSettings& settings,
                                  int renderWidth = W, int renderHeight = H) {
    return Frame(chain, name, settings, renderWidth, renderHeight);
  }
  std::vector<std::uint8_t> Frame(PostChain& c, const std::string& name,
                                  const PostSettings& settings, int renderWidth = W,
                                  int renderHeight = H) {
    // The map keeps one copy and the caller gets another. Reusing a name, as a loop does, replaces
    // the stored picture, so only the last one can be saved, but frames already returned stay as
    // they were.
    return frames[name] = image.Frame(c, settings, renderWidth, renderHeight);
  }

  // GoogleTest builds a new fixture for each test, so a quality set on this chain ends with the
  // test that set it.
  PostChain chain;
  TestImage image;
  std::map<std::string, std::vector<std::uint8_t>> frames;
};

TEST_F(PostChainTest, BloomBrightensTheFrameAndGlowsAroundTheBrightSquare) {
  auto plain = Frame("plain", {});
  EXPECT_EQ(chain.LastFrameStats().passes, 1) << "the final pass only";
  auto glow = Frame("glow", Bloom(2.5f));
  const PostStats stats = chain.LastFrameStats();
  EXPECT_EQ(stats.bloomWidth, W / 4) << "HIGH starts the glow at a quarter of the size";
  // The height is rounded up: 225 rows would give (225 + 3) / 4 = 57, where plain division gives
  // 56 and loses the last partial row.
  EXPECT_EQ(stats.bloomHeight, (H + 3) / 4);
  EXPECT_EQ(stats.passes, 10) << "bright pass, 4 down, 4 up, final";

  EXPECT_GT(MeanBrightness(glow), MeanBrightness(plain) + 2);
  EXPECT_GT(BesideTheSquare(glow), BesideTheSquare(plain) + 15) << "the glow spreads";
  EXPECT_NEAR(BesideTheSquare(plain), RegionBrightness(plain, 0, 0, 12, 12), 1)
      << "no glow without bloom: the background beside the square is as dark as a corner";
  // The region is inset by 4 pixels on each side so that the square's edges do not pull the mean
  // down.
  const double square = RegionBrightness(plain, TestImage::SQUARE_X0 + 4, TestImage::SQUARE_Y0 + 4,
                                         TestImage::SQUARE_X1 - 4, TestImage::SQUARE_Y1 - 4);
  EXPECT_GT(square, 250) << "emission 4 is tone-mapped to white, not wrapped or black";
}

TEST_F(PostChainTest, BloomFollowsItsSwitchAndItsThreshold) {
  auto plain = Frame("plain", {});
  PostSettings disabled = Bloom(2.5f);
  disabled.bloomEnabled = false;
  // Frame runs inside the expectation, so the stats read on the next line belong to this disabled
  // frame. Stats describe the latest frame only and must be read before another is drawn.
  EXPECT_EQ(ShareDiffering(Frame("disabled", disabled), plain), 0) << "a disabled bloom";
  EXPECT_EQ(chain.LastFrameStats().passes, 1) << "a disabled bloom runs none of its passes";
  EXPECT_EQ(ShareDiffering(Frame("intensity 0", Bloom(0)), plain), 0);
  EXPECT_EQ(chain.LastFrameStats().passes, 1) << "nor does one of intensity 0";
  EXPECT_LT(MeanDifference(Frame("above the square", Bloom(2.5f, 8)), plain), 0.5)
      << "nothing is brighter than a threshold of 8";

  // Threshold 0 is the flare when the aeroplane is put back: everything glows.
  auto flare = Frame("threshold 0", Bloom(2.5f, 0));
  EXPECT_GT(RegionBrightness(flare, 0, 0, 12, 12), RegionBrightness(plain, 0, 0, 12, 12) + 3)
      << "a far corner glows too";
  EXPECT_GT(MeanBrightness(flare), MeanBrightness(Frame("threshold 1", Bloom(2.5f))));
}

TEST_F(PostChainTest, SaturationZeroIsGreyOneKeepsTheColoursAboveOneIsMoreVivid) {
  for (float glow : {0.0f, 2.5f}) {
    SCOPED_TRACE(glow > 0 ? "with bloom" : "without bloom");
    // Takes the settings by value and adds the bloom of this round, so each saturation case runs
    // once without glow and once with it.
    auto with = [glow](PostSettings s) {
      s.bloomEnabled = glow > 0;
      s.bloomIntensity = glow;
      return s;
    };
    auto grey = Frame("grey", with(Saturation(0)));
    auto drawn = Frame("as drawn", with(Saturation(1)));
    auto vivid = Frame("vivid", with(Saturation(2)));
    EXPECT_LT(MeanChroma(grey), 0.5) << "the glow is grey as well";
    EXPECT_GT(MeanChroma(drawn), 15);
    EXPECT_GT(MeanChroma(vivid), MeanChroma(drawn) + 3);
    // A black frame has no chroma either and would pass the grey check above; this lower bound
    // rules it out.
    EXPECT_GT(MeanBrightness(grey), 0.5 * MeanBrightness(drawn)) << "grey, not black";
    EXPECT_EQ(ShareDiffering(Frame("disabled", with(Saturation(0, false))), drawn), 0)
        << "a disabled colour correction leaves the colours as drawn";
  }
}

TEST_F(PostChainTest, NoiseAndScratchesChangeTheFrameWhileEnabledAndMoveWithTime) {
  auto off = Frame("disabled", Film(1.0, 0.5f, 0.5f, false));
  auto on = Frame("at 1 s", Film(1.0));
  auto later = Frame("at 1.5 s", Film(1.5));
  EXPECT_GT(ShareDiffering(on, off), 0.5) << "grain on most pixels";
  EXPECT_GT(ShareDiffering(on, later), 0.5) << "new grain at another moment";
  EXPECT_EQ(ShareDiffering(Frame("at 1 s again", Film(1.0)), on), 0) << "one look per moment";
  EXPECT_EQ(ShareDiffering(Frame("intensities 0", Film(1.0, 0, 0)), off), 0);
  // Grain has to darken about as much as it lightens: over half the pixels change, yet the mean
  // may move by no more than 3.
  EXPECT_NEAR(MeanBrightness(on), MeanBrightness(off), 3) << "grain, not a brighter frame";
  EXPECT_GT(MeanDifference(Frame("strong", Film(1.0, 1, 1)), off), MeanDifference(on, off))
      << "stronger with the intensities";

  // With the saturation at 0 the image has no colour of its own, so any chroma left would come
  // from the grain or the scratches.
  PostSettings grey = Film(1.0);
  grey.colorCorrectionEnabled = true;
  grey.saturation = 0;
  EXPECT_LT(MeanChroma(Frame("grey with grain", grey)), 0.5) << "grain and scratches are grey";
}

TEST_F(PostChainTest, ScratchesAreAFewThinVerticalLines) {
  auto off = Frame("disabled", Film(0, 0, 0, false));
  int momentsWithScratches = 0;
  for (double t : {0.1, 0.6, 1.1, 1.6, 2.1}) {
    SCOPED_TRACE(t);
    // Grain is 0 here, so whatever differs from the disabled frame comes from the scratches.
    auto frame = Frame("scratches at " + std::to_string(t), Film(t, 0, 1));
    int columns = 0;
    int changedElsewhere = 0;
    for (int x = 0; x < W; ++x) {
      int changed = 0;
      for (int y = 0; y < H; ++y) {
        const std::size_t i = static_cast<std::size_t>((y * W + x) * 4);
        // Red and green differences are summed: 3 + 3 is still taken as unchanged, 4 + 3 counts.
        if (std::abs(frame[i] - off[i]) + std::abs(frame[i + 1] - off[i + 1]) > 6) ++changed;
      }
      // A column with more than a quarter of its pixels changed is a scratch. The changed pixels
      // of other columns are added up, and over the whole frame they must stay below one column's
      // worth.
      if (changed > H / 4) {
        ++columns;
      } else {
        changedElsewhere += changed;
      }
    }
    EXPECT_LE(columns, 15) << "three lines of a few pixels at most";
    EXPECT_LT(changedElsewhere, H) << "nothing changes away from the lines";
    if (columns > 0) ++momentsWithScratches;
  }
  // Scratches come and go, so a moment without one is allowed, but three of the five must show
  // some.
  EXPECT_GE(momentsWithScratches, 3);
}

TEST_F(PostChainTest, ARenderSizeUnlikeTheScreensStillFillsIt) {
  auto full = Frame("full size", Bloom(2.5f));
  struct Size {
    int width, height;
  };
  // 213 is odd and only close to 16:9 (120 * 16 / 9 is 213.3), so sizes that do not divide evenly
  // are covered as well.
  for (Size size : {Size{160, 90}, Size{213, 120}, Size{400, 225}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    auto frame = Frame(std::to_string(size.width), Bloom(2.5f), size.width, size.height);
    EXPECT_EQ(chain.LastFrameStats().renderWidth, size.width);
    int magenta = 0;
    // Pure magenta stands for a screen pixel the chain left unwritten, so the match is exact on
    // all three channels.
    for (std::size_t i = 0; i < frame.size(); i += 4) {
      if (frame[i] == 255 && frame[i + 1] == 0 && frame[i + 2] == 255) ++magenta;
    }
    EXPECT_EQ(magenta, 0) << "every screen pixel is written";
    // The glow's smallest levels are a few pixels here, so its haze differs a little.
    EXPECT_LT(MeanDifference(frame, full), 6) << "the same picture, scaled";
    // The bright square must still be in the middle of the screen; a picture drawn at its render
    // size into one corner would put it elsewhere.
    EXPECT_GT(RegionBrightness(frame, W / 2 - 4, H / 2 - 4, W / 2 + 4, H / 2 + 4), 245);
    EXPECT_LT(RegionBrightness(frame, W - 10, H - 10, W, H), 60) << "a dark corner stays dark";
  }
}

TEST_F(PostChainTest, LowQualityRunsFewerPassesAtAnEighthOfTheSizeAndLooksAlike) {
  auto high = Frame("high", Bloom(2.5f));
  const PostStats highStats = chain.LastFrameStats();
  chain.SetQuality(QualitySettings::LOW);
  auto low = Frame("low", Bloom(2.5f));
  const PostStats lowStats = chain.LastFrameStats();
  EXPECT_LT(lowStats.passes, highStats.passes);
  EXPECT_EQ(lowStats.bloomWidth, W / 8);
  EXPECT_LT(MeanDifference(low, high), 3);
  // The tolerance follows the glow itself: a band of 40 at high quality allows 30 to 50 at low.
  EXPECT_NEAR(BesideTheSquare(low), BesideTheSquare(high), 0.25 * BesideTheSquare(high));

  // The same chain goes through the levels one after another, so this also covers changing quality
  // on a chain that has already drawn.
  for (int level = 0; level < QualitySettings::LEVEL_COUNT; ++level) {
    SCOPED_TRACE(QualitySettings::LevelName(level));
    chain.SetQuality(level);
    auto frame = Frame(std::string(QualitySettings::LevelName(level)), Bloom(2.5f));
    EXPECT_GT(chain.LastFrameStats().bloomPasses, 0);
    EXPECT_LT(MeanDifference(frame, high), 4);
  }
}

TEST_F(PostChainTest, WithoutAFloatColourBufferItFallsBackInOneLogLineAndLooksAlike) {
  auto reference = Frame("float", Bloom(2.5f));
  PostChain fallback;
  {
    // The capture ends with this block, so only lines logged by Init are counted, not those of the
    // frames drawn later.
    core::LogCapture log;
    // Passing false forces the fallback even where the window could render floats. Where it
    // cannot, the fixture's chain was told the same, and the two pictures come from like chains.
    auto built = fallback.Init(test::GlTestWindow::Get()->IsEs(), false);
    ASSERT_TRUE(built.ok()) << built.Error();
    EXPECT_EQ(log.Lines().size(), 1U);
    EXPECT_TRUE(log.Contains(core::LogLevel::Info, "RGB10_A2"));
  }
  // RGB10_A2 holds only 0 to 1, so scene colours are scaled down to fit: a brightness of
  // FALLBACK_RANGE is stored as 1.
  EXPECT_FLOAT_EQ(fallback.SceneColorScale(), 1.0f / PostChain::FALLBACK_RANGE);
  auto frame = Frame(fallback, "fallback", Bloom(2.5f));
  EXPECT_LT(MeanDifference(frame, reference), 3);
  EXPECT_GT(BesideTheSquare(frame), BesideTheSquare(Frame(fallback, "fallback plain", {})) + 15)
      << "the bright square still glows";
}

TEST_F(PostChainTest, FinishLeavesTheStateTidyForTheCanvas) {
  // Whatever the scene renderer left on, Finish draws the whole screen and turns it off.
  image.Draw(chain, W, H);
  // These are set after the scene is drawn and before Finish, so Finish itself has to cope with
  // them.
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glEnable(GL_SCISSOR_TEST);
  // Left on, this box would let Finish write only the 8 by 8 pixels at the bottom left; the centre
  // checked at the end lies outside it.
  glScissor(0, 0, 8, 8);
  // With unit 3 active, a texture bound without choosing a unit first would land there.
  glActiveTexture(GL_TEXTURE3);
  chain.Finish(Bloom(2.5f), W, H);

  // Starts at -1 so that a query that writes nothing is not mistaken for the expected 0.
  GLint value = -1;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &value);
  EXPECT_EQ(value, 0);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &value);
  EXPECT_EQ(value, 0);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], W);
  EXPECT_EQ(viewport[3], H);
  for (GLenum cap : {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST, GL_STENCIL_TEST}) {
    EXPECT_FALSE(glIsEnabled(cap)) << "capability 0x" << std::hex << cap;
  }
  glGetIntegerv(GL_CURRENT_PROGRAM, &value);
  EXPECT_EQ(value, 0);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &value);
  EXPECT_EQ(value, 0);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
  EXPECT_EQ(value, GL_TEXTURE0);
  // Unit 0 comes last so that the loop leaves it active, as Finish did.
  for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0}) {
    glActiveTexture(unit);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(value, 0);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // Stored in the map as well, so that TearDown can save it if a check fails.
  auto frame = frames["after a messy scene"] = test::ReadPixels(W, H);
  EXPECT_GT(RegionBrightness(frame, W / 2 - 4, H / 2 - 4, W / 2 + 4, H / 2 + 4), 245)
      << "the scissor box of the scene did not cut the frame";
}

// A plain TEST and not the fixture, whose SetUp would call Init: here the chain must stay without
// it.
TEST(PostChainNotReady, TheSceneGoesStraightToTheScreenAndFinishDoesNothing) {
  PW_REQUIRE_GL_WINDOW();
  PostChain chain;
  chain.BeginScene(W, H);
  GLint value = -1;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &value);
  EXPECT_EQ(value, 0);
  chain.Finish({}, W, H);
  EXPECT_EQ(chain.LastFrameStats().passes, 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace pw::platform::render::post
