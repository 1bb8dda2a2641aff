/*
 * Puts a skin into the shared Skin_ and its background into the user's options, with the standard
 * skin as fallback when the wanted set is incomplete or one of its pictures fails. Load notes what
 * is still to be told and hands over to LoadRest, at once when the skin is whole, otherwise
 * through the tiSkinRest timer. LoadRest finishes the skin, then reports the noted errors or swaps
 * in the standard skin. A missing standard set calls Fatal and makes Load return false.
 */
#include "app/SkinLoading.h"

#include "base/FileNames.h"
#include "skin/SkinLoader.h"
#include "skin/SkinOptions.h"

TSkinLoading::TSkinLoading(IPlatform& platform, TTimerTable& timers,
                           const std::vector<std::string>& folders, TSkin& skin,
                           TOptions& options, const bool& optionsLoaded, TUserList& users,
                           TSkinLoadingEvents events)
    : Platform_(platform),
      Timers_(timers),
      Folders_(folders),
      Skin_(skin),
      Options_(options),
      OptionsLoaded_(optionsLoaded),
      Users_(users),
      Events_(std::move(events)) {}

std::string TSkinLoading::FolderPath(const std::string& skinName) const {
  return SkinSetFolder(Folders_, skinName, Platform_.ClientWidth(), Platform_.ClientHeight());
}

bool TSkinLoading::Load(const std::string& skinName, bool firstScreenFirst, bool sizeOnly) {
  // A rest still pending belongs to the skin being replaced, so its timer and its untold errors
  // are dropped first.
  Timers_.Stop(tiSkinRest);
  RestErrors_.clear();
  const std::string standard(StandardSkinFolder);
  const std::string folder = FolderPath(skinName);
  if (!SkinSetComplete(folder)) {
    // The retry goes one step deep, since the standard name itself falls through to the fatal
    // error.
    if (skinName != standard) return Load(standard, firstScreenFirst, sizeOnly);
    Events_.Error("Не найдена стандартная шкурка!\n\rПрограмма будет закрыта.");
    Events_.Fatal();
    return false;
  }
  // A skin whose pictures break its limits is refused at its first faulty picture; the
  // standard skin keeps what it could load.
  const bool standardSkin = skinName == standard;
  const int width = Platform_.ClientWidth(), height = Platform_.ClientHeight();
  // The same picture set again keeps its decoded pictures.
  const TSkinLoad load =
      sizeOnly && folder == SetLoaded_
          ? ResizeSkin(Skin_, Options_, OptionsLoaded_, width, height, !standardSkin)
          : LoadSkin(Skin_, folder, Options_, OptionsLoaded_, width, height, !standardSkin,
                     firstScreenFirst);
  Size_ = ClientSize();
  ++Loads_;
  if (Skin_.Pictures.Failed() && !standardSkin) {
    Events_.Error(RefusedSkinText(skinName, Skin_.Pictures.Problems.front()));
    return Load(standard, firstScreenFirst, sizeOnly);
  }
  Options_.Background = load.Background.Background;
  Options_.BackColor = load.Background.BackColor;
  Options_.BackImage = load.Background.BackImage;
  Users_.LastSkinName = StoredFileName(skinName);
  Options_.SkinName = skinName;
  RestName_ = skinName;
  // Compared before SetLoaded_ takes the new folder: afterwards every resize would pass for the
  // same set, and the errors of another size's folder would be lost.
  RestQuiet_ = sizeOnly && folder == SetLoaded_;
  RestErrors_ = RestQuiet_ ? std::vector<std::string>{} : load.Errors;
  SetLoaded_ = folder;
  if (Skin_.Whole())
    LoadRest(true);
  else
    Timers_.Start(tiSkinRest, 1, nullptr);
  return true;
}

void TSkinLoading::LoadRest(bool all) {
  // While parts are still missing the timer keeps running, and its next tick goes on from here.
  if (!Skin_.Whole() && !LoadSkinRest(Skin_, all)) return;
  Timers_.Stop(tiSkinRest);
  if (RestName_.empty()) return;  // told already
  // Taken and cleared before any message: a LoadRest called while a box is open then finds no name
  // and tells nothing twice.
  const std::string name = std::move(RestName_);
  RestName_.clear();
  if (Skin_.Pictures.Failed() && name != StandardSkinFolder) {
    // Refused only now, after the first screen: the standard skin takes its place at once.
    Events_.Error(RefusedSkinText(name, Skin_.Pictures.Problems.front()));
    if (Load(std::string(StandardSkinFolder))) Events_.RedrawAll();
    return;
  }
  // Shown once the skin is whole: a message box lets the window paint.
  const std::vector<std::string> errors = std::move(RestErrors_);
  RestErrors_.clear();
  for (const std::string& e : errors) Events_.Error(e);
  if (Skin_.Pictures.Failed() && !RestQuiet_)
    Events_.Error(StandardSkinPicturesText(Skin_.Pictures.Problems));
  for (const std::string& p : Skin_.Pictures.BackgroundProblems)
    Events_.Error(BackgroundPictureText(p));
}
