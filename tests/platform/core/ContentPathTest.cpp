// Content names that would read files outside the content folder are refused, whatever
// way they take out: an absolute path, "..", or a link inside the folder.
#include <gtest/gtest.h>

#include "platform/core/ContentPath.hpp"
#include "support/ErrorLine.hpp"
#include "support/TempFolder.hpp"

using pw::platform::core::ContentFile;
using pw::test::ErrorLine;
using pw::test::TempFolder;

TEST(ContentPathTest, NamesStayInsideTheContentFolder) {
  TempFolder outside;
  TempFolder content;
  content.Write("prefabs/Rock.json", "{}");
  std::filesystem::create_symlink(outside.Path(), content.Path() / "prefabs" / "away");
  const auto prefabs = content.Path() / "prefabs";
  struct Case {
    std::string name;
    std::string error;
  };
  const Case cases[] = {
      {"Rock.json", ""},
      {"../scenes/Level1.json", ""},  // up and back in: still inside
      {"", "an empty name"},
      {"/etc/passwd",
       "\"/etc/passwd\" is an absolute path; content names a file inside the content folder"},
      {"../../Evil.json", "\"../../Evil.json\" leads out of the content folder"},
      {"away/Evil.json", "\"away/Evil.json\" leads out of the content folder through a link"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorLine(ContentFile(content.Path(), prefabs, c.name)), c.error) << c.name;
  }
  EXPECT_EQ(*ContentFile(content.Path(), prefabs, "Rock.json"), prefabs / "Rock.json");
}
