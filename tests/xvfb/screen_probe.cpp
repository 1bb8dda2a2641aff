// Reads the X screen for the real-window scripts, so that they wait for what the program shows
// instead of sleeping. Cheap enough to run ten times a second on a busy machine. With
// VESKO_PROBE_WAYLAND=1 it reads the screen of the Wayland compositor of WAYLAND_DISPLAY
// instead, through grim's uncompressed output, in the output's device pixels.
//
//   screen_probe sum [X Y W H]   prints a checksum of the screen, or of the rectangle
//   screen_probe pixel X Y       prints the pixel as srgb(r,g,b)
//   screen_probe dark            succeeds when the whole screen is black
//   screen_probe plain X Y W H   succeeds when the rectangle is of one colour
//   screen_probe mark FILE       looks at the screen a few times over a fifth of a second and
//                                keeps in FILE a checksum of each tile and which tiles moved
//                                meanwhile (an animation)
//   screen_probe changed FILE    succeeds when a tile that held still in FILE's look differs
//   screen_probe steady FILE     succeeds when no still tile changed since FILE's look; FILE
//                                then keeps this look, so that polling it waits for two equal
//                                looks in a row
//   screen_probe keep FILE       keeps the pixels in FILE (a binary portable pixmap)
//   screen_probe like FILE       succeeds when the screen is FILE's picture drawn again: of
//                                its size, no colour channel of a pixel off by more than an
//                                eighth (a background scaled anew differs a little; one laid
//                                out for another size, by far)
// mark, changed, steady, keep and like take X Y W H after FILE to look at that rectangle alone.
//
// Exit status: 0 yes, 1 no, 2 the screen or FILE could not be read.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kTile = 16;

struct TShot {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;  // 0x00RRGGBB

  uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

struct TArea {
  int X = 0, Y = 0, W = 0, H = 0;
};

// Reads a binary portable pixmap (P6, eight bits a channel) as grim writes it.
bool ParsePpm(const std::vector<unsigned char>& bytes, TShot& shot) {
  size_t at = 0;
  auto field = [&](long& value) {
    for (;;) {
      while (at < bytes.size() && std::isspace(bytes[at])) ++at;
      if (at < bytes.size() && bytes[at] == '#') {
        while (at < bytes.size() && bytes[at] != '\n') ++at;
        continue;
      }
      break;
    }
    value = 0;
    const size_t start = at;
    while (at < bytes.size() && std::isdigit(bytes[at]) && value < 1000000)
      value = value * 10 + (bytes[at++] - '0');
    return at > start;
  };
  long width = 0, height = 0, maxValue = 0;
  if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '6') return false;
  at = 2;
  if (!field(width) || !field(height) || !field(maxValue) || maxValue != 255) return false;
  ++at;  // the one white space before the pixels
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (width <= 0 || height <= 0 || bytes.size() - std::min(at, bytes.size()) < count * 3)
    return false;
  shot.Width = static_cast<int>(width);
  shot.Height = static_cast<int>(height);
  shot.Pixels.resize(count);
  const unsigned char* p = bytes.data() + at;
  for (size_t i = 0; i < count; ++i, p += 3)
    shot.Pixels[i] = static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
  return true;
}

bool SavePpm(const TShot& shot, const char* path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "P6\n" << shot.Width << ' ' << shot.Height << "\n255\n";
  for (uint32_t p : shot.Pixels) {
    const char rgb[] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8),
                        static_cast<char>(p)};
    out.write(rgb, 3);
  }
  return static_cast<bool>(out);
}

bool LoadPpm(TShot& shot, const char* path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  return ParsePpm(bytes, shot);
}

// The same picture, each channel of each pixel within an eighth of its range.
bool Alike(const TShot& a, const TShot& b) {
  constexpr int kTolerance = 32;
  if (a.Width != b.Width || a.Height != b.Height) return false;
  for (size_t i = 0; i < a.Pixels.size(); ++i)
    for (int shift : {0, 8, 16}) {
      const int ca = static_cast<int>(a.Pixels[i] >> shift & 0xFF);
      const int cb = static_cast<int>(b.Pixels[i] >> shift & 0xFF);
      if (std::abs(ca - cb) > kTolerance) return false;
    }
  return true;
}

// Where the screen is read from: the X server, or the Wayland compositor through grim.
class TScreen {
 public:
  ~TScreen() {
    if (X_) XCloseDisplay(X_);
  }

  bool Open() {
    const char* wayland = std::getenv("VESKO_PROBE_WAYLAND");
    Wayland_ = wayland && std::strcmp(wayland, "1") == 0;
    if (Wayland_) return Whole().W > 0;
    X_ = XOpenDisplay(nullptr);
    return X_ != nullptr;
  }

