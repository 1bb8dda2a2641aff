/*
 * Decides whether a skin picture may be decoded, counts the bytes that decoded pictures take, and
 * words the messages for those that fail. PictureScreen supplies the measure from which
 * PictureLimit and SkinPictureBudget derive their figures. The loaders pass LoadFromFile a
 * callback that receives a picture's width and height and answers whether to go on.
 * TSkinPictureLoader carries the spent bytes and the problems from one call to the next, so the
 * order of loading decides which picture meets the end of the budget.
 */
#include "skin/SkinPictures.h"

#include <algorithm>

#include "base/Text.h"

namespace {

const char* RoleName(TPictureRole role) {
  switch (role) {
    case TPictureRole::prGlyph: return "знака";
    case TPictureRole::prKey: return "клавиши";
    case TPictureRole::prEnterFrame: return "кадра Enter";
    case TPictureRole::prLine: return "полосы строки";
    case TPictureRole::prStopLine: return "метки остановки";
    case TPictureRole::prSalut: return "искры салюта";
    case TPictureRole::prBackground: return "фона";
    case TPictureRole::prLogo: return "логотипа";
  }
  return "";
}

std::string SizeText(int64_t width, int64_t height) {
  return std::to_string(width) + " × " + std::to_string(height);
}

// Rounds up: the budget for 1920 x 1080, 33177600 bytes, is shown as 32.
int64_t Megabytes(int64_t bytes) { return (bytes + (1 << 20) - 1) >> 20; }

}  // namespace

TPictureScreen PictureScreen(int clientWidth, int clientHeight, int scale) {
  // The floors keep the limits usable for a tiny window; a scale of 0 would make the salute limit
  // zero.
  return {std::max(clientWidth, 1024), std::max(clientHeight, 768), std::max(scale, 1)};
}

TPictureSize PictureLimit(TPictureRole role, const TPictureScreen& s) {
  const int w = s.Width, h = s.Height;
  switch (role) {
    // A line of glyph text holds a few dozen characters, and the typing screen stacks
    // several lines above the keyboard.
    case TPictureRole::prGlyph: return {w / 8, h / 6};
    // The keyboard is as wide as its first row; the space bar is the widest key.
    case TPictureRole::prKey: return {w / 2, h / 6};
    case TPictureRole::prEnterFrame: return {w / 2, h / 4};
    // A line picture is a tile repeated across the window.
    case TPictureRole::prLine: return {w, h / 4};
    case TPictureRole::prStopLine: return {300 * s.Scale, h / 4};
    case TPictureRole::prSalut: return {400 * s.Scale, 400 * s.Scale};
    // Stretched over the window: a photograph larger than the screen is welcome, either way
    // round, up to four times the screen's longer side.
    case TPictureRole::prBackground: {
      const int side = 4 * std::max(w, h);
      return {side, side};
    }
    case TPictureRole::prLogo: return {w, h};
  }
  return {};
}

int64_t SkinPictureBudget(const TPictureScreen& s) {
  return SkinBudgetScreens * s.Width * s.Height * 4;
}

bool PictureFits(TPictureRole role, const TPictureScreen& screen, int width, int height) {
  const TPictureSize limit = PictureLimit(role, screen);
  if (width > limit.Width || height > limit.Height) return false;
  // The side limit alone would admit 4096 x 4096 at 1024 x 768; the area rule allows 9437184
  // pixels, which 4096 x 2304 just fills.
  return role != TPictureRole::prBackground ||
         int64_t{width} * height <= MaxBackgroundScreens * screen.Width * screen.Height;
}

TBitmap LoadLogo(const std::string& path, int clientWidth, int clientHeight) {
  // The logo's limit does not depend on the scale, so 1 will do.
  const TPictureScreen screen = PictureScreen(clientWidth, clientHeight, 1);
  return TBitmap::LoadFromFile(
      path, false,
      [&screen](int width, int height) {
        return PictureFits(TPictureRole::prLogo, screen, width, height);
      },
      nullptr);
}

TSkinPictureLoader::TSkinPictureLoader(const TPictureScreen& screen, bool stopAtFirst)
    : Screen_(screen), StopAtFirst_(stopAtFirst) {}

