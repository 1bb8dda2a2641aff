/*
 * Reads a size set's options.ini into colours, fonts and packing, putting a default in place of
 * what is missing or unusable. ReadSkinOptions reads the file and hands the parsed text to
 * ReadSkinOptionsIni, which fetches each key through TReader; ParseColor turns colour texts into
 * numbers. Problems are added to the caller's error list, if there is one, and do not stop the
 * reading. With basicOnly the background's picture name and colour are all that is read, and the
 * other outputs stay untouched.
 */
#include "skin/SkinOptions.h"

#include <algorithm>
#include <array>

#include "base/FileRead.h"
#include "base/Text.h"
#include "userdata/Ini.h"

namespace {

// A 32-bit value of the integer text; hexadecimal up to eight digits keeps its bits.
std::optional<int32_t> ToInt32(std::string_view text) {
  std::optional<int64_t> v = ParseWinInteger(text);
  // Values above INT32_MAX are let through up to UINT32_MAX and wrap to negative ones: 4294967295
  // becomes -1, while 4294967296 is refused.
  if (!v || *v < INT32_MIN || *v > int64_t{UINT32_MAX}) return std::nullopt;
  return static_cast<int32_t>(static_cast<uint32_t>(*v));
}

// Fetches one key at a time, with its default and a report of a bad value. It keeps references to
// the ini file and to where, so both must outlive it.
class TReader {
 public:
  TReader(const TIniFile& ini, std::vector<std::string>* errors, const std::string& where)
      : Ini(ini), Errors(errors), Where(where) {}

  std::string String(const char* section, const char* key, const char* def) const {
    return Ini.ReadString(section, key).value_or(def);
  }

  TColor Colour(const char* section, const char* key, const char* def, bool withAlpha) const {
    std::string bad;
    TColor c = ParseColor(String(section, key, def), withAlpha, &bad);
    // One bad number discards the whole colour: "200, red, 0, 0" is reported with 'red' and the
    // default is taken, not the three good fields. Missing numbers are not reported and read as 0.
    if (bad.empty()) return c;
    Report(section, key, bad, "не целое число");
    return ParseColor(def, withAlpha);
  }

  // The three integer keys read an empty value as their default.
  int32_t Integer(const char* section, const char* key, int32_t def) const {
    // The default passed here is empty, so a missing key and an empty value end alike in def,
    // without a report.
    std::string text = String(section, key, "");
    if (text.empty()) return def;
    if (std::optional<int32_t> v = ToInt32(text)) return *v;
    Report(section, key, text, "не целое число");
    return def;
  }

  // A font size in points: a size no text can be read or laid out in takes the default.
  int32_t FontSize(const char* section, const char* key, int32_t def) const {
    const int32_t size = Integer(section, key, def);
    // def must lie within the limits itself, or a missing key would be reported as a bad size.
    // Text that is no number has been reported by Integer and arrives here as def, so it is not
    // reported twice.
    if (size >= MinSkinFontSize && size <= MaxSkinFontSize) return size;
    Report(section, key, String(section, key, ""),
           "не подходящий размер шрифта: от " + std::to_string(MinSkinFontSize) + " до " +
               std::to_string(MaxSkinFontSize));
    return def;
  }

 private:
  void Report(const char* section, const char* key, const std::string& text,
              const std::string& what) const {
    if (!Errors) return;
    // The value is taken as code page 1251 text and converted, since the words around it are
    // UTF-8.
    const std::string value = Cp1251ToUtf8(As1251(text));
    Errors->push_back("'" + value + "' — " + what + " (" + Where + ", [" + section + "] " + key +
                      "); взято значение по умолчанию.");
  }

  const TIniFile& Ini;
  std::vector<std::string>* Errors;
  const std::string& Where;
};

}  // namespace

TColor ParseColor(std::string_view text, bool withAlpha, std::string* badNumber) {
  std::array<std::string, 4> fields;  // alpha, red, green, blue
  // Without alpha the first number is red, so field 0 stays empty and is set to 255 below.
  int current = withAlpha ? 0 : 1;
  for (char c : text) {
    // Stops after the fourth number, which also keeps the index within the array; text after it is
    // ignored.
    if (current > 3) break;
    if (c == ' ' || c == '\t' || c == ',') {
      // The field moves on only when it holds something, so ", " counts as one separator and
      // leading blanks are skipped. "1,,2" therefore gives two numbers, not three.
      if (!fields[current].empty()) ++current;
    } else {
      fields[current] += c;
    }
  }
  uint32_t result = 0;
  for (int i = 0; i < 4; ++i) {
    uint32_t byte = 0;
    if (!fields[i].empty()) {
      if (std::optional<int64_t> v = ParseWinInteger(fields[i])) {
        // The low eight bits are kept rather than the value clamped: 300 gives 44 and -1 gives
        // 255.
        byte = static_cast<uint32_t>(static_cast<uint64_t>(*v) & 0xFF);
      } else if (badNumber && badNumber->empty()) {
        *badNumber = fields[i];
      }
    }
    if (i == 0 && !withAlpha) byte = 255;
    // The fields are shifted in from alpha to blue: "110, 235, 64, 64" with alpha gives
    // 0x6EEB4040.
    result = (result << 8) | byte;
  }
  return result;
}

