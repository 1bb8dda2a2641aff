/*
 * Checks that the picture dialog's file patterns, once every letter is widened to a bracket of
 * both its cases, match file names in upper, lower or mixed case when run through fnmatch.
 */
#include "platform/AnyCasePattern.h"

#include <fnmatch.h>
#include <gtest/gtest.h>

#include "screens/SettingsLogic.h"

namespace {

// The picture dialog's patterns, as the file dialog matches them (a shell glob).
bool PictureFilterMatches(const char* name) {
  // Only the first filter is tried, so the picture patterns must stay in that entry.
  const std::vector<TFileFilter> filters = BackgroundPictureFilters();
  for (const std::string& pattern : filters[0].Patterns)
    if (::fnmatch(AnyCasePattern(pattern).c_str(), name, 0) == 0) return true;
  return false;
}

TEST(AnyCasePattern, PictureFiltersMatchExtensionsInAnyCase) {
  EXPECT_EQ(AnyCasePattern("*.png"), "*.[pP][nN][gG]");
  // A letter's own case comes first in its bracket: J gives [Jj], while p above gives [pP].
  EXPECT_EQ(AnyCasePattern("*.JPG"), "*.[Jj][Pp][Gg]");
  struct Case {
    const char* Name;
    bool Matches;
  } cases[] = {
      {"IMG_0001.JPG", true}, {"FOTO.PNG", true},   {"фото.Jpeg", true}, {"scan.bmp", true},
      {"été 日本.png", true}, {"notes.txt", false}, {"png", false},      {"a.png.txt", false},
  };
  for (const Case& c : cases) EXPECT_EQ(PictureFilterMatches(c.Name), c.Matches) << c.Name;
}

}  // namespace
