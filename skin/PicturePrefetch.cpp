#include "skin/PicturePrefetch.h"

#include <system_error>

void TPicturePrefetch::Start(const std::string& path, const TPictureScreen& screen) {
  Wait();
  Path_ = path;
  Screen_ = screen;
  Picture_.Reset();
  Load_ = {};
  Taken_ = false;
  try {
    // The thread touches nothing but these members until it is joined.
    Thread_ = std::thread([this] { Picture_ = DecodeBackground(Path_, Screen_, Load_); });
  } catch (const std::system_error&) {
    Taken_ = true;  // no thread: the picture is decoded when it is asked for
  }
}

bool TPicturePrefetch::Take(const std::string& path, const TPictureScreen& screen, TBitmap& picture,
                            TPictureLoad& load) {
  if (Taken_) return false;
  Wait();
  Taken_ = true;
  if (path != Path_ || screen.Width != Screen_.Width || screen.Height != Screen_.Height ||
      screen.Scale != Screen_.Scale) {
    Picture_.Reset();
    return false;
  }
  picture = std::move(Picture_);
  load = std::move(Load_);
  return true;
}
