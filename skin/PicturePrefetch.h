#pragma once
// The background picture decoded on a thread of its own while the window is being made: at
// 3840 x 2160 both take about a tenth of a second, and the first screen waits for both.
#include <string>
#include <thread>

#include "canvas/Canvas.h"
#include "skin/SkinPictures.h"

class TPicturePrefetch {
 public:
  TPicturePrefetch() = default;
  TPicturePrefetch(const TPicturePrefetch&) = delete;
  TPicturePrefetch& operator=(const TPicturePrefetch&) = delete;
  ~TPicturePrefetch() { Wait(); }

  // Starts decoding the file as the background of a screen of that size.
  void Start(const std::string& pathUtf8, const TPictureScreen& screen);
  // The decoded picture and how its load went, when it was this file for this screen; once.
  bool Take(const std::string& pathUtf8, const TPictureScreen& screen, TBitmap& picture,
            TPictureLoad& load);

 private:
  void Wait() {
    if (Thread_.joinable()) Thread_.join();
  }
  std::thread Thread_;
  std::string Path_;
  TPictureScreen Screen_;
  TBitmap Picture_;
  TPictureLoad Load_;
  bool Taken_ = true;
};
