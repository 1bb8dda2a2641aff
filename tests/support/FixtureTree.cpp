/*
 * Builds a disposable run folder on disk and runs the whole program over it on the headless
 * platform. The tree writers turn solid-colour pictures drawn by cairo into skin files, and UTF-8
 * texts into Windows-1251 corpora. TProgram then takes the tree's folder as a path, starts the
 * form and passes typed text on to the platform. Files belong in the tree before the program that
 * reads them starts, and the tree should outlive that program, because its destructor deletes the
 * folder.
 */
#include "tests/support/FixtureTree.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string_view>

#include "base/FileRead.h"
#include "base/Text.h"

namespace fs = std::filesystem;

namespace {

// Cairo hands over the PNG in successive pieces, so each call appends to the string behind closure
// instead of assigning it.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A PNG of one solid colour.
std::string SolidPng(int w, int h, uint32_t argb) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  double a = (argb >> 24) / 255.0;
  // Cairo wants channels from 0 to 1, not premultiplied: 0x80FF0000 becomes red 1.0 with alpha 128
  // / 255, about 0.5.
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                        (argb & 0xFF) / 255.0, a);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  std::string bytes;
  cairo_surface_write_to_png_stream(s, AppendToString, &bytes);
  cairo_surface_destroy(s);
  return bytes;
}

// Parent folders are made on the way, so callers can name a deep path in an empty tree; an
// existing file is replaced whole.
void WriteFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

}  // namespace

TFixtureTree::TFixtureTree(const std::string& folderUtf8) {
  std::string pattern = (fs::temp_directory_path() / "vesko-test-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so it needs a writable copy ending in a zero byte.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  Top_ = mkdtemp(buf.data());
  // For "Ελένη/vesko" the root lies two levels below Top_. Both are kept because the program runs
  // in Root_ while the clean-up starts at Top_.
  Root_ = folderUtf8.empty() ? Top_ : Top_ / folderUtf8;
  fs::create_directories(Root_ / "data" / "txt");
}

// Removing Top_ takes the folders between it and the root along. The error_code overload keeps a
// failed removal from throwing out of the destructor.
TFixtureTree::~TFixtureTree() {
  std::error_code ec;
  fs::remove_all(Top_, ec);
}

void TFixtureTree::WriteSkin(const std::string& nameUtf8, const TFixtureSkinLook& look) {
  // The order blue, red, green must match colours below, since one index picks both picture and
  // folder. Each picture is encoded once and written 92 times per set.
  const std::string glyph[3] = {SolidPng(look.GlyphWidth, look.GlyphHeight, kFixtureBlue),
                                SolidPng(look.GlyphWidth, look.GlyphHeight, kFixtureRed),
                                SolidPng(look.GlyphWidth, look.GlyphHeight, kFixtureGreen)};
  const std::string keyNormal = SolidPng(look.KeyWidth, look.KeyHeight, kFixtureKeyNormal);
  const std::string keyLit = SolidPng(look.KeyWidth, look.KeyHeight, kFixtureKeyLit);
  for (const char* set : {"normal", "small", "large"}) {
    if (std::string_view(set) == "large" && !look.WithLargeSet) continue;
    fs::path dir = Root_ / "шкурки" / nameUtf8 / set;
    const char* colours[3] = {"blue", "red", "green"};
    for (int c = 0; c < 3; ++c)
      for (int k = 1; k <= 92; ++k)
        WriteFile(dir / "font" / colours[c] / (std::to_string(k) + ".png"), glyph[c]);
    for (int p = 1; p <= 60; ++p)
      WriteFile(dir / "keyboard" / "normal" / (std::to_string(p) + ".png"), keyNormal);
    for (int p = 1; p <= 74; ++p)
      WriteFile(dir / "keyboard" / "light" / (std::to_string(p) + ".png"), keyLit);
    // Frame 1 has the base size. With EnterWidth 30 and EnterGrowth 2, frame 21 is 30 + 20 * 2 =
    // 70 pixels wide. Its blue channel is f * 10, at most 210, so every frame has its own shade.
    for (int f = 1; f <= 21; ++f)
      WriteFile(dir / "enter" / (std::to_string(f) + ".png"),
                SolidPng(look.EnterWidth + (f - 1) * look.EnterGrowth,
                         look.EnterHeight + (f - 1) * look.EnterGrowth, 0xFF000000u | (f * 10)));
    for (int s = 1; s <= 3; ++s)
      WriteFile(dir / "salut" / (std::to_string(s) + ".png"), SolidPng(10, 10, 0xFFFFFFFFu));
    WriteFile(dir / "blue_bottom_line.png", SolidPng(4, look.LineHeight, 0x800000FFu));
    WriteFile(dir / "red_bottom_line.png", SolidPng(4, look.LineHeight, 0x80FF0000u));
    WriteFile(dir / "green_bottom_line.png", SolidPng(4, look.LineHeight, 0x8000FF00u));
    WriteFile(dir / "stop_line.png", SolidPng(2, look.LineHeight, 0xFFFFFFFFu));
    // A zero LargeBackgroundColour leaves the large set with the same background as the others.
    const bool ownLarge = std::string_view(set) == "large" && look.LargeBackgroundColour != 0;
    if (look.WithBackground)
      WriteFile(dir / "back.png",
                SolidPng(64, 48, ownLarge ? look.LargeBackgroundColour : look.BackgroundColour));
    if (!look.OptionsIni.empty())
      WriteFile(dir / "options.ini", BytesString(Utf8ToCp1251(look.OptionsIni)));
  }
}

// The last line gets its CR LF too: "дом" and "кот" make 3 + 2 + 3 + 2 = 10 bytes.
void TFixtureTree::WriteCorpus(const std::string& file, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& l : lines) bytes += BytesString(Utf8ToCp1251(l) + "\r\n");
  WriteFile(Root_ / "data" / "txt" / file, bytes);
}

