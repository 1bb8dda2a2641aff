#pragma once
// What a skin may cost. Every kind of picture has a size limit that follows from the size it
// is drawn at on this screen, and the pictures of one skin together have a budget of decoded
// bytes. A picture is measured from its file's header before its pixels are decoded, so that
// a hostile skin costs next to nothing before it is refused.
#include <cstdint>
#include <string>
#include <vector>

#include "canvas/Canvas.h"

enum class TPictureRole {
  prGlyph,
  prKey,
  prEnterFrame,
  prLine,      // the three bottom lines, repeated across the window
  prStopLine,  // drawn at the right end of a 300 x 99 strip (twice that from large/)
  prSalut,     // firework particles, drawn 50 x 50 (100 x 100 from large/)
  prBackground,
  prLogo,
};

struct TPictureSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const TPictureSize&) const = default;
};

// The screen that the limits follow: the client area, never taken as less than 1024 x 768,
// and the skin set's picture scale (2 for large/).
struct TPictureScreen {
  int Width = 1024;
  int Height = 768;
  int Scale = 1;
};
TPictureScreen PictureScreen(int clientWidth, int clientHeight, int scale);

// The largest picture of a role. A background must also hold at most
// MaxBackgroundScreens screens' worth of pixels.
TPictureSize PictureLimit(TPictureRole role, const TPictureScreen& screen);
constexpr int64_t MaxBackgroundScreens = 12;
// The decoded bytes (four a pixel) that the pictures of one skin may take together; the
// background, which is the user's choice as often as the skin's, is held to its own limit.
constexpr int64_t SkinBudgetScreens = 4;
int64_t SkinPictureBudget(const TPictureScreen& screen);

// Whether a picture of this size may be decoded for the role.
bool PictureFits(TPictureRole role, const TPictureScreen& screen, int width, int height);

// The start-up logo, at most the screen's size; empty when it is missing or cannot be used.
TBitmap LoadLogo(const std::string& pathUtf8, int clientWidth, int clientHeight);

// Loads the pictures of one skin within its limits and its budget, and keeps a sentence
// (UTF-8, naming the file) for every picture that it could not load.
class TSkinPictureLoader {
 public:
  TSkinPictureLoader() = default;
  // stopAtFirst: after the first picture that fails nothing more is read; the skin is
  // going to be refused anyway.
  TSkinPictureLoader(const TPictureScreen& screen, bool stopAtFirst);

  // A picture of the skin, counted in the budget; empty when it could not be loaded.
  TBitmap Load(const std::string& pathUtf8, TPictureRole role, bool opaqueAsRgb = false);
  // The background: held to its own limit, outside the budget. A missing file is no fault:
  // the background is then the colour.
  TBitmap LoadBackground(const std::string& pathUtf8);

  bool Failed() const { return !Problems.empty(); }
  int64_t Spent() const { return Spent_; }
  const TPictureScreen& Screen() const { return Screen_; }

  std::vector<std::string> Problems;            // pictures of the skin itself
  std::vector<std::string> BackgroundProblems;  // the background picture

 private:
  TPictureScreen Screen_;
  bool StopAtFirst_ = false;
  int64_t Spent_ = 0;
};

// Why a picture file gave no image, as the end of a sentence: "файл … повреждён".
std::string PictureProblemText(const std::string& pathUtf8, TPictureRole role,
                               const TPictureScreen& screen, const TPictureLoad& load);

// The messages (UTF-8): a skin refused for its first faulty picture, the pictures of the
// standard skin that stay empty, and a background picture that could not be used.
std::string RefusedSkinText(const std::string& skinName, const std::string& problem);
std::string StandardSkinPicturesText(const std::vector<std::string>& problems);
std::string BackgroundPictureText(const std::string& problem);
