#pragma once
// The pictures of the first screen decoded on a thread of their own while the window is being
// made: at 3840 x 2160 both take about a tenth of a second, and the first screen waits for
// both. The loader takes each picture as it comes to it, waiting only for that one.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "canvas/Canvas.h"
#include "skin/SkinPictures.h"

struct TPrefetchPicture {
  std::string Path;
  TPictureRole Role = TPictureRole::prGlyph;
  bool OpaqueAsRgb = false;
};

class TPicturePrefetch {
 public:
  TPicturePrefetch() = default;
  TPicturePrefetch(const TPicturePrefetch&) = delete;
  TPicturePrefetch& operator=(const TPicturePrefetch&) = delete;
  ~TPicturePrefetch() { Stop(); }

  // Starts decoding the pictures, in this order, each held to its role's limits on a screen
  // of that size (not to the skin's budget, which the loader keeps).
  void Start(const TPictureScreen& screen, std::vector<TPrefetchPicture> pictures);
  // The decoded picture and how its load went, when it is one of them, asked for the same
  // way and for the same screen; each once.
  bool Take(const std::string& pathUtf8, TPictureRole role, bool opaqueAsRgb,
            const TPictureScreen& screen, TBitmap& picture, TPictureLoad& load);

 private:
  struct TJob {
    TPrefetchPicture What;
    TBitmap Picture;
    TPictureLoad Load;
    bool Taken = false;
  };
  void Stop();
  void Run();

  TPictureScreen Screen_;
  std::vector<TJob> Jobs_;
  std::unordered_map<std::string, size_t> ByPath_;
  std::thread Thread_;
  std::mutex Lock_;
  std::condition_variable Progress_;
  size_t Done_ = 0;  // the jobs before this one are decoded
  bool Stopping_ = false;
};