void TFixtureTree::WriteBytes(const std::string& relative, const std::string& bytes) {
  WriteFile(Root_ / relative, bytes);
}

// A missing file reads as an empty string, just like an empty one; Exists tells them apart.
std::string TFixtureTree::ReadBytes(const std::string& relative) const {
  std::ifstream in(Root_ / relative, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool TFixtureTree::Exists(const std::string& relative) const {
  return fs::exists(Root_ / relative);
}

void WriteDefaultTree(TFixtureTree& tree, const TFixtureSkinLook& look) {
  tree.WriteSkin("стандартная", look);
  tree.WriteCorpus("texts.txt", {"Мама мыла раму.", "Тише едешь - дальше будешь."});
  tree.WriteCorpus("words.txt", {"дом", "кот", "лес", "сад"});
  tree.WriteCorpus("syllables.txt", {"ма", "ро", "ка", "ол", "ан", "ту"});
}

TProgram::TProgram(TFixtureTree& tree, std::vector<std::string> args, int width, int height)
    : TProgram(PortableFolders(tree.ExeDir()), std::move(args), width, height) {}

// Members are built in declaration order, so the platform and the file operations exist before the
// form that receives them, and are destroyed after it. The read count is taken last, leaving out
// anything counted while the form was constructed.
TProgram::TProgram(TRunFolders folders, std::vector<std::string> args, int width, int height)
    : Platform(width, height),
      Form(std::make_unique<TfrmMain>(Platform, FileOps, std::move(args), std::move(folders))),
      FileReadsInPaintsBefore(FileReadsWhileForbidden()) {
  Platform.Attach(*Form);
}

// Only the growth of the counter matters, so counts left by earlier programs do not fail this one.
TProgram::~TProgram() {
  EXPECT_EQ(FileReadsWhileForbidden(), FileReadsInPaintsBefore) << "a paint read a file";
}

void TProgram::Start() {
  Form->FormCreate();
  Platform.Show();
  // The start-up shows its splash through ProcessMessages; tests count the calls after it.
  Platform.ProcessMessagesCalls = 0;
}

void TProgram::Type(const std::string& textUtf8) { Platform.TypeText(Utf8ToCp1251(textUtf8)); }

int DiffersFromFullRepaint(TProgram& program) {
  THeadlessPlatform& platform = program.Platform;
  TfrmMain& f = *program.Form;
  // The copy must come before the repaint, which draws over the same window. A result of 0 means
  // the partial paints had left exactly what a full one draws.
  TBitmap before = TBitmap::Create(f.ClientWidth(), f.ClientHeight(), false);
  {
    TCanvas c(before);
    c.DrawImage(platform.Window(), 0, 0);
  }
  platform.Invalidate(f.Layout().ClientRegion);
  platform.PaintPending();
  int differing = 0;
  for (int y = 0; y < f.ClientHeight(); ++y)
    for (int x = 0; x < f.ClientWidth(); ++x)
      if (before.GetPixel(x, y) != platform.Pixel(x, y)) ++differing;
  return differing;
}