  TArea Whole() {
    if (Wayland_) {
      // The size comes with a picture, which the next capture then uses.
      if (!Fresh_) Fresh_ = Grab(Last_);
      return Fresh_ ? TArea{0, 0, Last_.Width, Last_.Height} : TArea{};
    }
    XWindowAttributes a;
    if (!XGetWindowAttributes(X_, DefaultRootWindow(X_), &a)) return {};
    return {0, 0, a.width, a.height};
  }

  bool Capture(const TArea& r, TShot& shot) {
    if (r.W <= 0 || r.H <= 0) return false;
    if (!Wayland_) return CaptureX(r, shot);
    if (!Fresh_ && !Grab(Last_)) return false;
    Fresh_ = false;
    if (r.X + r.W > Last_.Width || r.Y + r.H > Last_.Height) return false;
    shot.Width = r.W;
    shot.Height = r.H;
    shot.Pixels.resize(static_cast<size_t>(r.W) * r.H);
    for (int y = 0; y < r.H; ++y)
      std::copy_n(&Last_.Pixels[static_cast<size_t>(r.Y + y) * Last_.Width + r.X], r.W,
                  &shot.Pixels[static_cast<size_t>(y) * r.W]);
    return true;
  }

 private:
  // grim reads the whole output; a region of it would cost it as much.
  static bool Grab(TShot& shot) {
    FILE* pipe = popen("grim -t ppm - 2>/dev/null", "r");
    if (!pipe) return false;
    std::vector<unsigned char> bytes;
    unsigned char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      bytes.insert(bytes.end(), buffer, buffer + n);
    const bool ended = pclose(pipe) == 0;
    return ended && ParsePpm(bytes, shot);
  }

  bool CaptureX(const TArea& r, TShot& shot) {
    XImage* image = XGetImage(X_, DefaultRootWindow(X_), r.X, r.Y, static_cast<unsigned>(r.W),
                              static_cast<unsigned>(r.H), AllPlanes, ZPixmap);
    if (!image) return false;
    shot.Width = r.W;
    shot.Height = r.H;
    shot.Pixels.resize(static_cast<size_t>(r.W) * r.H);
    const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
    for (int y = 0; y < r.H; ++y) {
      const char* row = image->data + static_cast<ptrdiff_t>(y) * image->bytes_per_line;
      for (int x = 0; x < r.W; ++x) {
        uint32_t p;
        if (direct)
          std::memcpy(&p, row + static_cast<ptrdiff_t>(x) * 4, 4);
        else
          p = static_cast<uint32_t>(XGetPixel(image, x, y));
        shot.Pixels[static_cast<size_t>(y) * r.W + x] = p & 0xFFFFFFu;
      }
    }
    XDestroyImage(image);
    return true;
  }

  Display* X_ = nullptr;
  bool Wayland_ = false;
  TShot Last_;
  bool Fresh_ = false;  // Last_ is a picture no capture has used yet
};

// The rectangle from four arguments, clipped to the screen.
bool Area(TScreen& screen, char** argv, TArea& r) {
  const TArea whole = screen.Whole();
  r = {std::atoi(argv[0]), std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3])};
  const int right = std::min(r.X + r.W, whole.W), bottom = std::min(r.Y + r.H, whole.H);
  r.X = std::max(r.X, 0);
  r.Y = std::max(r.Y, 0);
  r.W = right - r.X;
  r.H = bottom - r.Y;
  return r.W > 0 && r.H > 0;
}

uint64_t Checksum(const TShot& s, int x0, int y0, int w, int h) {
  uint64_t sum = 14695981039346656037ull;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      uint32_t p = s.At(x, y);
      for (int i = 0; i < 3; ++i, p >>= 8) sum = (sum ^ (p & 0xFF)) * 1099511628211ull;
    }
  return sum;
}

// A look at the screen, tile by tile: its checksum and whether it holds still.
struct TLook {
  int Columns = 0, Rows = 0;
  std::vector<uint64_t> Sums;
  std::vector<char> Still;
};

TLook Tiles(const TShot& s) {
  TLook look;
  look.Columns = (s.Width + kTile - 1) / kTile;
  look.Rows = (s.Height + kTile - 1) / kTile;
  for (int r = 0; r < look.Rows; ++r)
    for (int c = 0; c < look.Columns; ++c) {
      const int x = c * kTile, y = r * kTile;
      look.Sums.push_back(
          Checksum(s, x, y, std::min(kTile, s.Width - x), std::min(kTile, s.Height - y)));
    }
  look.Still.assign(look.Sums.size(), 1);
  return look;
}

