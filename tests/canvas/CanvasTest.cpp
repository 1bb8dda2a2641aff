#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "base/Text.h"
#include "canvas/Canvas.h"
#include "tests/skin/SkinFixture.h"

namespace {

// Compares the four channels one by one, since a rounding step in one byte of the packed number
// would otherwise look like a huge difference: 0x0100 and 0x00FF are neighbours as numbers but far
// apart as colours.
void ExpectNear(uint32_t got, uint32_t want, int tolerance, const char* what) {
  for (int shift : {0, 8, 16, 24})
    EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF),
                tolerance)
        << what << std::hex << " got " << got << " want " << want;
}

TEST(Canvas, NewBitmapsAndEmptyOnes) {
  TBitmap argb = TBitmap::Create(3, 2, true), rgb = TBitmap::Create(3, 2, false);
  EXPECT_EQ(argb.GetPixel(2, 1), 0u);
  // Without an alpha channel a pixel reads back opaque, so a new bitmap is black here and
  // transparent above.
  EXPECT_EQ(rgb.GetPixel(2, 1), 0xFF000000u);
  EXPECT_TRUE(TBitmap::Create(0, 5).Empty());
  // A canvas on an empty bitmap (a picture that failed to load) draws nothing and holds up.
  TBitmap empty;
  {
    TCanvas c(empty);
    c.Clear(0xFFFFFFFFu);
    c.DrawImage(argb, 0, 0);
    c.FillRect(0xFFFFFFFFu, 0, 0, 2, 2);
  }
  TCanvas c(argb);
  // The other way round: an empty source must leave a good target as it was, even when it is to be
  // scaled from a size of zero.
  c.DrawImage(empty, 0, 0);
  c.DrawImageScaled(empty, 0, 0, 3, 2);
  EXPECT_EQ(argb.GetPixel(0, 0), 0u);
}

TEST(Canvas, LoadsPicturesAndGivesEmptyImagesForBadFiles) {
  skinfixture::TTree tree("canvas");
  std::string half = (tree.Root / "half.png").string();
  skinfixture::WritePng(half, 5, 3, 0x80C86432u);
  TBitmap img = TBitmap::LoadFromFile(half);
  ASSERT_EQ(img.Width(), 5);
  ASSERT_EQ(img.Height(), 3);
  EXPECT_EQ(img.GetPixel(0, 0), 0u);  // the fixture's transparent corner
  ExpectNear(img.GetPixel(4, 2), 0x80C86432u, 1, "half-transparent pixel");

  // A name outside ASCII must reach the file unharmed.
  std::string back = (tree.Root / "фон.png").string();
  skinfixture::WriteGradientPng(back, 10, 10);
  EXPECT_EQ(TBitmap::LoadFromFile(back).GetPixel(3, 4), 0xFF0F1440u);

  std::ofstream(tree.Root / "bad.png") << "PNG? no";
  EXPECT_TRUE(TBitmap::LoadFromFile((tree.Root / "bad.png").string()).Empty());
  EXPECT_TRUE(TBitmap::LoadFromFile((tree.Root / "missing.png").string()).Empty());
  EXPECT_TRUE(TBitmap::LoadFromFile(tree.Root.string()).Empty());
}

