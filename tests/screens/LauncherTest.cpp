// The personal desktop launcher: its name, its Exec line, and F10 end to end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "base/Text.h"
#include "screens/Launcher.h"
#include "tests/support/FixtureTree.h"

TEST(Launcher, NameFollowsTheUserAndNeverTakesAnExistingFile) {
  std::set<std::string> taken;
  auto exists = [&](const std::string& p) { return taken.count(p) > 0; };
  std::string longName;
  for (int i = 0; i < 300; ++i) longName += "я";  // two bytes a letter
  auto letters = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "я";
    return s;
  };
  struct Case {
    std::string Name, Expected;
  } cases[] = {
      {"Анна", "/d/Анна - Vesko.desktop"},
      {"Анна", "/d/Анна - Vesko(1).desktop"},
      {"Анна", "/d/Анна - Vesko(2).desktop"},
      {"А.Б", "/d/А.desktop"},
      {"a/b/c", "/d/a_b_c - Vesko.desktop"},
      // Never a hidden file, never a bare extension.
      {"../x", "/d/_.desktop"},
      {"../../x", "/d/_._..desktop"},
      {".", "/d/Vesko.desktop"},
      {".Анна", "/d/Vesko(1).desktop"},
      // The name is cut on a letter so that it fits 255 bytes with what follows it.
      {longName, "/d/" + letters(123) + ".desktop"},
      {longName, "/d/" + letters(122) + "(1).desktop"},
  };
  for (const auto& c : cases) {
    std::string path = LauncherPath("/d", c.Name, "Vesko", exists);
    EXPECT_EQ(path, c.Expected) << c.Name;
    EXPECT_LE(path.size() - 3, 255u) << c.Name;
    taken.insert(path);
  }
}

TEST(Launcher, ExecQuotesUnusualPaths) {
  EXPECT_EQ(QuoteExecArgument("/opt/my apps/vesko"), "\"/opt/my apps/vesko\"");
  EXPECT_EQ(QuoteExecArgument("/a\"b$c`d\\e%f"), "\"/a\\\"b\\$c\\`d\\\\e%%f\"");
  struct Case {
    std::string Exe, Icon, Exec, IconLine;
  } cases[] = {
      {"/opt/vesko/vesko", "/opt/vesko/help/icon.svg", "Exec=\"/opt/vesko/vesko\" 4\n",
       "Icon=/opt/vesko/help/icon.svg\n"},
      // In the file the backslashes of the quoting are escaped once more.
      {"/opt/my \"apps\"/vesko", "", "Exec=\"/opt/my \\\\\"apps\\\\\"/vesko\" 4\n",
       "Icon=io.github.vesko.Vesko\n"},
      // Desktops look the program up before "%%" becomes "%": the shell runs it instead.
      {"/tmp/50% off/vesko", "/tmp/50% off/help/icon.svg",
       "Exec=/bin/sh -c \"exec \\\\\"\\\\$0\\\\\" \\\\\"\\\\$@\\\\\"\" \"/tmp/50%% off/vesko\" 4\n",
       "Icon=/tmp/50% off/help/icon.svg\n"},
  };
  for (const auto& c : cases) {
    std::string text = LauncherText(c.Exe, 4, "Анна", "Vesko", c.Icon);
    EXPECT_NE(text.find(c.Exec), std::string::npos) << text;
    EXPECT_NE(text.find(c.IconLine), std::string::npos) << text;
    EXPECT_NE(text.find("Name=Анна - Vesko\n"), std::string::npos);
    EXPECT_NE(text.find("Type=Application\n"), std::string::npos);
  }
}

TEST(Launcher, OnlyUtf8PathsFitInALauncher) {
  struct Case {
    std::string Path;
    bool Fits;
  } cases[] = {
      {"/opt/vesko/vesko", true},
      {"/home/Анна/漢字/vesko", true},
      {"/home/caf\xE9/vesko", false},       // Latin-1
      {"/home/\xC0\xAF/vesko", false},      // an overlong "/"
      {"/home/\xED\xA0\x80/vesko", false},  // a surrogate
      {"/home/x\xD0", false},               // cut short
  };
  for (const auto& c : cases) EXPECT_EQ(FitsInLauncher(c.Path), c.Fits) << c.Path;
}

