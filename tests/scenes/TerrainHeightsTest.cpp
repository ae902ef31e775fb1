// The levels' ground against the table of heights in tests/data/terrain_heights.json,
// which tools/terrain.py (the level generator's copy of the terrain) is checked against
// too: when either side's maths drifts, one of the two checks fails.
//
// After a deliberate change to the terrain maths or to a level's terrain,
// PW_WRITE_TERRAIN_HEIGHTS=1 makes this test write the heights the game grows into the
// table (then check tools/terrain.py with `python3 tools/terrain.py --check-golden`).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "levelflow/TerrainGenerator.hpp"
#include "platform/core/Scene.hpp"
#include "support/TestGame.hpp"

using namespace pw;
using levelflow::TerrainGenerator;
using nlohmann::json;
using pw::test::Services;
using pw::test::TestGame;

namespace {

const std::filesystem::path TABLE =
    std::filesystem::path(PW_TEST_DATA_DIR) / "terrain_heights.json";

/// Metres: the table keeps four decimals of the game's own float heights.
constexpr float TOLERANCE = 1e-3f;

std::string Fixed4(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(value));
  return text;
}

/// The table with every height replaced by the game's, laid out as it is committed.
std::string Rewritten(const json& table, const std::vector<std::vector<float>>& heights) {
  std::ostringstream out;
  out << "{\n  \"about\": " << table.at("about").dump() << ",\n  \"terrains\": [\n";
  const json& terrains = table.at("terrains");
  for (std::size_t t = 0; t < terrains.size(); ++t) {
    const json& points = terrains[t].at("heights");
    out << "    {\n      \"scene\": " << terrains[t].at("scene").dump() << ",\n";
    out << "      \"heights\": [\n";
    for (std::size_t i = 0; i < points.size(); ++i) {
      out << "        [" << points[i].at(0).dump() << ", " << points[i].at(1).dump() << ", "
          << Fixed4(heights[t][i]) << "]" << (i + 1 < points.size() ? "," : "") << "\n";
    }
    out << "      ]\n    }" << (t + 1 < terrains.size() ? "," : "") << "\n";
  }
  out << "  ]\n}\n";
  return out.str();
}

}  // namespace

TEST(TerrainHeights, EachLevelsGroundStandsAtTheHeightsOfTheTable) {
  std::ifstream file(TABLE);
  ASSERT_TRUE(file) << TABLE << " cannot be read";
  const json table = json::parse(file);
  const json& terrains = table.at("terrains");
  ASSERT_GE(terrains.size(), 3u) << "a terrain for each level";

  TestGame game{Services::Platform};
  std::vector<std::vector<float>> heights;
  for (const json& entry : terrains) {
    const std::string scene = entry.at("scene").get<std::string>();
    ASSERT_TRUE(game.Load(scene)) << scene;
    const auto* terrain = game.Scene().FindFirst<TerrainGenerator>();
    ASSERT_NE(terrain, nullptr) << scene << " has no terrain";
    heights.emplace_back();
    for (const json& point : entry.at("heights")) {
      const float x = point.at(0).get<float>();
      const float z = point.at(1).get<float>();
      const float height = terrain->HeightAt(x, z);
      heights.back().push_back(height);
      EXPECT_NEAR(height, point.at(2).get<float>(), TOLERANCE)
          << scene << " at x " << x << ", z " << z << ": the game's ground against "
          << TABLE.filename();
    }
    EXPECT_GE(heights.back().size(), 30u) << scene;
  }

  if (std::getenv("PW_WRITE_TERRAIN_HEIGHTS") != nullptr) {
    std::ofstream(TABLE) << Rewritten(table, heights);
    std::printf("wrote the game's heights into %s\n", TABLE.string().c_str());
  }
}
