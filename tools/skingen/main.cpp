// Draws the shipped skins and the start-up logo into a run tree:
//   vesko_skingen <run tree dir>
#include <exception>
#include <filesystem>
#include <iostream>

#include "tools/skingen/Pictures.h"
#include "tools/skingen/SkinParams.h"

// Renders every shipped skin in its three sizes, each into a folder named by skin and set, then
// draws the one logo they share. The first exception ends the run, and main removes nothing that
// was drawn before it. The exit code is 2 for a wrong argument count, 1 for a failure.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vesko_skingen <run tree dir>\n";
    return 2;
  }
  try {
    const std::filesystem::path tree = argv[1];
    for (const TSkinParams& skin : ShippedSkins()) {
      for (const TSetParams* set : {&skin.Normal, &skin.Small, &skin.Large}) {
        const std::filesystem::path dir = tree / "шкурки" / skin.Name / set->Folder;
        DrawGlyphSets(skin, *set, dir);
        DrawKeyboard(skin, *set, dir);
        DrawEnterFrames(skin, *set, dir);
        DrawSalut(*set, dir);
        DrawLines(skin, *set, dir);
        DrawBackground(skin, *set, dir);
        WriteSkinOptions(skin, *set, dir);
      }
    }
    DrawLogo(tree / "data" / "logo.png");
  } catch (const std::exception& e) {
    std::cerr << "vesko_skingen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