bool Save(const TLook& look, const char* path) {
  std::ofstream out(path, std::ios::trunc);
  out << look.Columns << ' ' << look.Rows << '\n';
  for (size_t i = 0; i < look.Sums.size(); ++i)
    out << std::hex << look.Sums[i] << std::dec << ' ' << int(look.Still[i]) << '\n';
  return static_cast<bool>(out);
}

bool Load(TLook& look, const char* path) {
  std::ifstream in(path);
  if (!(in >> look.Columns >> look.Rows)) return false;
  const size_t n = static_cast<size_t>(look.Columns) * look.Rows;
  look.Sums.resize(n);
  look.Still.resize(n);
  for (size_t i = 0; i < n; ++i) {
    int still = 0;
    if (!(in >> std::hex >> look.Sums[i] >> std::dec >> still)) return false;
    look.Still[i] = static_cast<char>(still);
  }
  return true;
}

// Tiles that held still in `before` and differ in `now`.
int Moved(const TLook& before, const TLook& now) {
  if (before.Columns != now.Columns || before.Rows != now.Rows) return 1;
  int moved = 0;
  for (size_t i = 0; i < now.Sums.size(); ++i)
    if (before.Still[i] && before.Sums[i] != now.Sums[i]) ++moved;
  return moved;
}

int Usage() {
  std::fprintf(stderr,
               "usage: screen_probe sum [X Y W H] | pixel X Y | dark | plain X Y W H |"
               " mark|changed|steady|keep|like FILE [X Y W H]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  TScreen screen;
  if (!screen.Open()) {
    std::fprintf(stderr, "screen_probe: cannot open the display\n");
    return 2;
  }
  // The part of the screen to read: a rectangle, one pixel or all of it.
  TArea area = screen.Whole();
  const bool withFile = command == "mark" || command == "changed" || command == "steady" ||
                        command == "keep" || command == "like";
  if ((command == "sum" || command == "plain") && argc == 6) {
    if (!Area(screen, argv + 2, area)) return Usage();
  } else if (withFile && argc == 7) {
    if (!Area(screen, argv + 3, area)) return Usage();
  } else if (command == "pixel" && argc == 4) {
    char* corner[] = {argv[2], argv[3], const_cast<char*>("1"), const_cast<char*>("1")};
    if (!Area(screen, corner, area)) return Usage();
  } else if (!((command == "sum" || command == "dark") && argc == 2) && !(withFile && argc == 3)) {
    return Usage();
  }
  TShot shot;
  if (!screen.Capture(area, shot)) {
    std::fprintf(stderr, "screen_probe: cannot read the screen\n");
    return 2;
  }

  if (command == "sum") {
    std::printf("%016llx\n",
                static_cast<unsigned long long>(Checksum(shot, 0, 0, shot.Width, shot.Height)));
    return 0;
  }
  if (command == "pixel") {
    const uint32_t p = shot.At(0, 0);
    std::printf("srgb(%u,%u,%u)\n", p >> 16, (p >> 8) & 0xFF, p & 0xFF);
    return 0;
  }
  if (command == "dark" || command == "plain") {
    const uint32_t first = command == "dark" ? 0 : shot.Pixels[0];
    for (uint32_t p : shot.Pixels)
      if (p != first) return 1;
    return 0;
  }

  const char* file = argv[2];
  if (command == "keep") return SavePpm(shot, file) ? 0 : 2;
  if (command == "like") {
    TShot kept;
    if (!LoadPpm(kept, file)) return 2;
    return Alike(kept, shot) ? 0 : 1;
  }
  TLook before;
  if (command == "mark") {
    // An animation shows as tiles that differ between looks; uneven gaps between the looks
    // keep a periodic one from looking the same each time.
    TLook look = Tiles(shot);
    for (int gapMs : {60, 90, 50}) {
      usleep(static_cast<useconds_t>(gapMs) * 1000);
      if (!screen.Capture(area, shot)) return 2;
      const TLook next = Tiles(shot);
      for (size_t i = 0; i < look.Sums.size(); ++i)
        if (next.Sums[i] != look.Sums[i]) look.Still[i] = 0;
      look.Sums = next.Sums;
    }
    return Save(look, file) ? 0 : 2;
  }
  if (command == "changed") {
    if (!Load(before, file)) return 2;
    const int moved = Moved(before, Tiles(shot));
    if (moved > 0) std::printf("%d tiles changed\n", moved);
    return moved > 0 ? 0 : 1;
  }
  if (command == "steady") {
    TLook now = Tiles(shot);
    // Without an earlier look there is nothing to compare with yet.
    const bool earlier = Load(before, file);
    const bool steady = earlier && Moved(before, now) == 0;
    if (earlier && now.Columns == before.Columns && now.Rows == before.Rows)
      now.Still = before.Still;
    if (!Save(now, file)) return 2;
    return steady ? 0 : 1;
  }
  return Usage();
}
