// The settings screen: rows, skin and background choices, the dialogs and Apply.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Text.h"
#include "platform/KeyCodes.h"
#include "screens/SettingsLogic.h"
#include "tests/support/FixtureTree.h"

namespace {

// Drives the settings screen by keys and compares two states: the working copy that the rows edit
// and preview, and the program's options, which change only when Apply is pressed. Rows are
// numbered from 1: the keyboard is row 1, the skin row 3, the background row 4 and Apply row 6,
// which can be reached only while the two states differ. Dialogs are answered from queues filled
// before the key that opens them. Colours are read from the window to show that a choice is
// previewed before it is applied.
constexpr TColor kStandardColour = 0xFF0A141Eu;  // "10 20 30"
constexpr TColor kOtherColour = 0xFFC86432u;     // "200 100 50"
constexpr TColor kOtherPicture = 0xFF336699u;
constexpr TVirtualKey kF3 = vk::F1 + 2;

// The standard skin without a picture and "другая" with one, and a user on the ready screen.
struct TSettingsRun {
  // Both skins must be on disk before the program starts and F3 fills the skin list. The key is
  // pressed here, so each test begins on the settings screen with row 1 selected.
  TSettingsRun() {
    TFixtureSkinLook standard;
    standard.OptionsIni = "[MAIN_OPTIONS]\nDefaultBackColor=10 20 30\n";
    WriteDefaultTree(tree, standard);
    TFixtureSkinLook other;
    other.WithBackground = true;
    other.BackgroundColour = kOtherPicture;
    other.OptionsIni = "[MAIN_OPTIONS]\nDefaultBackColor=200 100 50\n";
    tree.WriteSkin("другая", other);
    tree.WriteBytes("data/config.dat", Utf8ToCp1251("1\r\n1\r\nстандартная\r\nАнна\r\n"));
    p = std::make_unique<TProgram>(tree, std::vector<std::string>{"1"});
    p->Start();
    p->Key(kF3);
  }
  // The working copy. O() below gives the applied options, and the tests tell a pending choice
  // from an applied one by comparing the two.
  const TSettingsState& S() { return p->Form->SettingsScreen().Settings; }
  const TOptions& O() { return p->Form->Options(); }
  void Keys(std::initializer_list<TVirtualKey> keys) {
    for (TVirtualKey k : keys) p->Key(k);
  }
  std::string OtherPicture() const { return tree.ExeDir() + "шкурки/другая/normal/back.png"; }

  // Declared before the program so that it is destroyed after it.
  TFixtureTree tree;
  std::unique_ptr<TProgram> p;
};

}  // namespace

TEST(SettingsLogic, SkinListSortsAsPeopleReadWithoutDotEntries) {
  // Of 14 names 11 remain: the two dot entries go, and so does the name with a line break. Case is
  // ignored, and "ё" sorts as a letter of its own between "е" and "ж", which its character code
  // would not give.
  std::vector<std::string> list =
      SortedSkinList({"стандартная", "..", "Жук", "ёж", "Zeta", ".", "alpha", "Ёлка", "ель", "Елка",
                      "ежевика", "другая", "Beta", "две\nстроки"});
  std::vector<std::string> expected = {"alpha", "Beta", "Zeta", "другая", "ежевика",    "Елка",
                                       "ель",   "ёж",   "Ёлка", "Жук",    "стандартная"};
  EXPECT_EQ(list, expected);
  EXPECT_EQ(SkinListIndex(list, "другая"), 3);
  // A name that is not found gives 0, the first skin, so the result alone does not tell a match
  // from a miss.
  EXPECT_EQ(SkinListIndex(list, "Другая"), 0);  // exact match only
}

TEST(Settings, F3PreparesTheWorkingCopy) {
  TSettingsRun r;
  ASSERT_EQ(r.p->Form->ViewState(), vsSettings);
  EXPECT_EQ(r.S().SkinList, (std::vector<std::string>{"другая", "стандартная"}));
  // The position in the sorted list, where "другая" comes first.
  EXPECT_EQ(r.S().SkinIndex, 1);
  // Values are indexed by row number: 1 is the keyboard, 4 the background.
  EXPECT_EQ(r.S().SettingsValues[1], Ru("вкл"));
  EXPECT_EQ(r.S().PendingSkinName, "стандартная");
  EXPECT_EQ(r.S().SettingsValues[4], Ru("цвет"));
  EXPECT_EQ(r.S().PendingBackColor, kStandardColour);
  EXPECT_EQ(r.S().SettingsItem, 1);
  EXPECT_FALSE(r.S().SettingsChanged);
  EXPECT_TRUE(r.S().PreviewImage.Empty());
}

