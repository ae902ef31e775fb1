// pw_make_icons OUTDIR APPID: writes the game's icon for the desktop, as
// OUTDIR/hicolor/<n>x<n>/apps/APPID.png for each size a desktop asks for and
// OUTDIR/hicolor/scalable/apps/APPID.svg. The build runs it; the install copies the tree.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <stb_image_write.h>

#include "platform/ui/draw/AppIcon.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pw_make_icons OUTDIR APPID\n");
    return 2;
  }
  const std::filesystem::path root = std::filesystem::path(argv[1]) / "hicolor";
  const std::string id = argv[2];
  std::error_code ec;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path dir = root / name / "apps";
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / (id + ".png");
    const auto pixels = pw::platform::ui::draw::AppIconPixels(size);
    if (ec || stbi_write_png(file.string().c_str(), size, size, 4, pixels.data(), size * 4) == 0) {
      std::fprintf(stderr, "pw_make_icons: cannot write %s\n", file.string().c_str());
      return 1;
    }
  }
  const std::filesystem::path dir = root / "scalable" / "apps";
  std::filesystem::create_directories(dir, ec);
  std::ofstream svg(dir / (id + ".svg"), std::ios::binary);
  svg << pw::platform::ui::draw::AppIconSvg();
  if (ec || !svg.flush()) {
    std::fprintf(stderr, "pw_make_icons: cannot write the SVG in %s\n", dir.string().c_str());
    return 1;
  }
  return 0;
}
