#pragma once
// A throw-away run tree for whole-program tests: a tiny but complete standard skin, small
// corpora, an empty data folder, and the headless window running TfrmMain over it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/frmMain.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/FileOpsSwitch.h"

struct TFixtureSkinLook {
  int GlyphWidth = 8, GlyphHeight = 12;
  int KeyWidth = 20, KeyHeight = 20;
  int EnterWidth = 30, EnterHeight = 20;
  int EnterGrowth = 0;  // Enter frame f is (f - 1) * EnterGrowth pixels wider and taller
  int LineHeight = 16;
  bool WithBackground = false;  // back.png in the size sets
  bool WithLargeSet = false;    // a large/ set beside normal/ and small/
  uint32_t BackgroundColour = 0xFF204060u;
  uint32_t LargeBackgroundColour = 0;  // the large set's back.png when not 0, to tell it apart
  std::string OptionsIni;              // UTF-8 text of options.ini; empty = no file
};

// Glyph colours of the fixture skin, one per set; every glyph picture is a solid block.
constexpr uint32_t kFixtureBlue = 0xFF0000FFu;
constexpr uint32_t kFixtureRed = 0xFFFF0000u;
constexpr uint32_t kFixtureGreen = 0xFF00FF00u;
constexpr uint32_t kFixtureKeyNormal = 0xFF808080u;
constexpr uint32_t kFixtureKeyLit = 0xFFFFFF00u;

class TFixtureTree {
 public:
  // The tree lies in a fresh temporary folder, or in the folder of that name inside it
  // ("Ελένη/vesko").
  explicit TFixtureTree(const std::string& folderUtf8 = "");
  ~TFixtureTree();
  const std::filesystem::path& Root() const { return Root_; }
  std::string ExeDir() const { return Root_.string() + "/"; }

  // Writes a complete skin (both size sets) under шкурки/<nameUtf8>.
  void WriteSkin(const std::string& nameUtf8, const TFixtureSkinLook& look = {});
  // Writes data/txt/<file> from UTF-8 lines, stored as Windows-1251 with CR LF.
  void WriteCorpus(const std::string& file, const std::vector<std::string>& linesUtf8);
  // Writes the file from raw bytes (created folders included).
  void WriteBytes(const std::string& relative, const std::string& bytes);
  void WriteBytes(const std::string& relative, const char* bytes) {
    WriteBytes(relative, std::string(bytes));
  }
  // Writes a Windows-1251 text as its bytes.
  void WriteBytes(const std::string& relative, T1251View text) {
    WriteBytes(relative, BytesString(text));
  }
  std::string ReadBytes(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

 private:
  std::filesystem::path Top_;
  std::filesystem::path Root_;
};

// The whole program on the headless platform over a fixture tree.
struct TProgram {
  explicit TProgram(TFixtureTree& tree, std::vector<std::string> args = {}, int width = 1280,
                    int height = 800);
  // The program over the folders of another layout.
  explicit TProgram(TRunFolders folders, std::vector<std::string> args = {}, int width = 1280,
                    int height = 800);
  ~TProgram();
  // FormCreate and the first paint.
  void Start();
  void Key(TVirtualKey vk, TShiftState shift = {}) { Platform.PressKey(vk, shift); }
  void Type(const std::string& textUtf8);

  THeadlessPlatform Platform;
  TDiskFileOps Disk;
  // The program's file operations: the disk's, unless a test puts a fault in between.
  TFileOpsSwitch FileOps{Disk};
  std::unique_ptr<TfrmMain> Form;
  // Files read by this program's paints are a fault of every test that runs one.
  int FileReadsInPaintsBefore = 0;
};

// How many pixels of the window a full repaint of the current screen changes: what the paints
// in parts left behind, against the same state drawn whole.
int DiffersFromFullRepaint(TProgram& program);

// A tree with the standard skin and small corpora, ready to start.
void WriteDefaultTree(TFixtureTree& tree, const TFixtureSkinLook& look = {});