TEST(Settings, DownReachesApplyOnlyAfterAChange) {
  TSettingsRun r;
  struct Step {
    std::vector<TVirtualKey> Keys;
    int Item;
    bool Changed;
  } steps[] = {
      {{vk::Down, vk::Down, vk::Down, vk::Down, vk::Down}, 4, false},
      {{vk::Up, vk::Up, vk::Up, vk::Up}, 1, false},
      {{vk::Left}, 1, true},    // keyboard off
      {{vk::Right}, 1, false},  // back on: nothing to apply
      {{vk::Left, vk::Down, vk::Down, vk::Down, vk::Down, vk::Down}, 6, true},
      {{vk::Up}, 4, true},
  };
  // The steps share one program, so each starts where the last one ended. Without a change five
  // Downs stop at 4; with one they go from 4 to 6, and Up returns from 6 to 4. Left then Right
  // clears the flag again, so it reflects a difference from the options, not that a key was
  // pressed.
  for (const auto& s : steps) {
    for (TVirtualKey k : s.Keys) r.p->Key(k);
    EXPECT_EQ(r.S().SettingsItem, s.Item);
    EXPECT_EQ(r.S().SettingsChanged, s.Changed);
  }
  EXPECT_EQ(r.S().SettingsValues[1], Ru("выкл"));
  EXPECT_TRUE(r.O().ShowKeyboard);  // nothing applied yet
}

TEST(Settings, ChoosingASkinTakesItsOwnBackground) {
  TSettingsRun r;
  // Two Downs reach the skin row, and Left moves from index 1 to index 0.
  r.Keys({vk::Down, vk::Down, vk::Left});
  EXPECT_EQ(r.S().PendingSkinName, "другая");
  EXPECT_EQ(r.S().SettingsValues[4], Ru("картинка"));
  EXPECT_TRUE(r.S().PendingBackground);
  EXPECT_EQ(r.S().PendingBackImage, r.OtherPicture());
  EXPECT_EQ(r.S().PendingBackColor, kOtherColour);
  EXPECT_EQ(r.p->Platform.Pixel(0, 0), kOtherPicture);  // previewed at once

  r.Keys({vk::Left});  // the first skin stays
  EXPECT_EQ(r.S().SkinIndex, 0);
  EXPECT_EQ(r.S().PendingSkinName, "другая");

  // The first Right returns to the standard skin, the second finds the end of the list and does
  // not wrap.
  r.Keys({vk::Right, vk::Right});  // and so does the last
  EXPECT_EQ(r.S().SkinIndex, 1);
  EXPECT_EQ(r.S().PendingSkinName, "стандартная");
  // A skin without a picture brings its colour, shown with a swatch after "цвет ".
  EXPECT_EQ(r.S().SettingsValues[4], Ru("цвет"));
  EXPECT_FALSE(r.S().PendingBackground);
  EXPECT_TRUE(r.S().PendingBackImage.empty());
  EXPECT_TRUE(r.S().PreviewImage.Empty());
  EXPECT_EQ(r.S().PendingBackColor, kStandardColour);
  EXPECT_EQ(r.p->Platform.Pixel(0, 0), kStandardColour);
  const int top = r.p->Form->Layout().SettingsRegion.Top;  // 12-pixel glyphs: swatch 7.2 px
  // "цвет " is 5 letters of 8 pixels, so the swatch begins at 640 + 40 = 680. Row 4 lies three
  // rows of 12 below the top.
  const int swatchX = 1280 / 2 + 5 * 8, swatchY = 3 * 12 + top + 3;
  // The swatch has the same colour as the window behind it, so only its inverted outline shows.
  // The edge is inverted, while 4 pixels inside and 1 pixel before it have the plain colour.
  EXPECT_EQ(r.p->Platform.Pixel(swatchX, swatchY), InvertedRgb(kStandardColour));
  EXPECT_EQ(r.p->Platform.Pixel(swatchX + 4, swatchY), kStandardColour);
  EXPECT_EQ(r.p->Platform.Pixel(swatchX - 1, swatchY), kStandardColour);
}