TEST(Launcher, F10WritesAnExecutableLauncherAndConfirms) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  tree.WriteBytes("data/config.dat", Utf8ToCp1251("1\r\n1\r\nстандартная\r\nАнна\r\n"));
  tree.WriteBytes("help/icon.svg", "<svg/>");
  TProgram p(tree, {"1"});
  p.Platform.DesktopPath = (tree.Root() / "Рабочий стол").string();
  p.Start();
  p.Key(0x79);
  p.Key(0x79);
  std::string first = p.Platform.DesktopPath + "/Анна - Vesko.desktop";
  struct stat st {};
  ASSERT_EQ(stat(first.c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);
  // The icon beside the program, by its full path, shows from any folder it runs from.
  EXPECT_NE(tree.ReadBytes("Рабочий стол/Анна - Vesko.desktop")
                .find("\nIcon=" + tree.ExeDir() + "help/icon.svg\n"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(p.Platform.DesktopPath + "/Анна - Vesko(1).desktop"));
  ASSERT_EQ(p.Platform.Messages.size(), 2u);
  EXPECT_EQ(p.Platform.Messages[0].Text, "Ваш ярлык успешно создан");
}

TEST(Launcher, AFailedSaveSaysSoInsteadOfConfirming) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  tree.WriteBytes("data/config.dat", Utf8ToCp1251("1\r\n1\r\nстандартная\r\nАнна\r\n"));
  tree.WriteBytes("not-a-folder", "x");
  TProgram p(tree, {"1"});
  p.Platform.DesktopPath = (tree.Root() / "not-a-folder").string();
  p.Start();
  p.Key(0x79);
  ASSERT_EQ(p.Platform.Messages.size(), 1u);
  EXPECT_EQ(p.Platform.Messages[0].Icon, TMsgIcon::Error);
  EXPECT_NE(p.Platform.Messages[0].Text, "Ваш ярлык успешно создан");
}

TEST(Help, F1ShowsThePageAtThreeQuartersOfTheScreen) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  tree.WriteBytes("data/config.dat", Utf8ToCp1251("1\r\n1\r\nстандартная\r\nАнна\r\n"));
  TProgram p(tree, {"1"}, 1366, 768);
  p.Start();
  p.Key(0x70);
  ASSERT_EQ(p.Platform.HelpCalls.size(), 1u);
  EXPECT_EQ(p.Platform.HelpCalls[0].Path, tree.ExeDir() + "help/main.html");
  EXPECT_EQ(p.Platform.HelpCalls[0].Width, 1024);  // 1024.5 rounds to even
  EXPECT_EQ(p.Platform.HelpCalls[0].Height, 576);
  EXPECT_FALSE(p.Platform.Minimized);
}

// The help page is enlarged as the pictures are: twice with the large set, which a 4K screen
// takes only when the skin has it.
TEST(Help, ThePageTakesTheProgramsPictureScale) {
  struct {
    int W, H;
    bool LargeSet;
    int Scale;
  } cases[] = {{3840, 2160, true, 2}, {3840, 2160, false, 1}, {1920, 1080, true, 1}};
  for (const auto& c : cases) {
    TFixtureTree tree;
    TFixtureSkinLook look;
    look.WithLargeSet = c.LargeSet;
    WriteDefaultTree(tree, look);
    tree.WriteBytes("data/config.dat", Utf8ToCp1251("1\r\n1\r\nстандартная\r\nАнна\r\n"));
    TProgram p(tree, {"1"}, c.W, c.H);
    p.Start();
    p.Key(0x70);
    ASSERT_EQ(p.Platform.HelpCalls.size(), 1u);
    EXPECT_EQ(p.Platform.HelpCalls[0].PictureScale, c.Scale) << c.W << " " << c.LargeSet;
  }
}
