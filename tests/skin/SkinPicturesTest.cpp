#include "skin/SkinPictures.h"
#include "tests/support/Bytes1251.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/frmMain.h"
#include "base/Text.h"
#include "platform/headless/HeadlessPlatform.h"
#include "skin/SkinLoader.h"
#include "tests/skin/SkinFixture.h"
#include "tests/support/HostilePictures.h"

namespace {

using namespace skinfixture;

const char* const kStandard = "стандартная";

bool Mentions(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

struct TApp {
  THeadlessPlatform Platform;
  TDiskFileOps Disk;
  TfrmMain Form;
  TApp(const TTree& tree, int w, int h) : Platform(w, h), Form(Platform, Disk, {}, tree.ExeDir()) {}
};

// A skin whose pictures are each over their limit, or unreadable, beside a sound standard
// skin: the hostile skin is refused at its first faulty picture, the message names that
// picture, and the standard skin is what the user gets, whole.
TEST(SkinPictures, AHostileSkinIsRefusedAndTheStandardOneUsed) {
  TTree tree("hostile");
  tree.AddSkin(kStandard);
  struct {
    const char* Name;
    std::string Picture;  // relative to the set
    std::function<void(const fs::path&)> Spoil;
    const char* Says;
  } cases[] = {
      {"huge glyphs", "font/blue/1.png",
       [](const fs::path& p) { hostile::WriteHugePng(p, 8000, 8000); }, "8000 × 8000"},
      {"a truncated glyph", "font/red/7.png", hostile::TruncateInHalf, "обрезан"},
      {"a device for a key", "keyboard/light/3.png",
       [](const fs::path& p) {
         fs::remove(p);
         fs::create_symlink("/dev/zero", p);
       },
       "не обычный файл"},
      {"a pipe for an Enter frame", "enter/4.png",
       [](const fs::path& p) {
         fs::remove(p);
         ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
       },
       "не обычный файл"},
      {"a huge line", "blue_bottom_line.png",
       [](const fs::path& p) { hostile::WriteHugePng(p, 100, 5000); }, "полосы строки"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string skin = std::string("враждебная ") + c.Name;
    tree.AddSkin(skin);
    for (const char* set : {"small", "normal"}) c.Spoil(tree.SetFolder(skin, set) + c.Picture);
    // Every blue glyph is huge in the first skin: nothing past the first is even read.
    if (std::string(c.Name) == "huge glyphs")
      for (int k = 2; k <= 92; ++k)
        fs::copy_file(tree.SetFolder(skin, "normal") + c.Picture,
                      tree.SetFolder(skin, "normal") + "font/blue/" + std::to_string(k) + ".png",
                      fs::copy_options::overwrite_existing);

    TApp app(tree, 1920, 1080);
    TfrmMain& f = app.Form;
    ASSERT_TRUE(f.HostForTest().LoadSkin(skin));
    ASSERT_EQ(app.Platform.Messages.size(), 1u);
    const std::string& text = app.Platform.Messages[0].Text;
    EXPECT_EQ(app.Platform.Messages[0].Title, "Ошибка");
    EXPECT_TRUE(Mentions(text, "«" + skin + "»")) << text;
    EXPECT_TRUE(Mentions(text, tree.SetFolder(skin, "normal") + c.Picture)) << text;
    EXPECT_TRUE(Mentions(text, c.Says)) << text;
    EXPECT_TRUE(Mentions(text, "стандартная шкурка")) << text;
    EXPECT_EQ(f.Options().SkinName, kStandard);
    EXPECT_EQ(f.Users().LastSkinName, RuBytes(kStandard));
    EXPECT_FALSE(f.Skin().Pictures.Failed());
    EXPECT_EQ(f.Skin().BlueGlyphHeight(), BlueH);
    EXPECT_EQ(f.Skin().RedGlyphHeight(), RedH);
    EXPECT_EQ(f.Skin().EnterFrames[21].Width, 8);
    EXPECT_EQ(f.Skin().KeyRects[74].Width, KeyW);
    EXPECT_LE(f.Skin().Pictures.Spent(), SkinPictureBudget(f.Skin().Pictures.Screen()));
  }
}

// Pictures within their limits but too many bytes together: the skin is over its budget.
TEST(SkinPictures, ASkinOverItsBudgetIsRefused) {
  TTree tree("budget");
  tree.AddSkin(kStandard);
  tree.AddSkin("прожорливая");
  const TPictureScreen screen = PictureScreen(1024, 768, 1);
  const TPictureSize glyph = PictureLimit(TPictureRole::prGlyph, screen);
  // 276 glyphs of the largest size hold more than the budget.
  ASSERT_GT(276 * int64_t{glyph.Width} * glyph.Height * 4, SkinPictureBudget(screen));
  const std::string set = tree.SetFolder("прожорливая", "small");
  for (const char* colour : {"blue", "red", "green"})
    for (int k = 1; k <= 92; ++k)
      hostile::WriteHugePng(set + "font/" + colour + "/" + std::to_string(k) + ".png", glyph.Width,
                            glyph.Height);
  TApp app(tree, 1024, 768);
  ASSERT_TRUE(app.Form.HostForTest().LoadSkin("прожорливая"));
  ASSERT_EQ(app.Platform.Messages.size(), 1u);
  const std::string& text = app.Platform.Messages[0].Text;
  EXPECT_TRUE(Mentions(text, "«прожорливая»")) << text;
  EXPECT_TRUE(Mentions(text, std::to_string(SkinPictureBudget(screen) >> 20) + " МБ")) << text;
  EXPECT_TRUE(Mentions(text, set + "font/")) << text;
  EXPECT_EQ(app.Form.Options().SkinName, kStandard);
  EXPECT_EQ(app.Form.Skin().BlueGlyphHeight(), BlueH);
}

// The standard skin cannot be swapped for another: what of it cannot be loaded stays empty,
// and one message lists the pictures.
TEST(SkinPictures, TheStandardSkinKeepsWhatItCouldLoadAndNamesTheRest) {
  TTree tree("badstandard");
  tree.AddSkin(kStandard);
  const std::string set = tree.SetFolder(kStandard, "normal");
  for (int k = 1; k <= 8; ++k)
    hostile::WriteHugePng(set + "font/green/" + std::to_string(k) + ".png", 8000, 8000);
  hostile::TruncateInHalf(set + "enter/21.png");
  TApp app(tree, 1920, 1080);
  TfrmMain& f = app.Form;
  ASSERT_TRUE(f.HostForTest().LoadSkin(kStandard));
  EXPECT_FALSE(app.Platform.Terminated);
  ASSERT_EQ(app.Platform.Messages.size(), 1u);
  const std::string& text = app.Platform.Messages[0].Text;
  EXPECT_TRUE(Mentions(text, set + "font/green/1.png")) << text;
  EXPECT_TRUE(Mentions(text, "И ещё картинок с ошибками: 4.")) << text;
  EXPECT_EQ(f.Skin().Pictures.Problems.size(), 9u);
  EXPECT_TRUE(f.Skin().Glyphs[185].Image.Empty());
  EXPECT_EQ(f.Skin().Glyphs[193].Height, GreenH);
  EXPECT_EQ(f.Skin().EnterFrames[20].Width, 8);
  EXPECT_EQ(f.Skin().EnterFrames[21].Width, 0);
  EXPECT_EQ(f.Skin().BlueGlyphHeight(), BlueH);
}

// A background is the user's choice as often as the skin's: one too large for the screen,
// or unreadable, turns the picture off with a message, and the skin stays.
TEST(SkinPictures, AnUnusableBackgroundIsNamedAndTheColourTakesOver) {
  TTree tree("background");
  tree.AddSkin(kStandard);
  const fs::path huge = tree.Root / "огромный фон.png";
  hostile::WriteHugePng(huge, 20000, 20000);
  const fs::path cut = tree.Root / "обрезанный фон.png";
  WriteGradientPng(cut, 64, 48);
  hostile::TruncateInHalf(cut);
  const fs::path device = tree.Root / "устройство.png";
  fs::create_symlink("/dev/zero", device);
  const struct {
    fs::path Path;
    const char* Says;
  } cases[] = {{huge, "20000 × 20000"}, {cut, "обрезан"}, {device, "не обычный файл"}};
  for (const auto& c : cases) {
    TApp app(tree, 1920, 1080);
    TfrmMain& f = app.Form;
    f.UserRecordsForTest().UserOptionsLoaded = true;
    f.UserRecordsForTest().Options.Background = true;
    f.UserRecordsForTest().Options.BackImage = c.Path.string();
    f.UserRecordsForTest().Options.BackColor = 0xFF336699u;
    ASSERT_TRUE(f.HostForTest().LoadSkin(kStandard));
    ASSERT_EQ(app.Platform.Messages.size(), 1u) << c.Says;
    const std::string& text = app.Platform.Messages[0].Text;
    EXPECT_TRUE(Mentions(text, c.Path.string())) << text;
    EXPECT_TRUE(Mentions(text, c.Says)) << text;
    EXPECT_FALSE(f.Options().Background);
    EXPECT_EQ(f.Options().BackImage, c.Path.string());
    EXPECT_TRUE(f.Skin().BackgroundImage.Empty());
    EXPECT_EQ(f.Options().SkinName, kStandard);
  }
  // A photograph larger than the screen is welcome.
  const fs::path photo = tree.Root / "фото.png";
  hostile::WriteHugePng(photo, 6000, 4000);
  TApp app(tree, 1920, 1080);
  app.Form.UserRecordsForTest().UserOptionsLoaded = true;
  app.Form.UserRecordsForTest().Options.Background = true;
  app.Form.UserRecordsForTest().Options.BackImage = photo.string();
  ASSERT_TRUE(app.Form.HostForTest().LoadSkin(kStandard));
  EXPECT_TRUE(app.Platform.Messages.empty());
  EXPECT_EQ(app.Form.Skin().BackgroundImage.Width(), 1920);
  EXPECT_TRUE(app.Form.Options().Background);
}

// The limits follow the screen and the set's scale; a small window counts as 1024 x 768.
TEST(SkinPictures, LimitsFollowTheScreen) {
  const struct {
    int W, H, Scale;
    TPictureRole Role;
    TPictureSize Limit;
  } cases[] = {
      {1920, 1080, 1, TPictureRole::prGlyph, {240, 180}},
      {3840, 2160, 2, TPictureRole::prGlyph, {480, 360}},
      {800, 600, 1, TPictureRole::prGlyph, {128, 128}},
      {1920, 1080, 1, TPictureRole::prKey, {960, 180}},
      {1920, 1080, 1, TPictureRole::prEnterFrame, {960, 270}},
      {1920, 1080, 1, TPictureRole::prLine, {1920, 270}},
      {3840, 2160, 2, TPictureRole::prStopLine, {600, 540}},
      {3840, 2160, 2, TPictureRole::prSalut, {800, 800}},
      {1920, 1080, 1, TPictureRole::prBackground, {7680, 7680}},
      {1920, 1080, 1, TPictureRole::prLogo, {1920, 1080}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PictureLimit(c.Role, PictureScreen(c.W, c.H, c.Scale)), c.Limit)
        << c.W << "x" << c.H << " role " << static_cast<int>(c.Role);
  EXPECT_EQ(SkinPictureBudget(PictureScreen(1920, 1080, 1)), 4 * 1920 * 1080 * 4);
  // A background may be larger than the screen either way round, but not without end.
  const TPictureScreen hd = PictureScreen(1920, 1080, 1);
  EXPECT_TRUE(PictureFits(TPictureRole::prBackground, hd, 6000, 4000));
  EXPECT_TRUE(PictureFits(TPictureRole::prBackground, hd, 4000, 6000));
  EXPECT_FALSE(PictureFits(TPictureRole::prBackground, hd, 7000, 7000));
  EXPECT_FALSE(PictureFits(TPictureRole::prGlyph, hd, 241, 10));
}

// The shipped skins fit their limits and their budget on every screen that uses each set.
TEST(SkinPictures, TheShippedSkinsFitOnEveryScreen) {
  const struct {
    int W, H;
  } screens[] = {{800, 600}, {1024, 768}, {1025, 769}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
  for (const char* skin : {"стандартная", "светлая"})
    for (auto s : screens) {
      THeadlessPlatform platform(s.W, s.H);
      TDiskFileOps disk;
      TfrmMain f(platform, disk, {}, VESKO_TREE "/");
      ASSERT_TRUE(f.HostForTest().LoadSkin(skin));
      EXPECT_EQ(f.Options().SkinName, skin) << s.W << "x" << s.H;
      EXPECT_TRUE(platform.Messages.empty())
          << skin << " " << s.W << "x" << s.H << ": " << platform.Messages[0].Text;
      EXPECT_FALSE(f.Skin().EnterFrames[21].Image.Empty());
    }
}

}  // namespace