TEST(Settings, SelectedRowIsGreenOnItsBand) {
  TSettingsRun r;
  const int top = r.p->Form->Layout().SettingsRegion.Top;
  // Row 1, "Клавиатура: вкл": the label ends at the centre; the band starts 100 px before.
  const int labelX = 640 - 12 * 8;
  EXPECT_EQ(r.p->Platform.Pixel(labelX + 1, top + 1), kFixtureGreen);
  EXPECT_EQ(r.p->Platform.Pixel(640 - 11 * 8 + 1, 12 + top + 1), kFixtureBlue);  // row 2
  // Full strength just left of the text: the half-transparent green line over the colour.
  uint32_t band = r.p->Platform.Pixel(labelX - 1, top + 5);
  // Only the green channel is compared. Alpha 0x80 lets 127/255 of the background's 0x14 through:
  // 128 + 20 * 127 / 255 is about 137, with 2 allowed for rounding.
  EXPECT_NEAR(static_cast<int>((band >> 8) & 0xFF), (0x80 * 255 + 0x14 * 127) / 255, 2);
  EXPECT_EQ(r.p->Platform.Pixel(labelX - 1, 12 + top + 5), kStandardColour);  // no band on row 2
  // The band begins at 544 - 100 = 444, so 443 has the plain colour.
  EXPECT_EQ(r.p->Platform.Pixel(labelX - 101, top + 5), kStandardColour);     // beyond its end
}

TEST(Settings, BackgroundDialogs) {
  TSettingsRun r;
  r.Keys({vk::Down, vk::Down, vk::Down});
  ASSERT_EQ(r.S().SettingsItem, 4);

  // One answer for two dialogs: the second finds the queue empty and counts as cancelled. The
  // value has alpha 0, which the screen must raise to 0xFF.
  r.p->Platform.ColorAnswers.push_back(0x00123456u);
  r.Keys({vk::Return});
  ASSERT_EQ(r.p->Platform.ColorDialogs.size(), 1u);
  // The dialog opens on the pending colour.
  EXPECT_EQ(r.p->Platform.ColorDialogs[0], kStandardColour);
  EXPECT_EQ(r.S().PendingBackColor, 0xFF123456u);  // made opaque
  EXPECT_TRUE(r.S().SettingsChanged);
  r.Keys({vk::Return});  // cancelled: nothing changes
  EXPECT_EQ(r.S().PendingBackColor, 0xFF123456u);

  // The standard skin has no picture, so Left asks for one.
  namespace fs = std::filesystem;
  const fs::path chosen = r.tree.Root() / "фоны" / "синий фон.png";
  fs::create_directories(chosen.parent_path());
  // A real image under a path with a space and Cyrillic letters. The other skin's picture is used,
  // so the preview can be recognised by its colour.
  fs::copy_file(r.tree.Root() / "шкурки" / "другая" / "normal" / "back.png", chosen);
  r.p->Platform.PictureAnswers.push_back(chosen.string());
  r.Keys({vk::Left});
  ASSERT_EQ(r.p->Platform.PictureDialogs.size(), 1u);
  const std::vector<TFileFilter>& f = r.p->Platform.PictureDialogs[0];
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[0].Name, Ru("Все файлы изображений (*.png; *.jpg; *.jpeg; *.bmp)"));
  EXPECT_EQ(f[0].Patterns, (std::vector<std::string>{"*.png", "*.jpg", "*.jpeg", "*.bmp"}));
  EXPECT_EQ(f[2].Name, Ru("JPEG файлы"));
  EXPECT_EQ(f[2].Patterns, (std::vector<std::string>{"*.jpg", "*.jpeg"}));
  EXPECT_EQ(f[3].Name, Ru("BMP файлы"));
  EXPECT_FALSE(r.p->Platform.Minimized);  // restored after the dialog
  EXPECT_EQ(r.S().PendingBackImage, chosen.string());
  EXPECT_TRUE(r.S().PendingBackground);
  EXPECT_EQ(r.S().SettingsValues[4], Ru("картинка"));
  EXPECT_EQ(r.p->Platform.Pixel(10, 10), kOtherPicture);

  r.Keys({vk::Right});  // back to the colour, which was kept
  EXPECT_EQ(r.S().SettingsValues[4], Ru("цвет"));
  // Choosing the colour drops the picture's path, while the picture had left the chosen colour
  // untouched.
  EXPECT_TRUE(r.S().PendingBackImage.empty());
  EXPECT_EQ(r.S().PendingBackColor, 0xFF123456u);
  EXPECT_EQ(r.p->Platform.Pixel(10, 10), 0xFF123456u);
}

