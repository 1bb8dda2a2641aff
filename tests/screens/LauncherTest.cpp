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
  struct Case {
    std::string Name, Expected;
  } cases[] = {
      {"Анна", "/d/Анна - Vesko.desktop"},
      {"Анна", "/d/Анна - Vesko(1).desktop"},
      {"Анна", "/d/Анна - Vesko(2).desktop"},
      {"А.Б", "/d/А.desktop"},
      {"../x", "/d/..desktop"},
      {"a/b/c", "/d/a_b_c - Vesko.desktop"},
  };
  for (const auto& c : cases) {
    std::string path = LauncherPath("/d", c.Name, "Vesko", exists);
    EXPECT_EQ(path, c.Expected) << c.Name;
    taken.insert(path);
  }
}

TEST(Launcher, ExecQuotesUnusualPaths) {
  EXPECT_EQ(QuoteExecArgument("/opt/my apps/vesko"), "\"/opt/my apps/vesko\"");
  EXPECT_EQ(QuoteExecArgument("/a\"b$c`d\\e%f"), "\"/a\\\"b\\$c\\`d\\\\e%%f\"");
  std::string text = LauncherText("/opt/my \"apps\"/vesko", 4, "Анна", "Vesko");
  // In the file the backslashes of the quoting are escaped once more.
  EXPECT_NE(text.find("Exec=\"/opt/my \\\\\"apps\\\\\"/vesko\" 4\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Name=Анна - Vesko\n"), std::string::npos);
  EXPECT_NE(text.find("Type=Application\n"), std::string::npos);
}

TEST(Launcher, F10WritesAnExecutableLauncherAndConfirms) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  tree.WriteBytes("data/config.dat", Utf8ToCp1251("1\r\n1\r\nстандартная\r\nАнна\r\n"));
  TProgram p(tree, {"1"});
  p.Platform.DesktopPath = (tree.Root() / "Рабочий стол").string();
  p.Start();
  p.Key(0x79);
  p.Key(0x79);
  std::string first = p.Platform.DesktopPath + "/Анна - Vesko.desktop";
  struct stat st {};
  ASSERT_EQ(stat(first.c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);
  EXPECT_TRUE(std::filesystem::exists(p.Platform.DesktopPath + "/Анна - Vesko(1).desktop"));
  ASSERT_EQ(p.Platform.Messages.size(), 2u);
  EXPECT_EQ(p.Platform.Messages[0].Text, Ru("Ваш ярлык успешно создан"));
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
  EXPECT_NE(p.Platform.Messages[0].Text, Ru("Ваш ярлык успешно создан"));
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
