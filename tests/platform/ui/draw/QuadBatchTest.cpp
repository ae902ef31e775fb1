// The canvas's quad batch refuses to draw before it has its buffers.
#include <gtest/gtest.h>

#include "platform/ui/draw/detail/QuadBatch.hpp"

using pw::platform::ui::draw::detail::Quad;
using pw::platform::ui::draw::detail::QuadBatch;

TEST(QuadBatchDeathTest, DrawingBeforeInitStopsTheProgramNamingTheFix) {
  QuadBatch batch;
  batch.Begin();
  batch.Add(Quad{});
  EXPECT_DEATH(batch.Draw(GL_TEXTURE2),
               R"(QuadBatch\.cpp:[0-9]+: assertion failed: .*Draw before Init: call Init once)");
}