TEST(Settings, ApplyReloadsTheSkinOnlyForASkinOrBackgroundChange) {
  TSettingsRun r;
  // The surface's address serves as the mark of a reload: it stays the same while the loaded skin
  // is kept.
  cairo_surface_t* before = r.p->Form->Skin().BlueLineImage.Surface();
  // Left turns the keyboard off, and that change lets the fourth Down pass from row 4 to Apply.
  r.Keys({vk::Left, vk::Down, vk::Down, vk::Down, vk::Down});
  ASSERT_EQ(r.S().SettingsItem, 6);
  r.Keys({vk::Return});
  EXPECT_FALSE(r.O().ShowKeyboard);
  // Changing the keyboard alone neither pumps messages nor loads the skin again.
  EXPECT_EQ(r.p->Platform.ProcessMessagesCalls, 0);
  EXPECT_EQ(r.p->Form->Skin().BlueLineImage.Surface(), before);
  // With nothing left to apply, row 6 is no longer offered, so the selection returns to row 1.
  EXPECT_EQ(r.S().SettingsItem, 1);
  EXPECT_FALSE(r.S().SettingsChanged);

  r.Keys({vk::Down, vk::Down, vk::Left, vk::Down, vk::Down});
  ASSERT_EQ(r.S().SettingsItem, 6);
  r.Keys({vk::Return});
  // Exactly one call, made by this second Apply, which also sets the busy text checked next.
  EXPECT_EQ(r.p->Platform.ProcessMessagesCalls, 1);
  EXPECT_EQ(r.p->Form->BusyScreen().Text(), Ru("Применение..."));
  EXPECT_EQ(r.p->Form->ViewState(), vsSettings);
  EXPECT_NE(r.p->Form->Skin().BlueLineImage.Surface(), before);
  EXPECT_EQ(r.O().SkinName, "другая");
  EXPECT_TRUE(r.O().Background);
  EXPECT_EQ(r.O().BackImage, r.OtherPicture());
  EXPECT_EQ(r.O().BackColor, kOtherColour);
  EXPECT_FALSE(r.p->Form->Skin().BackgroundImage.Empty());
  EXPECT_EQ(r.S().SettingsItem, 1);
  EXPECT_FALSE(r.S().SettingsChanged);
  EXPECT_EQ(r.p->Platform.Pixel(0, 0), kOtherPicture);
}

TEST(Settings, AnUnreadablePictureIsPreviewedBlackAndLeavesApplyOffered) {
  TSettingsRun r;
  // The file exists but does not decode, so the failure comes from its contents and not from a
  // missing path.
  r.tree.WriteBytes("не картинка.png", "not a picture");
  r.p->Platform.PictureAnswers.push_back(r.tree.ExeDir() + "не картинка.png");
  r.Keys({vk::Down, vk::Down, vk::Down, vk::Left});
  ASSERT_TRUE(r.S().PendingBackground);
  // Black shows that the picture is still the pending choice. A fall back to the colour would give
  // the standard one here.
  EXPECT_EQ(r.p->Platform.Pixel(10, 10), 0xFF000000u);
  // Down goes from row 4 to Apply, and Return presses it.
  r.Keys({vk::Down, vk::Return});
  // The loader fell back to the colour, so the working copy still differs.
  EXPECT_FALSE(r.O().Background);
  EXPECT_EQ(r.p->Form->ViewState(), vsSettings);
  EXPECT_EQ(r.S().SettingsItem, 1);
  // The options hold the colour and the working copy still holds the picture, so Apply stays
  // within reach.
  EXPECT_TRUE(r.S().SettingsChanged);
}

// A path the options file could not give back whole is refused when it is picked, with a
// message, instead of being lost at the next start.
TEST(Settings, APictureWhosePathCannotBeKeptIsRefused) {
  // One name breaks a line, the other is over 2100 bytes long. Neither file is written to the
  // tree, so the path alone decides.
  for (const std::string& name :
       {std::string("две\nстроки.png"), std::string(2100, 'x') + ".png"}) {
    TSettingsRun r;
    r.p->Platform.PictureAnswers.push_back(r.tree.ExeDir() + name);
    r.Keys({vk::Down, vk::Down, vk::Down, vk::Left});
    EXPECT_FALSE(r.S().PendingBackground) << name.size();
    ASSERT_EQ(r.p->Platform.Messages.size(), 1u);
    // Part of the message is matched, which tells this refusal from a failure to read the picture.
    EXPECT_NE(r.p->Platform.Messages[0].Text.find("не сможет запомнить"), std::string::npos);
  }
}
