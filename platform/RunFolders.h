#pragma once
// Where a run finds what Vesko ships and where it keeps each person's files. There are two
// layouts. The portable one is the build's run tree and an unpacked archive: everything beside
// the program, in data/, шкурки/ and help/. The installed one is a copy laid down by an install
// or a package: the program in <prefix>/bin, what it ships under <prefix>/share/vesko (never
// written to), and each person's files in their own data folder ($XDG_DATA_HOME/vesko). The
// layout is decided once at start by a marker file that only an install lays down.
#include <functional>
#include <string>
#include <vector>

// The name the desktop knows the program by: its menu entry, its icon, its metadata.
inline constexpr const char* kAppId = "io.github.vesko.Vesko";

// The file whose presence in the shipped folder makes a run an installed one.
inline constexpr const char* kInstalledMarker = "installed";

// Every folder ends in '/'.
struct TRunFolders {
  bool Installed = false;
  // The person's files: config.dat, stat<N>.dat, opt<N>.ini, keys<N>.dat, their backups and
  // the aside folders.
  std::string Data;
  // Folders holding one folder per skin; when two hold a skin of the same name, the first wins.
  std::vector<std::string> Skins;
  // Folders holding the corpora; each corpus is read from the first folder that has it.
  std::vector<std::string> Corpora;
  std::string Help;  // main.html, its pictures and the program's icon
  std::string Logo;  // the start-up logo picture
  // The icon a desktop launcher names: a picture's full path, or an icon theme's name.
  std::string LauncherIcon;
};

// Everything beside the program in exeDir (with its trailing '/'), exactly as the run tree
// has always had it.
TRunFolders PortableFolders(const std::string& exeDir);

// The installed layout: what ships in `shipped`, the person's files in `data`.
TRunFolders InstalledFolders(const std::string& shipped, const std::string& data);

// The layout of a program in exeDir. `sharedFromExe` leads from the program's folder to the
// shipped folder of an install ("../share/vesko"); when the marker lies there the run is an
// installed one. `env` reads an environment variable (empty when unset).
TRunFolders DecideRunFolders(const std::string& exeDir, const std::string& sharedFromExe,
                             const std::function<std::string(const char*)>& env);

// The person's data folder of an installed copy: $XDG_DATA_HOME/vesko, or
// $HOME/.local/share/vesko when that variable is unset, empty or not an absolute path.
std::string PersonalDataFolder(const std::function<std::string(const char*)>& env);

// The process's environment, with the home folder from the password database when HOME is
// unset or empty.
std::string SystemEnvironment(const char* name);

// Creates the folder (and any missing parent) readable by its owner alone; a folder that is
// already there is made so too, while the parents that were there keep their modes. False with
// the reason when it cannot be made.
bool MakePrivateFolder(const std::string& path, std::string& error);

// `name` in the first folder where something of that name exists (`exists` tells), or in the
// last folder when none has it, so that a message about it names the shipped copy.
std::string FirstHolding(const std::vector<std::string>& folders, const std::string& name,
                         const std::function<bool(const std::string&)>& exists);
