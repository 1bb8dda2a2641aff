#include "skin/PicturePrefetch.h"

#include <system_error>
#include <utility>

void TPicturePrefetch::Start(const TPictureScreen& screen, std::vector<TPrefetchPicture> pictures) {
  Stop();
  Screen_ = screen;
  Jobs_.clear();
  ByPath_.clear();
  Done_ = 0;
  Stopping_ = false;
  for (TPrefetchPicture& p : pictures) {
    ByPath_.emplace(p.Path, Jobs_.size());
    Jobs_.push_back({std::move(p), {}, {}, false});
  }
  try {
    Thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // No thread: every picture is decoded when it is asked for.
    Jobs_.clear();
    ByPath_.clear();
  }
}

// The jobs are fixed before the thread starts; each job's results are written before Done_
// passes it and read only after.
void TPicturePrefetch::Run() {
  for (size_t i = 0; i < Jobs_.size(); ++i) {
    {
      std::lock_guard<std::mutex> hold(Lock_);
      if (Stopping_) return;
    }
    TJob& job = Jobs_[i];
    const TPictureRole role = job.What.Role;
    const TPictureScreen screen = Screen_;
    job.Picture = TBitmap::LoadFromFile(
        job.What.Path, job.What.OpaqueAsRgb,
        [role, screen](int width, int height) { return PictureFits(role, screen, width, height); },
        &job.Load);
    {
      std::lock_guard<std::mutex> hold(Lock_);
      Done_ = i + 1;
    }
    Progress_.notify_all();
  }
}

bool TPicturePrefetch::Take(const std::string& path, TPictureRole role, bool opaqueAsRgb,
                            const TPictureScreen& screen, TBitmap& picture, TPictureLoad& load) {
  const auto found = ByPath_.find(path);
  if (found == ByPath_.end()) return false;
  TJob& job = Jobs_[found->second];
  if (job.Taken || job.What.Role != role || job.What.OpaqueAsRgb != opaqueAsRgb ||
      screen.Width != Screen_.Width || screen.Height != Screen_.Height ||
      screen.Scale != Screen_.Scale)
    return false;
  {
    std::unique_lock<std::mutex> hold(Lock_);
    Progress_.wait(hold, [&] { return Done_ > found->second; });
  }
  job.Taken = true;
  picture = std::move(job.Picture);
  load = std::move(job.Load);
  return true;
}

void TPicturePrefetch::Stop() {
  {
    std::lock_guard<std::mutex> hold(Lock_);
    Stopping_ = true;
  }
  if (Thread_.joinable()) Thread_.join();
}
