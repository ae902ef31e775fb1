// Key names: every name SDL gives a key is one the bindings accept, in any case, and
// misspelt names are not.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/input/KeyNames.hpp"

using namespace pw::platform::input;

TEST(KeyNamesTest, EveryNameSdlGivesAKeyIsAKeyNameInAnyCase) {
  int named = 0;
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    std::string name = SDL_GetKeyName(SDL_SCANCODE_TO_KEYCODE(sc));
    if (name.empty()) continue;
    named++;
    EXPECT_TRUE(IsKeyName(name)) << "scancode " << sc << ": \"" << name << "\"";
    std::string lower = name;
    for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    EXPECT_TRUE(IsKeyName(lower)) << lower;
    EXPECT_TRUE(SameKeyName(lower, name)) << lower;
  }
  EXPECT_GT(named, 100) << "SDL named too few keys for this check to mean anything";
  // Character keys of any layout are named by their character.
  for (SDL_Keycode key = '!'; key <= '~'; ++key) {
    EXPECT_TRUE(IsKeyName(SDL_GetKeyName(key))) << SDL_GetKeyName(key);
  }
  EXPECT_TRUE(IsKeyName(SDL_GetKeyName(0xe9))) << "é, on a French keyboard";
}

TEST(KeyNamesTest, MisspeltAndMalformedNamesAreNotKeyNames) {
  for (const char* bad : {"", " ", "Spcae", "LeftShift", "Space ", "Left  Shift", "AB", "F25",
                          "Keypad", "\t", "\x7f", "\xc3", "\xc3\xa9\xc3\xa9", "\xe9"}) {
    EXPECT_FALSE(IsKeyName(bad)) << '"' << bad << '"';
  }
  EXPECT_FALSE(SameKeyName("A", "B"));
  EXPECT_FALSE(SameKeyName("Left Shift", "Left Shif"));
}
