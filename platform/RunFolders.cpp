#include "platform/RunFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "base/FileRead.h"

namespace {

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

TRunFolders PortableFolders(const std::string& exeDir) {
  const std::string dir = WithSlash(exeDir);
  TRunFolders f;
  f.Installed = false;
  f.Data = dir + "data/";
  f.Skins = {dir + "шкурки/"};
  f.Corpora = {dir + "data/txt/"};
  f.Help = dir + "help/";
  f.Logo = dir + "data/logo.png";
  f.LauncherIcon = f.Help + "icon.svg";
  return f;
}

TRunFolders InstalledFolders(const std::string& shipped, const std::string& data) {
  const std::string share = WithSlash(shipped), own = WithSlash(data);
  TRunFolders f;
  f.Installed = true;
  f.Data = own;
  f.Skins = {own + "шкурки/", share + "шкурки/"};
  f.Corpora = {own + "txt/", share + "txt/"};
  f.Help = share + "help/";
  f.Logo = share + "logo.png";
  // An installed copy has put its icon into the desktop's icon theme.
  f.LauncherIcon = kAppId;
  return f;
}

TRunFolders DecideRunFolders(const std::string& exeDir, const std::string& sharedFromExe,
                             const std::function<std::string(const char*)>& env) {
  // The program's folder comes resolved from the kernel, so ".." is taken lexically.
  const std::string shared =
      std::filesystem::path(WithSlash(exeDir) + sharedFromExe).lexically_normal().string();
  struct stat st;
  if (sharedFromExe.empty() || ::stat((WithSlash(shared) + kInstalledMarker).c_str(), &st) != 0)
    return PortableFolders(exeDir);
  return InstalledFolders(shared, PersonalDataFolder(env));
}

std::string PersonalDataFolder(const std::function<std::string(const char*)>& env) {
  // The base directory rules ignore a relative value.
  std::string base = env("XDG_DATA_HOME");
  if (base.empty() || base[0] != '/') base = WithSlash(env("HOME")) + ".local/share";
  return WithSlash(base) + "vesko/";
}

std::string SystemEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value && *value) return value;
  if (std::string(name) == "HOME") {
    // A session started without HOME still has an account with a home folder.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  }
  return {};
}

bool MakePrivateFolder(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(path).lexically_normal();
  std::vector<fs::path> missing;
  for (fs::path p = folder.has_filename() ? folder : folder.parent_path(); !p.empty();
       p = p.parent_path()) {
    struct stat st;
    if (::stat(p.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) {
        error = p.string() + ": " + SystemErrorText(ENOTDIR);
        return false;
      }
      break;
    }
    missing.push_back(p);
    if (p == p.root_path()) break;
  }
  // Parents first. Each new folder is the person's alone, as the base directory rules ask;
  // the mode is set again after mkdir because the umask may have narrowed it further.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0700) == 0) {
      ::chmod(it->c_str(), 0700);
    } else if (errno != EEXIST) {
      error = it->string() + ": " + SystemErrorText(errno);
      return false;
    }
  }
  // A folder that was there already becomes the person's alone too, since the files in it are
  // theirs; the parents it had keep their modes.
  const fs::path own = folder.has_filename() ? folder : folder.parent_path();
  struct stat st;
  if (::stat(own.c_str(), &st) == 0 && (st.st_mode & 077) != 0 && st.st_uid == ::geteuid() &&
      ::chmod(own.c_str(), (st.st_mode & 07777 & ~077) | 0700) != 0) {
    error = own.string() + ": " + SystemErrorText(errno);
    return false;
  }
  return true;
}

std::string FirstHolding(const std::vector<std::string>& folders, const std::string& name,
                         const std::function<bool(const std::string&)>& exists) {
  for (const std::string& folder : folders)
    if (exists(folder + name)) return folder + name;
  return folders.empty() ? name : folders.back() + name;
}