// A 2 x 2 picture of 24-bit BMP, bottom row first: blue, green / red, white.
std::string TinyBmp() {
  std::string b = "BM";
  auto le32 = [&b](uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>(v >> (8 * i));
  };
  auto le16 = [&b](uint16_t v) { b += static_cast<char>(v), b += static_cast<char>(v >> 8); };
  // File header, 14 bytes: the whole size of 70, a reserved zero, and the offset 54 where the
  // pixels start, after 14 + 40 bytes of headers. A row is 2 * 3 = 6 bytes, padded to 8, hence 16
  // for two rows.
  le32(54 + 16), le32(0), le32(54);
  le32(40), le32(2), le32(2), le16(1), le16(24), le32(0), le32(16), le32(2835), le32(2835), le32(0),
      le32(0);
  // The length is passed because the literal holds zero bytes, at which a plain C string would
  // end. Each pixel is stored blue, green, red.
  b += std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00", 8);  // blue, green, padding
  b += std::string("\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 8);  // red, white, padding
  return b;
}

// An 8-bit run-length BMP of the size whose data ends at once: every pixel takes the one
// palette colour, black, so a few bytes make a picture of any size.
std::string EmptyRleBmp(int32_t width, int32_t height) {
  std::string b = "BM";
  auto le32 = [&b](uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>(v >> (8 * i));
  };
  auto le16 = [&b](uint16_t v) { b += static_cast<char>(v), b += static_cast<char>(v >> 8); };
  le32(14 + 40 + 4 + 2), le32(0), le32(14 + 40 + 4);
  // 8 bits a pixel with compression 1, run-length coding. The picture data is 2 bytes long and the
  // palette has one entry, so the file takes 60 bytes whatever size it declares.
  le32(40), le32(static_cast<uint32_t>(width)), le32(static_cast<uint32_t>(height)), le16(1),
      le16(8), le32(1), le32(2), le32(2835), le32(2835), le32(1), le32(0);
  b += std::string("\0\0\0\0", 4);  // the palette
  b += std::string("\0\1", 2);      // end of the picture
  return b;
}

// The CRC-32 that PNG puts after each chunk, worked out bit by bit. The term 0u - (crc & 1) is all
// ones when the low bit is set and zero otherwise, so the polynomial is applied without a branch.
uint32_t Crc32(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (char ch : bytes) {
    crc ^= static_cast<unsigned char>(ch);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// A valid black PNG (1-bit grey) of the size, compressed by hand: the rows are all zero
// bytes, so a deflate block of repeated 258-byte matches holds them in a few kilobytes.
std::string BlackPng(uint32_t width, uint32_t height) {
  auto be32 = [](std::string& s, uint32_t v) {
    for (int i = 3; i >= 0; --i) s += static_cast<char>(v >> (8 * i));
  };
  auto chunk = [&be32](std::string& png, const char* type, const std::string& data) {
    be32(png, static_cast<uint32_t>(data.size()));
    std::string body = type + data;
    png += body;
    // The checksum covers the type and the data but not the length in front of them.
    be32(png, Crc32(body));
  };
  // Bytes before compression: each row has a filter byte and its pixels, eight to a byte, rounded
  // up. A 3 x 2 picture gives (1 + 1) * 2 = 4.
  const uint64_t raw = (1 + (width + 7) / 8) * uint64_t{height};
  std::string deflate;
  uint32_t bits = 0;
  int used = 0;
  // Appends a code to the bit stream, which fills each byte from its lowest bit. Header fields go
  // in low bit first, so they pass false for reversed.
  auto put = [&](uint32_t code, int length, bool reversed) {  // Huffman codes go MSB first
    for (int i = 0; i < length; ++i) {
      const int bit = reversed ? (code >> (length - 1 - i)) & 1 : (code >> i) & 1;
      bits |= static_cast<uint32_t>(bit) << used;
      if (++used == 8) deflate += static_cast<char>(bits), bits = 0, used = 0;
    }
  };
  put(1, 1, false), put(1, 2, false);  // the last block, fixed codes
  // A match copies earlier output, so one real byte must come before the first match; that is why
  // the count below starts at raw - 1.
  put(0x30, 8, true);                  // a literal zero
  uint64_t left = raw - 1;
  // 0xC5 is the fixed code for the longest match, 258 bytes, and the five zero bits mean distance
  // 1. Copying from one byte back repeats the zero, so 13 bits stand for 258 bytes.
  for (; left >= 258; left -= 258) put(0xC5, 8, true), put(0, 5, true);  // 258 back by 1
  // What is left is under 258 bytes and goes out as literals. A 40 x 30 picture has only 180
  // bytes, so it has no matches at all.
  for (; left > 0; --left) put(0x30, 8, true);
  put(0, 7, true);  // end of block
  // The last byte may be partly filled; its unused high bits stay zero.
  if (used > 0) deflate += static_cast<char>(bits);
  std::string zlib = "\x78\x01" + deflate;
  // The low sum starts at 1 and zeros never change it; the high sum adds that 1 for each byte,
  // which makes it raw modulo 65521. For 4 bytes the result is 0x00040001.
  be32(zlib, static_cast<uint32_t>(((raw % 65521) << 16) | 1));  // Adler-32 of zeros

  std::string png("\x89PNG\r\n\x1A\n", 8), header;
  be32(header, width), be32(header, height);
  header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, no interlace
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", zlib);
  chunk(png, "IEND", "");
  return png;
}

TEST(Canvas, DecodesOtherFormatsWhateverTheCaseOfTheirName) {
  skinfixture::TTree tree("canvas_bmp");
  std::ofstream(tree.Root / "IMG_0001.BMP", std::ios::binary) << TinyBmp();
  TBitmap img = TBitmap::LoadFromFile((tree.Root / "IMG_0001.BMP").string(), true);
  ASSERT_EQ(img.Width(), 2);
  EXPECT_FALSE(img.HasAlpha());
  // The row stored last is the top one, so red lands at (0, 0), and green from the row stored
  // first at (1, 1).
  EXPECT_EQ(img.GetPixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(img.GetPixel(1, 1), 0xFF00FF00u);
  std::ofstream(tree.Root / "FOTO.PNG", std::ios::binary) << BlackPng(3, 2);
  EXPECT_EQ(TBitmap::LoadFromFile((tree.Root / "FOTO.PNG").string()).GetPixel(2, 1), 0xFF000000u);
}

// Pictures are PNG, JPEG or BMP, whatever a file's name says; gdk-pixbuf's other loaders are
// never asked (a QuickTime atom around a PNG once declared a picture far beyond the size check).
TEST(Canvas, OnlyTheNamedFormatsAreDecoded) {
  skinfixture::TTree tree("canvas_formats");
  GdkPixbuf* pixel = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 3, 2);
  gdk_pixbuf_fill(pixel, 0x2040ff00u);
  const auto save = [&](const char* type) {
    gchar* data = nullptr;
    gsize size = 0;
    EXPECT_TRUE(gdk_pixbuf_save_to_buffer(pixel, &data, &size, type, nullptr, nullptr)) << type;
    std::string bytes(data, size);
    g_free(data);
    return bytes;
  };
  const std::string png = BlackPng(3, 2);
  std::string qtif;  // an "idat" atom with the PNG inside, as QuickTime pictures are stored
  const uint32_t atom = static_cast<uint32_t>(8 + png.size());
  for (int i = 3; i >= 0; --i) qtif.push_back(static_cast<char>(atom >> (8 * i)));
  qtif += "idat" + png;
  const struct {
    const char* Name;
    std::string Bytes;
    bool Loads;
  } cases[] = {
      {"photo.jpg", save("jpeg"), true},
      {"photo.png", save("jpeg"), true},
      {"anim.gif", save("ico"), false},
      {"picture.png", save("ico"), false},
      {"wrapped.png", qtif, false},
      {"wrapped.bmp", qtif, false},
      // A BMP whose header says it is 3.8 GB long: its reader would allocate that first.
      {"header.bmp",
       std::string("BM\x0a\0\0\0\0\0\0\0", 10) + std::string(16, '\xe4') + std::string(30, '\0'),
       false},
  };
  g_object_unref(pixel);
  for (const auto& c : cases) {
    std::ofstream(tree.Root / c.Name, std::ios::binary) << c.Bytes;
    TPictureLoad load;
    TBitmap img = TBitmap::LoadFromFile((tree.Root / c.Name).string(), true, {}, &load);
    EXPECT_EQ(!img.Empty(), c.Loads) << c.Name;
    if (c.Loads) {
      EXPECT_EQ(img.Width(), 3) << c.Name;
    } else {
      EXPECT_EQ(load.Fault, TPictureFault::pfUndecodable) << c.Name;
    }
  }
}

// Only regular files of sane size are read: anything else would block the program or fill
// its memory.
TEST(Canvas, PicturesAreOnlyTakenFromRegularFilesOfSaneSize) {
  namespace fs = std::filesystem;
  skinfixture::TTree tree("canvas_inputs");
  // Opening a pipe to read waits for a writer, and none ever comes here, so a loader that opened
  // it plainly would hang the test.
  ASSERT_EQ(::mkfifo((tree.Root / "fifo.png").c_str(), 0600), 0);
  // The name is a link to a device that yields zeros without end; the check has to look at what
  // the link leads to.
  fs::create_symlink("/dev/zero", tree.Root / "zero.png");
  fs::create_directories(tree.Root / "folder.png");
  // 67 million pixels: more than any picture is given, however small its file.
  std::ofstream(tree.Root / "huge.png", std::ios::binary) << BlackPng(32767, 2049);
  // 72 million pixels from a file of 60 bytes: the size of the file says nothing about the memory
  // needed.
  std::ofstream(tree.Root / "huge.bmp", std::ios::binary) << EmptyRleBmp(8000, 9000);
  for (const char* name : {"fifo.png", "zero.png", "folder.png", "huge.png", "huge.bmp"})
    EXPECT_TRUE(TBitmap::LoadFromFile((tree.Root / name).string()).Empty()) << name;
  // Pictures of 12 and 6 million pixels from the same builders do load, so the refusals above come
  // from the size and not from the way the files are made.
  std::ofstream(tree.Root / "big.png", std::ios::binary) << BlackPng(4000, 3000);
  EXPECT_EQ(TBitmap::LoadFromFile((tree.Root / "big.png").string()).Width(), 4000);
  std::ofstream(tree.Root / "big.bmp", std::ios::binary) << EmptyRleBmp(3000, 2000);
  EXPECT_EQ(TBitmap::LoadFromFile((tree.Root / "big.bmp").string()).Height(), 2000);
}

// Why a picture gave no image, and its declared size: asked before a single pixel is
// decoded, in PNG and in the formats that gdk-pixbuf reads alike.
TEST(Canvas, ALoadTellsWhyAPictureGaveNoImage) {
  namespace fs = std::filesystem;
  skinfixture::TTree tree("canvas_report");
  ASSERT_EQ(::mkfifo((tree.Root / "fifo.png").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", tree.Root / "zero.png");
  fs::create_directories(tree.Root / "folder.png");
  std::ofstream(tree.Root / "big.png", std::ios::binary) << BlackPng(4000, 3000);
  std::ofstream(tree.Root / "big.bmp", std::ios::binary) << EmptyRleBmp(3000, 2000);
  // The signature and the header chunk take 8 + 25 = 33 bytes, so 50 bytes keep the declared size
  // whole and break off inside the pixel data.
  std::ofstream(tree.Root / "cut.png", std::ios::binary) << BlackPng(40, 30).substr(0, 50);
  std::ofstream(tree.Root / "text.png") << "PNG? no";
  std::ofstream(tree.Root / "small.png", std::ios::binary) << BlackPng(40, 30);
  const struct {
    const char* Name;
    TPictureFault Fault;
    int Width, Height;
  } cases[] = {
      {"missing.png", TPictureFault::pfMissing, 0, 0},
      {"fifo.png", TPictureFault::pfNotAFile, 0, 0},
      {"zero.png", TPictureFault::pfNotAFile, 0, 0},
      {"folder.png", TPictureFault::pfNotAFile, 0, 0},
      {"big.png", TPictureFault::pfTooLarge, 4000, 3000},
      {"big.bmp", TPictureFault::pfTooLarge, 3000, 2000},
      {"cut.png", TPictureFault::pfUndecodable, 40, 30},
      {"text.png", TPictureFault::pfUndecodable, 0, 0},
      {"small.png", TPictureFault::pfNone, 40, 30},
  };
  for (const auto& c : cases) {
    // The callback gets the declared size and decides whether to go on. Its limit of 1000 a side
    // refuses both big pictures, which load without it in the test above.
    int asked = 0;
    TPictureLoad load;
    TBitmap img = TBitmap::LoadFromFile((tree.Root / c.Name).string(), false,
                                        [&asked](int width, int height) {
                                          ++asked;
                                          return width <= 1000 && height <= 1000;
                                        },
                                        &load);
    EXPECT_EQ(load.Fault, c.Fault) << c.Name;
    EXPECT_EQ(img.Empty(), c.Fault != TPictureFault::pfNone) << c.Name;
    // Sizes are compared only for a picture that loaded or was refused as too large. The callback
    // may be asked more than once, so the test wants at least one call and no exact number.
    if (c.Fault == TPictureFault::pfNone || c.Fault == TPictureFault::pfTooLarge) {
      EXPECT_EQ(load.Width, c.Width) << c.Name;
      EXPECT_EQ(load.Height, c.Height) << c.Name;
      EXPECT_GE(asked, 1) << c.Name;
    }
    // With no regular file there is no size to ask about, so the callback must not run.
    if (c.Fault == TPictureFault::pfNotAFile || c.Fault == TPictureFault::pfMissing) {
      EXPECT_EQ(asked, 0) << c.Name;
    }
  }
}

TEST(Canvas, ColumnAlphaKeepsTheColour) {
  TBitmap b = TBitmap::Create(4, 3, true);
  {
    TCanvas c(b);
    c.Clear(0xFFC86432u);
  }
  // Cairo keeps colours multiplied by alpha, so a low alpha loses precision. At alpha 25 a red of
  // 200 is kept as about 20 and reads back as 20 * 255 / 25 = 204, which needs the tolerance of 5.
  struct {
    uint8_t Alpha;
    int Tolerance;
  } cases[] = {{255, 0}, {229, 1}, {128, 1}, {25, 5}};
  for (auto k : cases) {
    b.SetColumnAlpha(1, k.Alpha);
    ExpectNear(b.GetPixel(1, 2), (uint32_t{k.Alpha} << 24) | 0xC86432u, k.Tolerance, "column");
    // The columns on both sides must stay exactly as they were.
    EXPECT_EQ(b.GetPixel(0, 2), 0xFFC86432u);
    EXPECT_EQ(b.GetPixel(2, 0), 0xFFC86432u);
    b.SetColumnAlpha(1, 255);
  }
}

TEST(Canvas, ImagesBlendByAlphaAndClearReplaces) {
  TBitmap target = TBitmap::Create(6, 6, true);
  TBitmap red = TBitmap::Create(2, 2, true);
  {
    TCanvas c(red);
    c.Clear(0x80FF0000u);
  }
  TCanvas c(target);
  c.Clear(0xFF0000FFu);
  c.DrawImage(red, 1, 1);
  ExpectNear(target.GetPixel(1, 1), 0xFF80007Fu, 1, "blend");
  EXPECT_EQ(target.GetPixel(3, 3), 0xFF0000FFu);
  {
    TCanvas clipped(target);
    clipped.SetClip({0, 0, 2, 2});
    clipped.Clear(0);
  }
  EXPECT_EQ(target.GetPixel(1, 1), 0u);
  ExpectNear(target.GetPixel(2, 2), 0xFF80007Fu, 1, "outside the cleared rectangle");
  c.DrawImageScaled(red, 2, 2, 4, 4);
  EXPECT_EQ(target.GetPixel(1, 3), 0xFF0000FFu);
  ExpectNear(target.GetPixel(5, 5), 0xFF80007Fu, 1, "scaled");
  c.DrawImagePart(red, 0, 4, 1, 1, 1, 1);
  ExpectNear(target.GetPixel(0, 4), 0xFF80007Fu, 1, "part");
  EXPECT_EQ(target.GetPixel(1, 4), 0xFF0000FFu);
}

TEST(Canvas, TextureIsTiledFromTheOrigin) {
  TBitmap tile = TBitmap::Create(3, 1, true);
  tile.SetPixel(0, 0, 0xFFFF0000u);
  tile.SetPixel(1, 0, 0xFF00FF00u);
  tile.SetPixel(2, 0, 0xFF0000FFu);
  TBitmap target = TBitmap::Create(10, 2, true);
  TCanvas c(target);
  // The pattern is anchored at x = 0 of the target, not at the rectangle. The fill covers x 4 to
  // 8, and x modulo 3 picks the tile pixel: 4 gives 1 (green), 6 gives 0 (red), 8 gives 2 (blue).
  c.FillRectTexture(tile, 4, 0, 5, 2);
  EXPECT_EQ(target.GetPixel(3, 0), 0u);
  EXPECT_EQ(target.GetPixel(4, 0), 0xFF00FF00u);
  EXPECT_EQ(target.GetPixel(6, 1), 0xFFFF0000u);
  EXPECT_EQ(target.GetPixel(8, 1), 0xFF0000FFu);
  EXPECT_EQ(target.GetPixel(9, 1), 0u);
}

TEST(Canvas, ShapesAndLines) {
  TBitmap b = TBitmap::Create(40, 40, true);
  TCanvas c(b);
  const TColor ink = 0xFFFFFFFFu;
  // A five-pointed star drawn as one crossing outline: the middle is outside (alternate fill).
  c.FillPolygon(ink, {{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}});
  EXPECT_EQ(b.GetPixel(20, 20), 0u);
  EXPECT_EQ(b.GetPixel(20, 5), ink);
  c.Clear(0);
  // The numbers are the corner and size of the enclosing box, x 10 to 30 and y 10 to 20. So (20,
  // 15) is the centre, while the box's own corner stays empty.
  c.FillEllipse(ink, 10, 10, 20, 10);
  EXPECT_EQ(b.GetPixel(20, 15), ink);
  EXPECT_EQ(b.GetPixel(10, 10), 0u);
  EXPECT_EQ(b.GetPixel(20, 21), 0u);

  // One-pixel pens on whole coordinates cover exactly one row, with or without smoothing.
  for (bool smooth : {false, true}) {
    // In cairo a one-pixel line centred on y = 10 straddles rows 9 and 10 and would smooth into
    // two half-strength rows; the test demands full ink in row 10 and none beside it.
    c.Clear(0);
    c.SetAntialias(smooth);
    c.DrawLine(ink, 1, 2, 10, 30, 10);
    c.DrawPolyline(ink, 1, {{2, 20}, {30, 20}});
    for (int y : {10, 20}) {
      EXPECT_EQ(b.GetPixel(15, y), ink) << smooth << y;
      EXPECT_EQ(b.GetPixel(15, y - 1), 0u) << smooth << y;
      EXPECT_EQ(b.GetPixel(15, y + 1), 0u) << smooth << y;
    }
  }
  c.SetAntialias(false);
  c.Clear(0);
  c.DrawLine(ink, 1, 2, 5, 39, 5, true);  // dashes of 8 on, 4 off
  // The pattern repeats every 12 pixels from the start of the line: x 2 to 9 is ink, 10 to 13 is
  // gap, and 14 is ink again.
  for (int x = 2; x < 34; ++x) EXPECT_EQ(b.GetPixel(x, 5), (x - 2) % 12 < 8 ? ink : 0u) << x;
}

TEST(Canvas, TextIsDrawnAndMeasured) {
  TFontFace font{"Verdana", 14};
  // Sizes are compared loosely, because exact ones depend on the fonts installed.
  TTextSize one = MeasureText(font, Ru("FН")), two = MeasureText(font, Ru("FВКП"));
  EXPECT_GT(one.Height, 10);
  EXPECT_GT(two.Width, one.Width);
  EXPECT_EQ(MeasureText(font, "").Width, 0);
  EXPECT_GT(MeasureText(TFontFace{"", 14}, "W").Width, 0);  // no family: sans-serif

  TBitmap b = TBitmap::Create(100, 40, true);
  {
    TCanvas c(b);
    c.DrawText(font, 0xFFFFFFFFu, 5, 5, Ru("Шрифт"));
  }
  int ink = 0, outside = 0;
  TTextSize size = MeasureText(font, Ru("Шрифт"));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 100; ++x) {
      if (b.GetPixel(x, y) == 0) continue;
      // The drawing position is the top left corner of the measured box, and no pixel, not even a
      // faint smoothed one, may fall outside that box.
      bool inside = x >= 5 && x < 5 + size.Width && y >= 5 && y < 5 + size.Height;
      ++(inside ? ink : outside);
    }
  // Guards the check below, which would also pass if nothing had been drawn.
  EXPECT_GT(ink, 30);
  EXPECT_EQ(outside, 0);
}

}  // namespace
