/*
 * Builds a skin's options.ini in memory as UTF-8 text, then converts it and writes it in one go,
 * throwing if the write fails.
 */
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/Text.h"
#include "tools/skingen/Pictures.h"

namespace {

std::string Rgb(const TRgba& c) {
  // Rounds to the nearest step: 0.5 gives 127.5, written as 128.
  auto byte = [](double v) { return std::to_string(std::lround(v * 255)); };
  return byte(c.R) + " " + byte(c.G) + " " + byte(c.B);
}

}  // namespace

// Windows-1251 with CR LF line ends, as the program reads INI files.
void WriteSkinOptions(const TSkinParams& skin, const TSetParams& set,
                      const std::filesystem::path& dir) {
  std::ostringstream ini;
  auto line = [&ini](const std::string& s) { ini << s << "\r\n"; };
  line("[MAIN_OPTIONS]");
  if (skin.Picture) line("Background=back.png");
  line("DefaultBackColor=" + Rgb(skin.BackColor));
  line("TextPacking=" + std::to_string(set.TextPacking));
  line("HelpLineBackColor=" + skin.HelpLineBackColor);
  line("HelpTextColor=" + skin.HelpTextColor);
  line("HelpFontName=" + skin.FontName);
  line("HelpFontSize=" + std::to_string(set.HelpFontSize));
  line("");
  line("[STATISTICS]");
  for (const auto& [key, value] : skin.Statistics) line(key + "=" + value);
  line("TextFontName=" + skin.FontName);
  line("TextFontSize=" + std::to_string(set.TextFontSize));
  // With no entries the section header is left out as well.
  if (!skin.Fingers.empty()) {
    line("");
    line("[FINGERS]");
    for (const auto& [key, value] : skin.Fingers) line(key + "=" + value);
  }

  std::filesystem::create_directories(dir);
  // Binary mode keeps the CR LF pairs exactly as built above.
  std::ofstream out(dir / "options.ini", std::ios::binary | std::ios::trunc);
  out << BytesOf(Utf8ToCp1251(ini.str()));
  // Flushing first brings out errors of buffered writes, which the destructor would swallow; a
  // file that could not be opened is caught here too.
  if (!out.flush()) throw std::runtime_error("cannot write " + (dir / "options.ini").string());
}