TBitmap TSkinPictureLoader::Load(const std::string& path, TPictureRole role, bool opaqueAsRgb) {
  // The skipped picture adds no problem, so Problems keeps just the first failure.
  if (StopAtFirst_ && Failed()) return {};
  const int64_t left = SkinPictureBudget(Screen_) - Spent_;
  bool overBudget = false;
  TPictureLoad load;
  TBitmap picture = TBitmap::LoadFromFile(
      path, opaqueAsRgb,
      [&](int width, int height) {
        // The role's limit is checked first, so a picture that breaks both rules is reported for
        // its own size. overBudget tells the two refusals apart, as the callback answers false to
        // either.
        if (!PictureFits(role, Screen_, width, height)) return false;
        // Filling the remainder exactly is allowed: at 1024 x 768 the budget of 12582912 bytes
        // holds 192 glyphs of 128 x 128.
        overBudget = int64_t{width} * height * 4 > left;
        return !overBudget;
      },
      &load);
  if (overBudget) {
    Problems.push_back(
        "картинки шкурки вместе больше " + std::to_string(Megabytes(SkinPictureBudget(Screen_))) +
        " МБ, предела для экрана " + SizeText(Screen_.Width, Screen_.Height) +
        "; предел превышен на картинке " + path + " (" + SizeText(load.Width, load.Height) + ")");
  } else if (load.Fault != TPictureFault::pfNone) {
    Problems.push_back(PictureProblemText(path, role, Screen_, load));
  }
  // Charged by the size of the bitmap returned, so an empty one costs nothing.
  Spent_ += int64_t{picture.Width()} * picture.Height() * 4;
  return picture;
}

// Touches neither Spent_ nor Problems, so a bad background cannot make Failed true, and it is
// tried even after an earlier failure under StopAtFirst_.
TBitmap TSkinPictureLoader::LoadBackground(const std::string& path) {
  TPictureLoad load;
  TBitmap picture = TBitmap::LoadFromFile(
      path, true,
      [this](int width, int height) {
        return PictureFits(TPictureRole::prBackground, Screen_, width, height);
      },
      &load);
  if (load.Fault != TPictureFault::pfNone && load.Fault != TPictureFault::pfMissing)
    BackgroundProblems.push_back(
        PictureProblemText(path, TPictureRole::prBackground, Screen_, load));
  return picture;
}

// The text has no closing full stop, because the message builders below put it inside longer
// sentences and add their own.
std::string PictureProblemText(const std::string& path, TPictureRole role,
                               const TPictureScreen& screen, const TPictureLoad& load) {
  switch (load.Fault) {
    case TPictureFault::pfMissing: return "нет файла " + path;
    case TPictureFault::pfNotAFile: return path + " — не обычный файл";
    case TPictureFault::pfUnreadable:
      return "не удалось прочитать файл " + path + " (" + load.Error + ")";
    case TPictureFault::pfFileTooLarge: return "файл " + path + " слишком велик";
    case TPictureFault::pfTooLarge: {
      std::string text = "картинка " + path + " размером " + SizeText(load.Width, load.Height) +
                         " больше допустимой для " + RoleName(role);
      const TPictureSize limit = PictureLimit(role, screen);
      // Both sides fit, so the area rule refused it, as with a 4000 x 3000 background at 1024 x
      // 768; quoting the side limit would explain nothing.
      if (load.Width <= limit.Width && load.Height <= limit.Height)
        return text + " на экране " + SizeText(screen.Width, screen.Height);
      return text + " (не более " + SizeText(limit.Width, limit.Height) + ")";
    }
    case TPictureFault::pfUndecodable:
      return "файл " + path + " не читается как картинка: он повреждён или обрезан";
    case TPictureFault::pfNone: break;
  }
  return {};
}

std::string RefusedSkinText(const std::string& skinName, const std::string& problem) {
  return "Шкурка «" + skinName + "» не загружена: " + problem +
         ".\nВместо неё загружена стандартная шкурка.";
}

std::string StandardSkinPicturesText(const std::vector<std::string>& problems) {
  // A broken glyph set would otherwise list hundreds of files.
  constexpr size_t shown = 5;
  std::string text = "Не все картинки стандартной шкурки загружены:";
  for (size_t i = 0; i < problems.size() && i < shown; ++i) text += "\n— " + problems[i] + ".";
  // With eight problems, five are listed and the remainder is given as 3.
  if (problems.size() > shown)
    text += "\nИ ещё картинок с ошибками: " + std::to_string(problems.size() - shown) + ".";
  return text + "\nЭти картинки не будут показаны.";
}

std::string BackgroundPictureText(const std::string& problem) {
  return "Фоновая картинка не загружена: " + problem + ".\nФон закрашен цветом.";
}