// The order is that of FingerColors and DefaultFingerColorTexts: index i means the same finger in
// all three, so they must change together.
const std::array<const char*, 8>& FingerColorKeys() {
  static const std::array<const char*, 8> keys = {
      "LeftLittleColor", "LeftRingColor",    "LeftMiddleColor", "LeftIndexColor",
      "RightIndexColor", "RightMiddleColor", "RightRingColor",  "RightLittleColor"};
  return keys;
}

const std::array<const char*, 8>& DefaultFingerColorTexts() {
  // Warm hues for the left hand, cool ones for the right, the index fingers nearest the
  // middle of the scale, so that neighbouring zones never share a colour.
  static const std::array<const char*, 8> colours = {
      "110, 235, 64, 64",  "110, 245, 150, 30", "110, 230, 210, 30", "110, 70, 190, 70",
      "110, 40, 190, 200", "110, 60, 120, 245", "110, 150, 80, 230", "110, 225, 70, 180"};
  return colours;
}

// Parses the texts that ReadSkinOptionsIni falls back on, so both ways give the same colours.
std::array<TColor, 8> DefaultFingerColors() {
  std::array<TColor, 8> c{};
  for (size_t i = 0; i < c.size(); ++i) c[i] = ParseColor(DefaultFingerColorTexts()[i], true);
  return c;
}

TSkinBasics ReadSkinOptionsIni(const TIniFile& ini, bool basicOnly, TSkinOptions* full,
                               int32_t* textPacking, std::vector<std::string>* errors,
                               const std::string& where) {
  TReader r(ini, errors, where);
  const char* main = "MAIN_OPTIONS";
  const char* stats = "STATISTICS";
  TSkinBasics basics;
  basics.PictureName = r.String(main, "Background", "back.png");
  basics.Colour = r.Colour(main, "DefaultBackColor", "0 0 0", false);
  // Leaves before full and textPacking are used, so both may be null.
  if (basicOnly) return basics;

  const int32_t packing =
      std::clamp(r.Integer(main, "TextPacking", 0), -MaxTextPacking, MaxTextPacking);
  // Filled locally and copied out at the end, so the caller's options change in one step.
  TSkinOptions o;
  o.HelpLineBackColor = r.Colour(main, "HelpLineBackColor", "128 0 0 0", true);
  o.HelpTextColor = r.Colour(main, "HelpTextColor", "255 255 255 255", true);
  o.HelpFontName = As1251(r.String(main, "HelpFontName", "Verdana"));
  o.HelpFontSize = r.FontSize(main, "HelpFontSize", 14);
  o.StatGraphicBackColor = r.Colour(stats, "StatGraphicBackColor", "128, 0, 0, 0", true);
  o.SpeedColor = r.Colour(stats, "SpeedColor", "200, 51, 102, 153", true);
  o.TextSpeedColor = r.Colour(stats, "TextSpeedColor", "200, 255, 255, 51", true);
  o.SpeedPointsColor = r.Colour(stats, "SpeedPointsColor", "200, 255, 255, 51", true);
  o.AverageSpeedLineColor = r.Colour(stats, "AverageSpeedLineColor", "255, 51, 153, 102", true);
  o.ErrorsColor = r.Colour(stats, "ErrorsColor", "175, 255, 17, 17", true);
  o.HorizLineColor = r.Colour(stats, "HorizLineColor", "64, 255, 255, 255", true);
  o.VertLineColor = r.Colour(stats, "VertLineColor", "64, 255, 255, 255", true);
  o.HorizTextColor = r.Colour(stats, "HorizTextColor", "255, 255, 255, 255", true);
  o.VertTextColor = r.Colour(stats, "VertTextColor", "255, 255, 255, 255", true);
  o.TextFontName = As1251(r.String(stats, "TextFontName", "Verdana"));
  o.TextFontSize = r.FontSize(stats, "TextFontSize", 10);
  for (size_t i = 0; i < o.FingerColors.size(); ++i)
    o.FingerColors[i] =
        r.Colour("FINGERS", FingerColorKeys()[i], DefaultFingerColorTexts()[i], true);
  if (full) *full = o;
  if (textPacking) *textPacking = packing;
  return basics;
}

TSkinBasics ReadSkinOptions(const std::string& folderUtf8, bool basicOnly, TSkinOptions* full,
                            int32_t* textPacking, std::vector<std::string>* errors) {
  // folderUtf8 must end with a slash, as the name is simply appended.
  std::string path = folderUtf8 + "options.ini";
  // Like the user files: only a regular file of reasonable size is read, and a FIFO or a
  // device in its place neither blocks nor fills the memory.
  TReadResult r = ReadFileBytes(path, MaxSkinOptionsBytes);
  if (!r.Ok()) {
    // A missing file is no error and gives the defaults silently; a file that is there but cannot
    // be read is reported.
    if (r.Status != TReadStatus::rsMissing && errors)
      errors->push_back("Не удалось прочитать файл " + path + ":\n" + Sentence(r.Error) +
                        "\nВзяты значения по умолчанию.");
    if (!basicOnly) {
      if (full) *full = TSkinOptions();
      if (textPacking) *textPacking = 0;
    }
    // The same name and colour as the defaults in ReadSkinOptionsIni; a change to one must be made
    // in the other.
    return {"back.png", 0xFF000000u};
  }
  // The parsed file is a temporary that lasts until the call returns, which is long enough for the
  // reader that refers to it.
  return ReadSkinOptionsIni(TIniFile::Parse(r.Bytes), basicOnly, full, textPacking, errors, path);
}
