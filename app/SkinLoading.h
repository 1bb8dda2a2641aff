#pragma once
// The skin on show: loaded whole, or the first screen's part first and the rest between its
// frames; loaded again for a new window size; and the standard skin in the place of one that
// is missing or refused.
#include <functional>
#include <string>
#include <vector>

#include "app/Timers.h"
#include "base/Types.h"
#include "platform/Platform.h"
#include "skin/Skin.h"
#include "userdata/UserList.h"

// What a load tells the window.
struct TSkinLoadingEvents {
  std::function<void(const std::string& text)> Error;
  // Not even the standard skin is there: the program ends.
  std::function<void()> Fatal;
  // The skin on show changed after the first screen was drawn.
  std::function<void()> RedrawAll;
};

class TSkinLoading {
 public:
  // options and optionsLoaded: the current user's, whose background a load settles; users:
  // the list, which keeps the last skin's name.
  TSkinLoading(IPlatform& platform, TTimerTable& timers, const std::vector<std::string>& folders,
               TSkin& skin, TOptions& options, const bool& optionsLoaded, TUserList& users,
               TSkinLoadingEvents events);

  // firstScreenFirst: only what the user list shows now, the rest between its frames.
  // sizeOnly: the skin on show again, for a new window size. Within its picture set only what
  // is made for the size is made again, and what the set's files were found to lack, told at
  // its first load, is not told again. False when the program is ending.
  bool Load(const std::string& skinName, bool firstScreenFirst = false, bool sizeOnly = false);
  // The skin made whole: in one go before a screen that needs it, else one part per tick.
  void LoadRest(bool all);
  // The folder of the skin's picture set for the window's size.
  std::string FolderPath(const std::string& skinName) const;

  int Loads() const { return Loads_; }
  // The client size the skin was last loaded for.
  const TClientSize& LoadedSize() const { return Size_; }

 private:
  TClientSize ClientSize() const { return {Platform_.ClientWidth(), Platform_.ClientHeight()}; }

  IPlatform& Platform_;
  TTimerTable& Timers_;
  const std::vector<std::string>& Folders_;
  TSkin& Skin_;
  TOptions& Options_;
  const bool& OptionsLoaded_;
  TUserList& Users_;
  TSkinLoadingEvents Events_;
  // What a skin loaded for the first screen has to tell once it is whole.
  std::string RestName_;
  std::vector<std::string> RestErrors_;
  bool RestQuiet_ = false;  // its set's faults were told at an earlier load
  std::string SetLoaded_;   // the size set folder of the skin on show
  int Loads_ = 0;
  TClientSize Size_;
};
