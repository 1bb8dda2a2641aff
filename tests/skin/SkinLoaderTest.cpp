/*
 * Builds small skins on disk, loads them through the main form on a headless platform, and
 * compares the sizes, options, messages and composed pixels with what the fixture wrote. The
 * suite's tests share one tree, so those that rewrite files or need an empty program folder make a
 * tree of their own. A typical test loads a skin, calls ComputeLayout for the screen it examines,
 * then composes the typing pictures and reads single pixels. The last test bypasses the form and
 * calls the loading functions directly, to compare a resized skin with a freshly loaded one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/frmMain.h"
#include "base/Text.h"
#include "platform/headless/HeadlessPlatform.h"
#include "skin/SkinLoader.h"
#include "skin/TypingPictures.h"
#include "tests/skin/SkinFixture.h"
#include "tests/support/Bytes1251.h"

namespace {

using namespace skinfixture;

// The skin the loader falls back to when the requested one cannot be used. SkinName compares with
// this text directly, but LastSkinName has to be compared through RuBytes.
const char* const kStandard = "стандартная";

// What the typing screen composes from a skin at the start of an exercise.
TTypingPictures Composed(const TSkin& skin, bool zones = false) {
  TTypingPictures pictures(skin);
  // A newly made TTypingPictures holds no pictures, so a test that reads bands or keyboards
  // straight after construction would find nothing composed.
  pictures.Prepare(zones);
  return pictures;
}

// The tree is built once for the suite and then only read. A test that altered a file here would
// change the outcome of others, depending on the order in which they run.
class SkinLoaderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Tree = new TTree("skinloader");
    Tree->AddSkin(kStandard);
    Tree->AddSkin("голая", false);
    // AddSkin has already copied small to normal, so this file exists in the small set only. The
    // colour is therefore seen by tests whose client area selects small, such as 800 x 600.
    std::ofstream(Tree->SetFolder("голая", "small") + "options.ini")
        << "[MAIN_OPTIONS]\r\nDefaultBackColor=10 20 30\r\n";
    Tree->AddSkin("дырявая");
    // One lit key goes from the normal set while small stays complete, so the same skin is usable
    // at 1024 x 768 and rejected at 1280 x 1024.
    fs::remove(Tree->SetFolder("дырявая", "normal") + "keyboard/light/74.png");
    for (const char* skin : {"крупная", "недоделанная"}) {
      Tree->AddSkin(skin);
      // The large set has the very same pictures as the normal one. Any doubling a test sees thus
      // comes from the scale given to the folder and not from bigger files.
      fs::copy(Tree->SetFolder(skin, "normal"), Tree->SetFolder(skin, "large"),
               fs::copy_options::recursive);
    }
    // A single missing frame makes the large set incomplete, which must send the loader back to
    // the intact normal set.
    fs::remove(Tree->SetFolder("недоделанная", "large") + "enter/21.png");
    Tree->AddSkin("кривая");
    // One good value beside one that is not a plain number: the test checks that the bad entry
    // does not stop the good one from taking effect.
    std::ofstream(Tree->SetFolder("кривая", "small") + "options.ini")
        << "[MAIN_OPTIONS]\r\nTextPacking=1\r\nHelpFontSize=12pt\r\n";
  }
  // The tree's destructor removes the whole folder from disk.
  static void TearDownTestSuite() { delete Tree; }

  // Member order matters: Form is constructed from Platform and Disk, so they must be declared
  // before it, to be built first and destroyed last. The tree must exist already, because its path
  // is read in the constructor.
  struct TApp {
    THeadlessPlatform Platform;
    TDiskFileOps Disk;
    TfrmMain Form;
    TApp(int w, int h)
        : Platform(w, h), Form(Platform, Disk, {}, PortableFolders(Tree->ExeDir())) {}
  };

  static TTree* Tree;
};
TTree* SkinLoaderTest::Tree = nullptr;

// The large set only from 2560 x 1440 on, and only when it is complete; a skin without one
// goes on with its normal set.
TEST_F(SkinLoaderTest, SizeSetFollowsTheClientArea) {
  // The cases stand on both sides of each limit. A width of 1024 or a height of 768 is enough to
  // keep the small set, whatever the other dimension, while 1025 x 769 moves on to normal. The
  // skin "другая" is not in the tree at all: a path is still worked out for it, and it ends in
  // normal even at 3840 x 2160.
  struct {
    const char* Skin;
    int W, H;
    const char* Set;
  } cases[] = {{"другая", 1024, 768, "/small/"},        {"другая", 1920, 768, "/small/"},
               {"другая", 1024, 1080, "/small/"},       {"другая", 1025, 769, "/normal/"},
               {"другая", 3840, 2160, "/normal/"},      {kStandard, 3840, 2160, "/normal/"},
               {"крупная", 1024, 768, "/small/"},       {"крупная", 1920, 1080, "/normal/"},
               {"крупная", 2559, 1440, "/normal/"},     {"крупная", 2560, 1439, "/normal/"},
               {"крупная", 2560, 1440, "/large/"},      {"крупная", 3840, 2160, "/large/"},
               {"недоделанная", 3840, 2160, "/normal/"}};
  for (auto c : cases) {
    TApp app(c.W, c.H);
    const std::string folder = app.Form.HostForTest().SkinFolderPath(c.Skin);
    EXPECT_EQ(folder, Tree->ExeDir() + "шкурки/" + c.Skin + c.Set)
        << c.Skin << " " << c.W << "x" << c.H;
    // The string_view makes this a comparison of text; two const char pointers would be compared
    // by address.
    EXPECT_EQ(SkinSetScale(folder), std::string_view(c.Set) == "/large/" ? 2 : 1);
  }
}

// The large set's fonts and the stop line the loader composes are twice the normal set's.
TEST_F(SkinLoaderTest, LargeSetDoublesTheFontsAndTheStopLine) {
  for (const char* skin : {"крупная", "недоделанная"}) {
    TApp app(3840, 2160);
    TfrmMain& f = app.Form;
    ASSERT_TRUE(f.HostForTest().LoadSkin(skin));
    // Both skins are loaded at 3840 x 2160, so the unfinished one acts as the control: same
    // screen, but normal set and scale 1.
    const int scale = std::string_view(skin) == "крупная" ? 2 : 1;
    SCOPED_TRACE(skin);
    EXPECT_EQ(f.Skin().PictureScale, scale);
    // Neither skin has an options.ini, so 14 and 10 are the default font sizes before scaling.
    EXPECT_EQ(f.Skin().SkinOptions.HelpFontSize, 14 * scale);
    EXPECT_EQ(f.Skin().SkinOptions.TextFontSize, 10 * scale);
    const TTypingPictures pictures = Composed(f.Skin());
    const TBitmap& stop = pictures.StopLine();
    EXPECT_EQ(stop.Width(), 300 * scale);
    EXPECT_EQ(stop.Height(), 99 * scale);
    // Opaque up to the fade, which is the normal one with each column repeated.
    const int y = 50;
    EXPECT_EQ(stop.GetPixel(99 * scale - 1, y) >> 24, 0xFFu);
    EXPECT_EQ(stop.GetPixel(99 * scale, y) >> 24, 255u);
    // At scale 2 normal column 200 becomes columns 400 and 401, and both must have its alpha of
    // 126. At scale 1 the two checks read the same pixel.
    EXPECT_EQ(stop.GetPixel(200 * scale, y) >> 24, 126u);
    EXPECT_EQ(stop.GetPixel(200 * scale + scale - 1, y) >> 24, 126u);
  }
}

// The damaged set differs from a complete one by a single lit key picture, so one absent file is
// enough to fail. A folder that does not exist fails as well.
TEST_F(SkinLoaderTest, ValidateSkinNeedsEveryRequiredFile) {
  EXPECT_TRUE(ValidateSkin(Tree->SetFolder(kStandard, "small")));
  EXPECT_FALSE(ValidateSkin(Tree->SetFolder("дырявая", "normal")));
  EXPECT_TRUE(ValidateSkin(Tree->SetFolder("дырявая", "small")));
  EXPECT_FALSE(ValidateSkin(Tree->ExeDir() + "nowhere/"));
}

TEST_F(SkinLoaderTest, ComposesEveryBitmapOverTheBackgroundPicture) {
  TApp app(800, 600);
  TfrmMain& f = app.Form;
  ASSERT_TRUE(f.HostForTest().LoadSkin(kStandard));
  const TSkin& s = f.Skin();
  const TPackedPicture& back = s.BackgroundImage;
  // The file is only 64 x 48, so the loaded background has been brought to the size of the client
  // area.
  ASSERT_EQ(back.Width(), 800);
  ASSERT_EQ(back.Height(), 600);
  EXPECT_TRUE(f.Options().Background);
  EXPECT_EQ(f.Options().BackImage, Tree->SetFolder(kStandard, "small") + "back.png");
  EXPECT_EQ(f.Users().LastSkinName, RuBytes(kStandard));
  EXPECT_EQ(f.Options().SkinName, kStandard);

  EXPECT_EQ(s.BlueGlyphHeight(), BlueH);
  EXPECT_EQ(s.RedGlyphHeight(), RedH);
  EXPECT_EQ(s.GreenGlyphHeight(), GreenH);
  // Numbering starts at 1: 276 is the last of 3 colours of 92 glyphs, and 21 is the last enter
  // frame.
  EXPECT_EQ(s.Glyphs[276].Width, GlyphW);
  EXPECT_EQ(s.EnterFrames[21].Width, 8);

  // Width of the first row; heights of the first key of each row, the Tab key being taller.
  EXPECT_EQ(s.KeyboardWidth, 14 * KeyW);
  // The sum is 4 * 5 + 8 = 28, yet the last row starts at 20 and is 5 high. The lowest three pixel
  // lines therefore hold no key and show plain background, which other tests sample.
  EXPECT_EQ(s.KeyboardHeight, 4 * KeyH + TallKeyH);
  // The next row starts below the last key of the row, which is of normal height.
  EXPECT_EQ(s.KeyRects[29].Y, 2 * KeyH);
  EXPECT_EQ(s.KeyRects[41].X, 12 * KeyW);
  EXPECT_EQ(s.KeyRects[60].Y, 4 * KeyH);
  // The skin is composed for the place the typing screen gives the keyboard.
  f.HostForTest().ComputeLayout(vsTyping);
  const TRect& kb = f.Layout().KeyboardRegion;
  EXPECT_EQ(kb.Width(), s.KeyboardWidth);
  EXPECT_EQ(kb.Left, (800 - 70) / 2);
  int b = f.Layout().TypedLineRegion.Bottom, t = f.Layout().HelpLineRegion.Top;
  // The keyboard is centred in the gap between the typed line and the help line.
  EXPECT_EQ(kb.Top, b + (t - b - s.KeyboardHeight) / 2);

  const TTypingPictures pictures = Composed(s);
  const TKeyboardPictures& keyboards = pictures.Keyboards();
  // Every key has a transparent top-left pixel: the background of its screen place shows.
  for (int p : {1, 14, 15, 30, 41, 53, 60}) {
    const TKeyRect& k = s.KeyRects[p];
    uint32_t under = back.GetPixel(kb.Left + k.X, kb.Top + k.Y);
    EXPECT_EQ(keyboards.Resting(false).GetPixel(k.X, k.Y), under) << p;
    EXPECT_EQ(keyboards.Lit().GetPixel(k.X, k.Y), under) << p;
    // The fixture adds the key's number to its colour, so a picture drawn at another key's place
    // would be noticed. The offset of one pixel steps past the transparent corner.
    EXPECT_EQ(keyboards.Resting(false).GetPixel(k.X + 1, k.Y + 1), 0xFF101010u + p) << p;
    EXPECT_EQ(keyboards.Lit().GetPixel(k.X + 1, k.Y + 1), 0xFFF0F000u + p) << p;
  }
  // The shifted "/" sits over the background of the backslash key, "," over the full stop's.
  const std::pair<int, int> carried[] = {{61, 2}, {72, 13}, {73, 28}, {74, 52}};
  for (auto [p, key] : carried) {
    const TKeyRect& k = s.KeyRects[key];
    EXPECT_EQ(s.KeyRects[p].X, (p - 61) * KeyW);
    EXPECT_EQ(keyboards.ShiftedStrip().GetPixel(s.KeyRects[p].X, 0),
              back.GetPixel(kb.Left + k.X, kb.Top + k.Y))
        << p;
    EXPECT_EQ(keyboards.ShiftedStrip().GetPixel(s.KeyRects[p].X + 1, 1), 0xFFF0F000u + p) << p;
  }
  EXPECT_EQ(keyboards.ShiftedStrip().Width(), 14 * KeyW);

  // Line pictures stay as decoded; the bands repeat them across the client width, are 24-bit
  // and carry the background.
  EXPECT_EQ(s.BlueLineImage.Width(), 3);
  EXPECT_EQ(s.BlueLineImage.Height(), 10);
  const TRect& text = f.Layout().TextLineRegion;
  const TRect& typed = f.Layout().TypedLineRegion;
  EXPECT_EQ(text.Height(), 10);
  EXPECT_EQ(typed.Height(), 8);
  ASSERT_EQ(pictures.BlueBand().Width(), 800);
  EXPECT_FALSE(pictures.BlueBand().HasAlpha());
  EXPECT_FALSE(pictures.GreenBand().HasAlpha());
  // The line pictures are 3 pixels wide with a transparent corner, so the background shows through
  // at multiples of 3: 399 is 133 * 3 and 798 is 266 * 3.
  for (int x : {0, 3, 399, 798}) {
    EXPECT_EQ(pictures.BlueBand().GetPixel(x, 0), back.GetPixel(x, text.Top)) << x;
    EXPECT_EQ(pictures.RedBand().GetPixel(x, 0), back.GetPixel(x, typed.Top)) << x;
    EXPECT_EQ(pictures.GreenBand().GetPixel(x, 0), back.GetPixel(x, typed.Top)) << x;
  }
  // Away from the corner the half-transparent blue is blended in, so the pixel must differ from
  // the bare background.
  EXPECT_NE(pictures.BlueBand().GetPixel(1, 1), back.GetPixel(1, text.Top + 1));
}

// The keyboards are composed from the key files when they are first drawn: the load only
// measures them. Each is composed alone, and a key file that changed in between leaves its
// place to the background rather than move the keys about it.
TEST_F(SkinLoaderTest, KeyboardsAreComposedWhenDrawnFromTheKeyFiles) {
  // This test rewrites key files, so it cannot use the shared tree. Only the small set is written,
  // which is the one an 800 x 600 client area selects.
  TTree tree("keyfiles");
  const std::string set = tree.SetFolder(kStandard, "small");
  WriteSizeSet(set);
  THeadlessPlatform platform(800, 600);
  TDiskFileOps disk;
  TfrmMain f(platform, disk, {}, tree.ExeDir());
  ASSERT_TRUE(f.HostForTest().LoadSkin(kStandard));
  f.HostForTest().ComputeLayout(vsTyping);
  const TSkin& s = f.Skin();
  TKeyboardPictures k;
  k.Reset(s.KeyboardLayout);
  // Reset passes on the measured layout but composes nothing, and a fresh TTypingPictures holds
  // nothing either.
  EXPECT_FALSE(k.RestingHeld(false) || k.RestingHeld(true) || k.LitHeld());
  EXPECT_FALSE(TTypingPictures(s).Held());

  // Key 20 grows, key 21 goes, key 22 turns into another picture of its own size.
  WritePng(set + "keyboard/normal/20.png", 2 * KeyW, KeyH, 0xFF00FF00u);
  fs::remove(set + "keyboard/normal/21.png");
  WritePng(set + "keyboard/normal/22.png", KeyW, KeyH, 0xFF0000FFu);
  const TRect& kb = f.Layout().KeyboardRegion;
  const auto under = [&](int p) {
    return s.BackgroundImage.GetPixel(kb.Left + s.KeyRects[p].X + 1, kb.Top + s.KeyRects[p].Y + 1);
  };
  const auto inside = [&](const TBitmap& b, int p) {
    return b.GetPixel(s.KeyRects[p].X + 1, s.KeyRects[p].Y + 1);
  };
  k.ComposeResting(false);
  // A copy is kept because composing the zones below drops the plain keyboard, and its pixels are
  // still needed for comparison.
  const TBitmap normal = k.Resting(false);
  EXPECT_TRUE(k.RestingHeld(false));
  EXPECT_FALSE(k.RestingHeld(true));
  EXPECT_EQ(inside(normal, 19), 0xFF101010u + 19);
  EXPECT_EQ(inside(normal, 20), under(20));
  EXPECT_EQ(inside(normal, 21), under(21));
  EXPECT_EQ(inside(normal, 22), 0xFF0000FFu);
  EXPECT_EQ(inside(normal, 23), 0xFF101010u + 23);

  // The zones take the plain keyboard's place, the same keys tinted.
  k.ComposeResting(true);
  const TBitmap zones = k.Resting(true);
  EXPECT_TRUE(k.RestingHeld(true));
  EXPECT_FALSE(k.RestingHeld(false));
  EXPECT_NE(inside(zones, 19), inside(normal, 19));
  EXPECT_EQ(inside(zones, 21), under(21));
  // The bottom line lies under the last row of keys, so tinting the zones must leave it unchanged.
  EXPECT_EQ(zones.GetPixel(0, s.KeyboardHeight - 1), normal.GetPixel(0, s.KeyboardHeight - 1));
  EXPECT_FALSE(k.LitHeld());
  k.HoldForTyping(true);
  // Only the resting picture of key 21 was deleted. The lit one is still on disk, so the lit
  // keyboard shows that key.
  EXPECT_EQ(inside(k.Lit(), 21), 0xFFF0F000u + 21);
  EXPECT_TRUE(k.LitHeld());
  // Releasing gives up the lit keyboard but keeps the resting one with its zones.
  k.ReleaseTyping();
  EXPECT_FALSE(k.LitHeld());
  EXPECT_TRUE(k.RestingHeld(true));
}

// The stop line is 300 wide: background that fades from column 99 on, then the 10-pixel stop
// picture from column 290. Column x of it is compared with column x of the background, starting at
// the top of the text line.
TEST_F(SkinLoaderTest, StopLineFadesTheBackgroundOut) {
  TApp app(800, 600);
  ASSERT_TRUE(app.Form.HostForTest().LoadSkin(kStandard));
  app.Form.HostForTest().ComputeLayout(vsTyping);
  const TTypingPictures pictures = Composed(app.Form.Skin());
  const TBitmap& stop = pictures.StopLine();
  const TPackedPicture& back = app.Form.Skin().BackgroundImage;
  int top = app.Form.Layout().TextLineRegion.Top;
  ASSERT_EQ(stop.Width(), 300);
  ASSERT_EQ(stop.Height(), 99);
  // The alphas fit 255 minus (x - 99) * 255 / 200, with the product rounded. For x = 119 it is
  // 25.5, taken as 26, which leaves 229; for x = 289 it is 242.25, taken as 242, which leaves 13.
  struct {
    int X, Alpha;
  } ramp[] = {{0, 255},  {98, 255}, {99, 255}, {119, 229}, {159, 178}, {199, 127},
              {239, 76}, {279, 25}, {289, 13}, {290, 11}};  // 290: under the picture's hole
  for (auto r : ramp) {
    for (int y : {0, 50, 98}) {
      // At column 290 the opaque stop picture covers the fade except in its transparent top-left
      // pixel, so only y = 0 can be checked there.
      if (r.X == 290 && y != 0) continue;
      uint32_t px = stop.GetPixel(r.X, y);
      EXPECT_EQ(static_cast<int>(px >> 24), r.Alpha) << r.X;
      uint32_t want = back.GetPixel(r.X, top + y);
      // The tolerance widens at low alpha, where a colour multiplied by alpha has few steps left:
      // half a step at alpha 11 is 0.5 * 255 / 11, about 11.6, and at alpha 25 about 5.
      for (int shift : {0, 8, 16})  // the colour survives the alpha rewrite
        EXPECT_NEAR(static_cast<int>((px >> shift) & 0xFF),
                    static_cast<int>((want >> shift) & 0xFF), r.Alpha >= 25 ? 5 : 12)
            << r.X;
    }
  }
  // The stop picture stands at the right edge.
  EXPECT_EQ(stop.GetPixel(299, 5), 0xFFFFFF00u);
  EXPECT_EQ(stop.GetPixel(291, 0), 0xFFFFFF00u);
}

// The skin without back.png still loads, and the colour 10 20 30 from its options.ini, 0A 14 1E in
// hex, stands wherever a background pixel would.
TEST_F(SkinLoaderTest, WithoutAPictureTheColourFillsEverything) {
  TApp app(800, 600);
  TfrmMain& f = app.Form;
  ASSERT_TRUE(f.HostForTest().LoadSkin("голая"));
  const TSkin& s = f.Skin();
  const TColor colour = 0xFF0A141Eu;
  EXPECT_TRUE(s.BackgroundImage.Empty());
  EXPECT_FALSE(f.Options().Background);
  EXPECT_EQ(f.Options().BackColor, colour);
  const TTypingPictures pictures = Composed(s);
  const TKeyboardPictures& keyboards = pictures.Keyboards();
  const TKeyRect& k = s.KeyRects[30];
  EXPECT_EQ(keyboards.Resting(false).GetPixel(k.X, k.Y), colour);
  EXPECT_EQ(keyboards.Lit().GetPixel(k.X, k.Y), colour);
  // Row 3 starts below the short last key of row 2, over the bottom of the tall Tab key.
  EXPECT_EQ(keyboards.Resting(false).GetPixel(1, 2 * KeyH + 1), 0xFF101010u + 29);
  // Row 3 has 13 keys and ends at x = 65, so this point is just past its last key.
  EXPECT_EQ(keyboards.Resting(false).GetPixel(13 * KeyW, 2 * KeyH + 1), colour);
  EXPECT_EQ(keyboards.Resting(false).GetPixel(0, s.KeyboardHeight - 1), colour);
  EXPECT_EQ(keyboards.ShiftedStrip().GetPixel(s.KeyRects[70].X, 0), colour);
  EXPECT_EQ(pictures.BlueBand().GetPixel(0, 0), colour);
  EXPECT_EQ(pictures.RedBand().GetPixel(3, 0), colour);
  EXPECT_EQ(pictures.StopLine().GetPixel(10, 10), colour);
  EXPECT_EQ(pictures.StopLine().GetPixel(199, 10) >> 24, 127u);
}

// With UserOptionsLoaded set, the user's options take precedence over those of the skin. They must
// be in place before LoadSkin. When the chosen picture cannot be found, the background is switched
// off rather than replaced by the skin's own back.png, and the user's path and colour are kept.
TEST_F(SkinLoaderTest, AUsersColourWinsAndAMissingPictureTurnsTheBackgroundOff) {
  TApp app(800, 600);
  TfrmMain& f = app.Form;
  f.UserRecordsForTest().UserOptionsLoaded = true;
  f.UserRecordsForTest().Options.Background = true;
  f.UserRecordsForTest().Options.BackImage = "/nowhere/фон.png";
  f.UserRecordsForTest().Options.BackColor = 0xFF336699u;
  ASSERT_TRUE(f.HostForTest().LoadSkin(kStandard));
  EXPECT_FALSE(f.Options().Background);
  EXPECT_EQ(f.Options().BackImage, "/nowhere/фон.png");
  EXPECT_EQ(f.Options().BackColor, 0xFF336699u);
  EXPECT_TRUE(f.Skin().BackgroundImage.Empty());
  EXPECT_EQ(Composed(f.Skin()).BlueBand().GetPixel(0, 0), 0xFF336699u);
}

// At 1280 x 1024 the normal set is needed, where "дырявая" lacks a file, while 1024 x 768 takes
// its complete small set. "голая" is accepted at the larger size too, since back.png is not a
// required file. The replacement is silent, but the name that is remembered is that of the skin
// really loaded.
TEST_F(SkinLoaderTest, AMissingOrIncompleteSkinIsReplacedByTheStandardOne) {
  struct {
    const char* Skin;
    int W, H;
    const char* Loaded;
  } cases[] = {{"нет такой", 800, 600, kStandard},
               {"дырявая", 1280, 1024, kStandard},
               {"дырявая", 1024, 768, "дырявая"},
               {"голая", 1280, 1024, "голая"}};
  for (auto c : cases) {
    TApp app(c.W, c.H);
    // A name that matches no case, so the check below proves that the load wrote a new one.
    app.Form.UserRecordsForTest().Users.LastSkinName = "old";
    ASSERT_TRUE(app.Form.HostForTest().LoadSkin(c.Skin)) << c.Skin;
    EXPECT_EQ(app.Form.Users().LastSkinName, RuBytes(c.Loaded)) << c.Skin << " " << c.W;
    EXPECT_EQ(app.Form.Options().SkinName, c.Loaded) << c.Skin << " " << c.W;
    EXPECT_EQ(app.Form.Skin().BlueGlyphHeight(), BlueH);
    EXPECT_TRUE(app.Platform.Messages.empty());
  }
}

// The program folder is empty, so neither the requested skin nor the fallback can be found. The
// failed load must show one message, request termination with exit code 1, and leave both the
// remembered name and the glyphs untouched.
TEST_F(SkinLoaderTest, WithoutTheStandardSkinTheProgramEnds) {
  TTree empty("noskins");
  THeadlessPlatform platform(800, 600);
  TDiskFileOps disk;
  TfrmMain f(platform, disk, {}, empty.ExeDir());
  f.UserRecordsForTest().Users.LastSkinName = "old";
  EXPECT_FALSE(f.HostForTest().LoadSkin("любая"));
  ASSERT_EQ(platform.Messages.size(), 1u);
  const TMessageBox& box = platform.Messages[0];
  EXPECT_EQ(box.Title, "Ошибка");
  EXPECT_EQ(box.Text, "Не найдена стандартная шкурка!\n\rПрограмма будет закрыта.");
  EXPECT_EQ(box.Icon, TMsgIcon::Error);
  EXPECT_EQ(box.Buttons, TMsgButtons::Ok);
  EXPECT_TRUE(platform.Terminated);
  EXPECT_EQ(platform.ExitCode, 1);
  EXPECT_EQ(f.Users().LastSkinName, "old");
  EXPECT_TRUE(f.Skin().Glyphs[1].Image.Empty());
}

TEST_F(SkinLoaderTest, LayoutTakesTheSkinsSizesAndTheHelpFont) {
  TApp app(800, 600);
  TfrmMain& f = app.Form;
  ASSERT_TRUE(f.HostForTest().LoadSkin(kStandard));
  // The size matches the default HelpFontSize. Text heights are measured with this font instead of
  // being written as numbers, so the expected regions do not depend on exact font metrics.
  const TFontFace help{"Verdana", 14};
  f.UserRecordsForTest().Users.UserCount = 2;
  f.HostForTest().ComputeLayout(vsUserList);
  // Two users give a block of three blue glyph heights, 18 pixels, so its top is at (600 - 18) / 2
  // = 291.
  EXPECT_EQ(f.Layout().UserListRegion.Top, (600 - 3 * BlueH) / 2);
  f.HostForTest().ComputeLayout(vsReady);
  int th = MeasureText(help, Ru("FН")).Height;
  EXPECT_EQ(f.Layout().ModeRegion, (TRect{0, 600 - th - BlueH - 10, 800, 600 - th - 10}));
  // The enter frame of 8 x 4 is centred across 800 pixels, from 396 to 404, and starts at 5 * 6 +
  // 50 = 80.
  EXPECT_EQ(f.Layout().EnterRegion, (TRect{396, 5 * BlueH + 50, 404, 5 * BlueH + 54}));
  f.HostForTest().ComputeLayout(vsTextLeaving);
  EXPECT_EQ(f.Layout().HelpLineRegion.Top, 600 - MeasureText(help, Ru("FВКП")).Height - 10);
  EXPECT_EQ(f.Layout().ErrorsLineRegion.Bottom, BlueH);
}

// The message quotes the rejected value, the help font keeps its default of 14, and TextPacking
// from the same file is still applied. A bad option neither replaces the skin nor ends the
// program.
TEST_F(SkinLoaderTest, BadOptionsAreReportedAndTheSkinStillLoads) {
  TApp app(800, 600);
  ASSERT_TRUE(app.Form.HostForTest().LoadSkin("кривая"));
  ASSERT_EQ(app.Platform.Messages.size(), 1u);
  EXPECT_EQ(app.Platform.Messages[0].Title, "Ошибка");
  EXPECT_NE(app.Platform.Messages[0].Text.find("'12pt'"), std::string::npos);
  EXPECT_EQ(app.Form.Skin().SkinOptions.HelpFontSize, 14);
  EXPECT_EQ(app.Form.Skin().TextPacking, 1);
  EXPECT_EQ(app.Form.Users().LastSkinName, RuBytes("кривая"));
  EXPECT_FALSE(app.Platform.Terminated);
}

// The files are present but cannot be decoded, and the load still succeeds with empty pictures in
// their place. The damage is done in a separate tree, before the load.
TEST_F(SkinLoaderTest, UndecodablePicturesLoadAsEmptyImages) {
  TTree tree("broken");
  WriteSizeSet(tree.SetFolder(kStandard, "small"));
  for (int p = 61; p <= 74; ++p)
    std::ofstream(tree.SetFolder(kStandard, "small") + "keyboard/light/" + std::to_string(p) +
                  ".png")
        << "not a picture";
  std::ofstream(tree.SetFolder(kStandard, "small") + "font/blue/1.png") << "";
  THeadlessPlatform platform(800, 600);
  TDiskFileOps disk;
  TfrmMain f(platform, disk, {}, tree.ExeDir());
  ASSERT_TRUE(f.HostForTest().LoadSkin(kStandard));
  // The other 91 blue glyphs are intact, so the height reported for the font follows its first
  // glyph.
  EXPECT_EQ(f.Skin().BlueGlyphHeight(), 0);
  EXPECT_TRUE(Composed(f.Skin()).Keyboards().ShiftedStrip().Empty());
  EXPECT_EQ(f.Skin().KeyRects[74].Width, 0);
  // One message names them: the first five, then how many more.
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_NE(platform.Messages[0].Text.find(tree.SetFolder(kStandard, "small") + "font/blue/1.png"),
            std::string::npos)
      << platform.Messages[0].Text;
  // Fourteen lit pictures and one glyph make 15 bad files; five are named, which leaves 10.
  EXPECT_NE(platform.Messages[0].Text.find("И ещё картинок с ошибками: 10."), std::string::npos)
      << platform.Messages[0].Text;
}

}  // namespace

namespace {

// Sizes are compared first, so the loops never read outside b. Two bitmaps of equal size without
// pixels also count as the same, so a match alone does not show that anything was drawn.
bool SameBitmap(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
  return true;
}

// A packed picture is drawn into an ordinary bitmap so that SameBitmap can compare it.
TBitmap Unpacked(const TPackedPicture& picture) {
  TBitmap b = TBitmap::Create(picture.Width(), picture.Height(), false);
  TCanvas c(b);
  picture.Draw(c, 0, 0);
  return b;
}

}  // namespace

// A skin made for another size of the same picture set composes, from the pictures it kept,
// what a skin loaded at that size composes from its files.
TEST_F(SkinLoaderTest, AResizedSkinComposesWhatALoadAtTheSizeComposes) {
  const std::string folder = Tree->SetFolder(kStandard, "normal");
  // The second pass resizes a skin whose remaining pictures are not loaded yet, so LoadSkinRest
  // runs after the size has changed. In the first pass the same call follows a complete load and
  // must not alter the result.
  for (bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "resized whole" : "resized before the rest of the skin");
    TOptions options;
    TSkin resized, loaded;
    LoadSkin(resized, folder, options, false, 1100, 700, false, !whole);
    // The folder is not given again: the resized skin has to manage with what it kept from the
    // load at 1100 x 700.
    const TSkinLoad load = ResizeSkin(resized, options, false, 1300, 900);
    LoadSkinRest(resized, true);
    LoadSkin(loaded, folder, options, false, 1300, 900);
    EXPECT_TRUE(load.Background.Background);
    EXPECT_EQ(resized.Rest.Typing.KeyboardRegion, loaded.Rest.Typing.KeyboardRegion);
    EXPECT_EQ(resized.Rest.Typing.HelpLineRegion, loaded.Rest.Typing.HelpLineRegion);
    EXPECT_EQ(resized.FingerHintPlace, loaded.FingerHintPlace);
    EXPECT_TRUE(SameBitmap(Unpacked(resized.BackgroundImage), Unpacked(loaded.BackgroundImage)));
    TTypingPictures r = Composed(resized), l = Composed(loaded);
    EXPECT_TRUE(SameBitmap(r.BlueBand(), l.BlueBand()));
    EXPECT_TRUE(SameBitmap(r.GreenBand(), l.GreenBand()));
    EXPECT_TRUE(SameBitmap(r.StopLine(), l.StopLine()));
    for (bool zones : {false, true}) {
      // Only one resting keyboard is held at a time, so each variant is composed on both sides
      // just before it is compared.
      r.ComposeResting(zones);
      l.ComposeResting(zones);
      EXPECT_TRUE(SameBitmap(r.Keyboards().Resting(zones), l.Keyboards().Resting(zones)));
    }
    EXPECT_TRUE(SameBitmap(r.Keyboards().Lit(), l.Keyboards().Lit()));
    EXPECT_TRUE(SameBitmap(r.Keyboards().ShiftedStrip(), l.Keyboards().ShiftedStrip()));
    EXPECT_TRUE(SameBitmap(resized.FingerHintBlank, loaded.FingerHintBlank));
    // The hint for a letter has to be composed before FingerHint is read.
    r.ComposeFingerHint(Ru("а")[0]);
    l.ComposeFingerHint(Ru("а")[0]);
    EXPECT_TRUE(SameBitmap(r.FingerHint(Ru("а")[0]), l.FingerHint(Ru("а")[0])));
  }
}
