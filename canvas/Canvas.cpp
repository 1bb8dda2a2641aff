/*
 * Decodes pictures into Cairo image surfaces and draws images, shapes and Pango text on them. A
 * file is read under a byte limit and its declared size is checked before pixels are allocated;
 * then libpng decodes it straight into a surface, or gdk-pixbuf decodes it and its pixels are
 * converted. Both ways end in a bitmap that owns its surface. Pixels with transparency are stored
 * premultiplied, so the pixel accessors convert from and to straight colours. A canvas keeps one
 * Cairo context for its lifetime: clip and antialiasing persist in it between calls, while calls
 * that change scale, dash or line width save and restore the state.
 */
#include "canvas/Canvas.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <pango/pangocairo.h>
#include <png.h>
#include <sys/stat.h>

#include <csetjmp>
#include <cstring>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "base/FileRead.h"
#include "base/Text.h"
#include "canvas/PixelMemory.h"

namespace {

// Takes the eight bits at shift (24 alpha, 16 red, 8 green, 0 blue) to Cairo's range of 0 to 1:
// 0x80 becomes 128 / 255, about 0.502.
double Channel(TColor c, int shift) { return ((c >> shift) & 0xFF) / 255.0; }

// Pixel centres lie at .5: a pen of odd width on whole coordinates is moved by half a pixel
// so that a line at x = 10 covers column 10 and stays crisp.
double PenOffset(double width) { return std::fmod(width, 2.0) == 1.0 ? 0.5 : 0.0; }

// Null is accepted because Adopt passes on whatever surface it was given, and Cairo's own error
// surfaces are released the same way as good ones.
void DestroySurface(cairo_surface_t* s) {
  if (s) cairo_surface_destroy(s);
}

// The caller frees the description. The absolute size is in Pango units and does not depend on the
// resolution of the font map: 12 points give 16 pixels, passed as 16 * PANGO_SCALE.
PangoFontDescription* MakeFont(const TFontFace& font) {
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(
      desc, font.Name.empty() ? "sans-serif" : Cp1251ToUtf8(font.Name).c_str());
  // Points at 96 dpi: a point is 96/72 pixels.
  pango_font_description_set_absolute_size(desc, font.SizePt * 96.0 / 72.0 * PANGO_SCALE);
  if (font.Bold) pango_font_description_set_weight(desc, PANGO_WEIGHT_BOLD);
  return desc;
}

// The caller releases the layout with g_object_unref. The layout keeps its own copy of the font
// description, so the one made here is freed at once.
PangoLayout* MakeLayout(cairo_t* cr, const TFontFace& font, const std::string& utf8) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = MakeFont(font);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
  return layout;
}

// Measuring needs a context but no canvas, so one on a surface of a single pixel is made at the
// first call and kept until the process ends. The context holds its own reference to the surface,
// which is why the local one is dropped.
cairo_t* MeasuringContext() {
  static cairo_t* cr = [] {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* c = cairo_create(s);
    cairo_surface_destroy(s);
    return c;
  }();
  return cr;
}

bool EndsWithPng(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  // Through unsigned char, because tolower is undefined for the negative values that bytes of a
  // non-ASCII name can have as plain char.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".png";
}

// Pictures are read like every other input: only a regular file, never more than this.
constexpr size_t MaxPictureBytes = 64u << 20;
// A small file can declare a picture of any size; one larger than this is refused before its
// pixels are allocated. It is more than a photograph of 60 megapixels needs.
constexpr int64_t MaxPicturePixels = int64_t{64} << 20;
constexpr int64_t MaxPictureSide = 32767;  // the most an image surface can hold

// The sides are tested before the product, which therefore cannot overflow. 8192 x 8192 is exactly
// MaxPicturePixels and passes; 8192 x 8193 does not, though both sides are within their limit.
bool SanePictureSize(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide &&
         width * height <= MaxPicturePixels;
}

// The size that a PNG's header declares; false when the bytes do not start like a PNG.
bool PngHeaderSize(const std::string& bytes, int64_t& width, int64_t& height) {
  // The length is given because the literal contains zero bytes. The signature (bytes 0 to 7) and
  // the chunk name (12 to 15) are compared; the chunk length between them is not. The two sides
  // follow at 16 and 20, hence the minimum of 24 bytes.
  static constexpr std::string_view kStart("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
  if (bytes.size() < 24 || std::string_view(bytes).substr(0, 8) != kStart.substr(0, 8) ||
      std::string_view(bytes).substr(12, 4) != kStart.substr(12, 4))
    return false;
  // Big-endian, gathered in 64 bits so that a side with its top bit set stays a large positive
  // number and fails the size check instead of turning negative. Bytes 00 00 07 80 give 1920.
  auto be32 = [&bytes](size_t at) {
    int64_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  width = be32(16);
  height = be32(20);
  return true;
}

// Carries the caller's size check into the decoder's callback, and the declared size and the
// refusal back out. Width and Height stay 0 when decoding fails before a size is known.
struct TSizeGate {
  const TPictureSizeCheck* Accept = nullptr;
  bool Refused = false;
  int Width = 0, Height = 0;
};

// The built-in limits come first, so the casts to int lose nothing when the caller's check runs. A
// null pointer or an empty check leaves just the built-in limits.
bool SizeAllowed(const TPictureSizeCheck* accept, int64_t width, int64_t height) {
  return SanePictureSize(width, height) &&
         (!accept || !*accept || (*accept)(static_cast<int>(width), static_cast<int>(height)));
}

// Handler of the loader's size-prepared signal; data is the gate that DecodePixbuf connected. The
// size is noted before the verdict, so that a refused picture can still be reported with its
// dimensions.
void RefuseHugePicture(GdkPixbufLoader* loader, int width, int height, gpointer data) {
  auto* gate = static_cast<TSizeGate*>(data);
  gate->Width = width;
  gate->Height = height;
  if (SizeAllowed(gate->Accept, width, height)) return;
  gate->Refused = true;
  // A size of nothing tells the decoders to stop before they allocate the pixels.
  gdk_pixbuf_loader_set_size(loader, 0, 0);
}

// The formats a picture may have: PNG, JPEG and BMP, told by their first bytes. gdk-pixbuf
// knows many more, whose loaders may allocate what the size check never sees; none of them is
// asked.
const char* PictureFormat(const std::string& bytes) {
  const std::string_view head(bytes.data(), std::min<size_t>(bytes.size(), 8));
  if (head.substr(0, 8) == std::string_view("\x89PNG\r\n\x1A\n", 8)) return "png";
  if (head.substr(0, 3) == "\xFF\xD8\xFF") return "jpeg";
  if (head.substr(0, 2) == "BM") return "bmp";
  return nullptr;
}

// The size that a BMP's header declares; false when the header is none that BMP files have.
// gdk-pixbuf's reader allocates what the header's own size field asks before it looks at the
// picture's size, so a header is checked here before the reader sees it.
bool BmpHeaderSize(const std::string& bytes, int64_t& width, int64_t& height) {
  // The last field read is the height of the longer headers, four bytes at offset 22, so 26 bytes
  // cover every read below.
  if (bytes.size() < 26) return false;
  const auto le32 = [&bytes](size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  const uint32_t headerSize = le32(14);
  // Both sides share the four bytes at 18, width in the low half: 0x00F00140 is 320 x 240.
  if (headerSize == 12) {  // the old OS/2 header: 16-bit sides
    width = le32(18) & 0xFFFF;
    height = le32(18) >> 16;
    return true;
  }
  if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 64 &&
      headerSize != 108 && headerSize != 124)
    return false;
  // The width keeps its sign, and a negative one is turned down by SanePictureSize. The height is
  // widened to 64 bits before abs, because the lowest 32-bit value has no positive counterpart in
  // 32 bits.
  width = static_cast<int32_t>(le32(18));
  // A negative height is a picture stored from the top down.
  height = std::abs(static_cast<int64_t>(static_cast<int32_t>(le32(22))));
  return true;
}

// A picture of one of those formats; null when it cannot be decoded or is refused by its size
// (gate.Refused).
GdkPixbuf* DecodePixbuf(const std::string& bytes, TSizeGate& gate) {
  const char* format = PictureFormat(bytes);
  if (!format) return nullptr;
  // For a BMP the size check runs here, before a loader exists; PNG and JPEG meet it in the
  // size-prepared handler. The gate's fields are int, so the sides are clamped for the report
  // while the check uses the full values.
  if (std::string_view(format) == "bmp") {
    int64_t width = 0, height = 0;
    if (!BmpHeaderSize(bytes, width, height)) return nullptr;
    gate.Width = static_cast<int>(std::clamp<int64_t>(width, 0, INT32_MAX));
    gate.Height = static_cast<int>(std::clamp<int64_t>(height, 0, INT32_MAX));
    if (!SizeAllowed(gate.Accept, width, height)) {
      gate.Refused = true;
      return nullptr;
    }
  }
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(format, nullptr);
  if (!loader) return nullptr;
  g_signal_connect(loader, "size-prepared", G_CALLBACK(RefuseHugePicture), &gate);
  GError* error = nullptr;
  bool ok = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()),
                                    bytes.size(), &error) != FALSE;
  g_clear_error(&error);
  // The loader must be closed either way; its verdict counts only after a good write.
  ok = gdk_pixbuf_loader_close(loader, ok ? &error : nullptr) != FALSE && ok;
  g_clear_error(&error);
  // The loader owns the pixbuf it returns. The extra reference keeps the pixbuf alive past the
  // release of the loader and belongs to the caller.
  GdkPixbuf* pb = ok && !gate.Refused ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  if (pb) g_object_ref(pb);
  g_object_unref(loader);
  return pb;
}

// What a PNG decode reads from and where libpng's errors go.
struct TPngRead {
  // A reference, not a copy: the bytes must outlive the decode.
  const std::string& Bytes;
  size_t Offset = 0;
  jmp_buf Fail;
};

// Offset never passes the end, so the subtraction cannot wrap. png_error does not return, so the
// copy runs only when all the requested bytes are there.
void PngReadBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* r = static_cast<TPngRead*>(png_get_io_ptr(png));
  if (r->Bytes.size() - r->Offset < length) png_error(png, "cut short");
  std::copy_n(r->Bytes.data() + r->Offset, length, data);
  r->Offset += length;
}

// libpng does not allow an error handler to return. The jump lands at the setjmp in DecodePng and
// runs no destructors, which is why that function holds its resources in plain pointers and frees
// them by hand.
void PngError(png_structp png, png_const_charp /*message*/) {
  longjmp(static_cast<TPngRead*>(png_get_error_ptr(png))->Fail, 1);
}

// Replaces libpng's default handler, which prints warnings to stderr.
void PngWarning(png_structp, png_const_charp) {}

// Rounded alpha * colour / 255 without a division. For 128 and 255: 32640 + 128 = 32768, plus
// 32768 >> 8 = 128 makes 32896, and the last shift gives 128. An alpha of 255 would return the
// colour unchanged.
inline uint8_t MultiplyAlpha(uint8_t alpha, uint8_t colour) {
  const int t = alpha * colour + 0x80;
  return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

// RGBA bytes to premultiplied ARGB words, in place.
void PremultiplyRow(png_structp, png_row_infop row, png_bytep data) {
  // Steps by four bytes a pixel, which holds because DecodePng adds a filler to rows without
  // alpha. A pixel of alpha 0 becomes a zero word, whatever colour it carried.
  for (png_size_t i = 0; i < row->rowbytes; i += 4) {
    uint8_t* p = data + i;
    const uint8_t a = p[3];
    uint32_t pixel = 0;
    if (a != 0) {
      uint8_t r = p[0], g = p[1], b = p[2];
      if (a != 0xFF) {
        r = MultiplyAlpha(a, r);
        g = MultiplyAlpha(a, g);
        b = MultiplyAlpha(a, b);
      }
      pixel = (uint32_t{a} << 24) | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
    }
    // The word is stored in the machine's byte order, as Cairo expects; memcpy avoids writing a
    // uint32_t through a byte pointer.
    std::memcpy(p, &pixel, sizeof pixel);
  }
}

// RGB bytes with their filler to opaque XRGB words, in place.
void OpaqueRow(png_structp, png_row_infop row, png_bytep data) {
  for (png_size_t i = 0; i < row->rowbytes; i += 4) {
    uint8_t* p = data + i;
    const uint32_t pixel =
        0xFF000000u | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[2]};
    std::memcpy(p, &pixel, sizeof pixel);
  }
}

// Reads the whole PNG into a new surface: 8-bit RGB as RGB24, anything with transparency as
// premultiplied ARGB32, palettes, grey and 16-bit channels widened or narrowed to 8 bits, the
// pixels Cairo's own reader would give. Null for bytes libpng cannot read through.
cairo_surface_t* DecodePng(const std::string& bytes) {
  TPngRead read{bytes};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, PngError, PngWarning);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  // Set before the jump point: what the failure path must free.
  cairo_surface_t* volatile surface = nullptr;
  // Both pointers are volatile because they are assigned after setjmp: the value of an ordinary
  // local changed in between would be indeterminate after the jump.
  png_bytep* volatile rows = nullptr;
  // Reached first with setjmp returning 0, and again with 1 after any libpng error or a png_error
  // call below. Whatever is still null at that moment is skipped by the cleanup.
  if (!info || setjmp(read.Fail)) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    delete[] rows;
    if (surface) cairo_surface_destroy(surface);
    return nullptr;
  }
  png_set_read_fn(png, &read, PngReadBytes);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colourType = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
  // Checked here too, since LoadPng can be handed bytes directly, without the header check in
  // LoadFromFile.
  if (!SanePictureSize(width, height)) png_error(png, "size");
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (depth < 8) png_set_packing(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
  // Only rows without alpha get the filler, so both kinds end up with four bytes a pixel, as the
  // row transforms and the surface layout need.
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  // After the update the header describes the converted rows, not the file. The row transforms
  // rely on this layout, so anything but 8-bit RGB or RGBA stops the decode.
  png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
  if (depth != 8 || (colourType != PNG_COLOR_TYPE_RGB && colourType != PNG_COLOR_TYPE_RGB_ALPHA))
    png_error(png, "pixel format");
  const bool alpha = colourType == PNG_COLOR_TYPE_RGB_ALPHA;
  png_set_read_user_transform_fn(png, alpha ? PremultiplyRow : OpaqueRow);
  surface = CreatePixelSurface(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                               static_cast<int>(width), static_cast<int>(height));
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) png_error(png, "memory");
  unsigned char* data = cairo_image_surface_get_data(surface);
  const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
  rows = new png_bytep[height];
  // The row pointers lead into the surface itself, so libpng writes the pixels in place. They
  // follow Cairo's stride, which may exceed width * 4.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = data + y * stride;
  png_read_image(png, rows);
  // Reads on to the end of the file, so a PNG that breaks off after its pixels also fails and
  // gives null.
  png_read_end(png, info);
  png_destroy_read_struct(&png, &info, nullptr);
  delete[] rows;
  // The pixels were written without Cairo's knowledge; this makes it drop anything it has cached
  // for the surface.
  cairo_surface_mark_dirty(surface);
  return surface;
}

}  // namespace

// Skins are hundreds of small PNGs: they are decoded straight into premultiplied pixels,
// saving the pixbuf and the conversion pass, and into memory that suits their size
// (canvas/PixelMemory). Anything this reader cannot read (another format behind the name)
// goes the general way.
TBitmap TBitmap::LoadPng(const std::string& bytes, bool opaqueAsRgb, bool* damaged) {
  // damaged is set to true on failure and otherwise left alone, so the caller initialises it.
  cairo_surface_t* s = DecodePng(bytes);
  if (!s) {
    if (damaged) *damaged = true;
    return {};
  }
  cairo_format_t format = cairo_image_surface_get_format(s);
  if (format == CAIRO_FORMAT_ARGB32 || (format == CAIRO_FORMAT_RGB24 && opaqueAsRgb))
    return Adopt(s);
  TBitmap argb;
  if (format == CAIRO_FORMAT_RGB24) {
    argb = Create(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), true);
    TCanvas c(argb);
    // Adopt takes over a reference, so the temporary bitmap gets one of its own and the destroy
    // below drops the original. The copy turns opaque RGB24 into ARGB32 for callers that did not
    // ask for RGB.
    c.DrawImagePart(Adopt(cairo_surface_reference(s)), 0, 0, 0, 0, argb.Width(), argb.Height());
  }
  cairo_surface_destroy(s);
  return argb;
}

// A zero or negative side gives an empty bitmap, and so does a surface that cannot be allocated,
// through Adopt.
TBitmap TBitmap::Create(int width, int height, bool withAlpha) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == 0 || height == 0) return {};
  return Adopt(
      CreatePixelSurface(withAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height));
}

// Takes over the caller's reference in every case: a failed surface is destroyed here and an empty
// bitmap returned, so the caller must not destroy it again.
TBitmap TBitmap::Adopt(cairo_surface_t* surface) {
  TBitmap b;
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    DestroySurface(surface);
    return b;
  }
  b.Surface_.reset(surface, DestroySurface);
  b.Width_ = cairo_image_surface_get_width(surface);
  b.Height_ = cairo_image_surface_get_height(surface);
  return b;
}

TBitmap TBitmap::LoadFromFile(const std::string& pathUtf8, bool opaqueAsRgb) {
  return LoadFromFile(pathUtf8, opaqueAsRgb, nullptr, nullptr);
}

// Returns an empty bitmap on failure, with the reason in the report. The report is reset first, so
// nothing from an earlier load remains in it.
TBitmap TBitmap::LoadFromFile(const std::string& pathUtf8, bool opaqueAsRgb,
                              const TPictureSizeCheck& accept, TPictureLoad* report) {
  TPictureLoad ignored;
  TPictureLoad& r = report ? *report : ignored;
  r = TPictureLoad{};
  TReadResult file = ReadFileBytes(pathUtf8, MaxPictureBytes);
  if (!file.Ok()) {
    struct stat st;
    if (file.Status == TReadStatus::rsMissing)
      r.Fault = TPictureFault::pfMissing;
    else if (file.Status == TReadStatus::rsTooLarge)
      r.Fault = TPictureFault::pfFileTooLarge;
    else if (::stat(pathUtf8.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
      r.Fault = TPictureFault::pfNotAFile;
    else
      r.Fault = TPictureFault::pfUnreadable;
    r.Error = file.Error;
    return {};
  }
  int64_t width = 0, height = 0;
  const bool png = PngHeaderSize(file.Bytes, width, height);
  if (png) {
    r.Width = static_cast<int>(std::clamp<int64_t>(width, 0, INT32_MAX));
    r.Height = static_cast<int>(std::clamp<int64_t>(height, 0, INT32_MAX));
    // A side of zero counts as a broken file, not as a picture that is too large.
    if (width <= 0 || height <= 0) {
      r.Fault = TPictureFault::pfUndecodable;
      return {};
    }
    if (!SizeAllowed(&accept, width, height)) {
      r.Fault = TPictureFault::pfTooLarge;
      return {};
    }
  }
  // Either sign is enough: a PNG under another name is decoded here, and a JPEG named .png fails
  // in LoadPng and goes on to gdk-pixbuf, since its header is no PNG header.
  if (EndsWithPng(pathUtf8) || png) {
    bool damaged = false;
    if (TBitmap picture = LoadPng(file.Bytes, opaqueAsRgb, &damaged); !picture.Empty())
      return picture;
    // gdk-pixbuf would give the rows of a PNG cut short as a whole picture; a PNG that
    // libpng cannot read is damaged, whoever reads it.
    if (damaged && png) {
      r.Fault = TPictureFault::pfUndecodable;
      return {};
    }
  }
  TSizeGate gate{&accept};
  GdkPixbuf* pb = DecodePixbuf(file.Bytes, gate);
  // Copied only when the decoder learned a size, so that zeros do not overwrite what the PNG
  // header gave.
  if (gate.Width > 0 || gate.Height > 0) {
    r.Width = gate.Width;
    r.Height = gate.Height;
  }
  if (!pb) {
    // Too large is reported only for a refusal with two positive sides. A BMP with a width of 0 is
    // refused as well, but is reported as undecodable.
    r.Fault = gate.Refused && gate.Width > 0 && gate.Height > 0 ? TPictureFault::pfTooLarge
                                                                : TPictureFault::pfUndecodable;
    return {};
  }
  int w = gdk_pixbuf_get_width(pb), h = gdk_pixbuf_get_height(pb);
  int channels = gdk_pixbuf_get_n_channels(pb), stride = gdk_pixbuf_get_rowstride(pb);
  bool alpha = gdk_pixbuf_get_has_alpha(pb);
  const guchar* src = gdk_pixbuf_read_pixels(pb);
  cairo_surface_t* s =
      CreatePixelSurface(alpha || !opaqueAsRgb ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, w, h);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    g_object_unref(pb);
    r.Fault = TPictureFault::pfUndecodable;
    return {};
  }
  cairo_surface_flush(s);
  unsigned char* dst = cairo_image_surface_get_data(s);
  int dstride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    const guchar* p = src + static_cast<size_t>(y) * stride;
    auto* q = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * dstride);
    for (int x = 0; x < w; ++x, p += channels) {
      uint32_t a = alpha ? p[3] : 255;
      // Rounded premultiplication: 200 at alpha 128 becomes (25600 + 127) / 255 = 100, and alpha
      // 255 keeps the colour. Within this loop r is the red channel and hides the report of the
      // same name.
      uint32_t r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
      q[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(s);
  g_object_unref(pb);
  return Adopt(s);
}

bool TBitmap::HasAlpha() const {
  return Surface_ && cairo_image_surface_get_format(Surface_.get()) == CAIRO_FORMAT_ARGB32;
}

// Returns straight, not premultiplied, ARGB. A position outside the bitmap gives 0, the same as a
// fully transparent pixel.
uint32_t TBitmap::GetPixel(int x, int y) const {
  if (Empty() || x < 0 || y < 0 || x >= Width_ || y >= Height_) return 0;
  cairo_surface_flush(Surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(Surface_.get());
  int stride = cairo_image_surface_get_stride(Surface_.get());
  uint32_t px = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride)[x];
  // The top byte of an RGB24 pixel is undefined in Cairo, so it is set to opaque.
  if (!HasAlpha()) return px | 0xFF000000u;
  uint32_t a = px >> 24;
  if (a == 0) return 0;
  // Undoes the premultiplication with rounding, capped at 255 in case a colour exceeds its alpha.
  // Precision is lost on the way: 200 stored at alpha 128 is 100 and comes back as (25500 + 64) /
  // 128 = 199.
  auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (un((px >> 16) & 0xFF) << 16) | (un((px >> 8) & 0xFF) << 8) | un(px & 0xFF);
}

// Takes straight ARGB and stores it premultiplied. Without an alpha channel the alpha given is
// ignored and the colour stored in full. Positions outside the bitmap are skipped.
void TBitmap::SetPixel(int x, int y, uint32_t argb) {
  if (Empty() || x < 0 || y < 0 || x >= Width_ || y >= Height_) return;
  cairo_surface_flush(Surface_.get());
  unsigned char* data = cairo_image_surface_get_data(Surface_.get());
  int stride = cairo_image_surface_get_stride(Surface_.get());
  uint32_t a = HasAlpha() ? argb >> 24 : 255;
  auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
  uint32_t px = (a << 24) | (pre((argb >> 16) & 0xFF) << 16) | (pre((argb >> 8) & 0xFF) << 8) |
                pre(argb & 0xFF);
  reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride)[x] = px;
  cairo_surface_mark_dirty(Surface_.get());
}

// Replaces the alpha of one column and keeps its colours, by going back to straight values and
// premultiplying again: red 100 at alpha 128 is 199 straight and 50 at alpha 64. A column set to 0
// loses its colours, so raising it later gives black.
void TBitmap::SetColumnAlpha(int x, uint8_t alpha) {
  if (Empty() || !HasAlpha() || x < 0 || x >= Width_) return;
  cairo_surface_flush(Surface_.get());
  unsigned char* data = cairo_image_surface_get_data(Surface_.get());
  int stride = cairo_image_surface_get_stride(Surface_.get());
  for (int y = 0; y < Height_; ++y) {
    uint32_t& px = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride)[x];
    uint32_t a = px >> 24;
    uint32_t r = 0, g = 0, b = 0;
    if (a != 0) {
      r = std::min<uint32_t>(255, (((px >> 16) & 0xFF) * 255 + a / 2) / a);
      g = std::min<uint32_t>(255, (((px >> 8) & 0xFF) * 255 + a / 2) / a);
      b = std::min<uint32_t>(255, ((px & 0xFF) * 255 + a / 2) / a);
    }
    auto pre = [alpha](uint32_t c) { return (c * alpha + 127) / 255; };
    px = (uint32_t{alpha} << 24) | (pre(r) << 16) | (pre(g) << 8) | pre(b);
  }
  cairo_surface_mark_dirty(Surface_.get());
}

TTextSize MeasureText(const TFontFace& font, T1251View text) {
  return MeasureTextUtf8(font, Cp1251ToUtf8(text));
}

TTextSize MeasureTextUtf8(const TFontFace& font, const std::string& textUtf8) {
  PangoLayout* layout = MakeLayout(MeasuringContext(), font, textUtf8);
  PangoRectangle logical;
  // The logical rectangle covers line height and spaces, unlike the ink extents, so empty text has
  // no width but still a height.
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  return {logical.width, logical.height};
}

// Antialiasing starts switched off, so edges on whole pixels stay hard until SetAntialias turns it
// on.
TCanvas::TCanvas(cairo_surface_t* target) : Target_(target), Cr_(cairo_create(target)) {
  cairo_set_antialias(Cr_, CAIRO_ANTIALIAS_NONE);
}

TCanvas::~TCanvas() {
  // A canvas on an empty bitmap has no target; its context is inert.
  if (Target_) cairo_surface_flush(Target_);
  // Comes after the flush, because the context may hold the last reference to the target.
  cairo_destroy(Cr_);
}

void TCanvas::SetColor(TColor argb) {
  cairo_set_source_rgba(Cr_, Channel(argb, 16), Channel(argb, 8), Channel(argb, 0),
                        Channel(argb, 24));
}

// Replaces the earlier clip. The reset is needed because cairo_clip can only narrow the clip
// already set.
void TCanvas::SetClip(const TRect& r) {
  cairo_reset_clip(Cr_);
  cairo_rectangle(Cr_, r.Left, r.Top, r.Width(), r.Height());
  cairo_clip(Cr_);
}

void TCanvas::SetClip(const TRect& within, const std::vector<TRect>& rects) {
  cairo_reset_clip(Cr_);
  for (const TRect& r : rects) {
    const int left = std::max(r.Left, within.Left), top = std::max(r.Top, within.Top);
    const int right = std::min(r.Right, within.Right), bottom = std::min(r.Bottom, within.Bottom);
    // Rectangles wholly outside are dropped. With one side negative they would run the other way
    // round and cancel others in the winding sum.
    if (left < right && top < bottom) cairo_rectangle(Cr_, left, top, right - left, bottom - top);
  }
  // The rectangles all run the same way round, so the winding rule takes their union; with
  // none left the clip is empty.
  cairo_set_fill_rule(Cr_, CAIRO_FILL_RULE_WINDING);
  cairo_clip(Cr_);
}

// Cairo reports a failure when the clip cannot be expressed as whole rectangles; the bounding box
// then stands in for it. Edges are rounded outwards, so the result covers at least the real clip:
// x = 10.2 with width 5 becomes 10 to 16.
std::vector<TRect> TCanvas::ClipRects() const {
  std::vector<TRect> rects;
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(Cr_);
  if (list->status == CAIRO_STATUS_SUCCESS) {
    for (int i = 0; i < list->num_rectangles; ++i) {
      const cairo_rectangle_t& r = list->rectangles[i];
      const TRect d{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                    static_cast<int>(std::ceil(r.x + r.width)),
                    static_cast<int>(std::ceil(r.y + r.height))};
      if (!d.IsEmpty()) rects.push_back(d);
    }
  } else {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(Cr_, &x1, &y1, &x2, &y2);
    const TRect d{static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(y1)),
                  static_cast<int>(std::ceil(x2)), static_cast<int>(std::ceil(y2))};
    if (!d.IsEmpty()) rects.push_back(d);
  }
  cairo_rectangle_list_destroy(list);
  return rects;
}

// Lasts until the next call and affects shapes and lines; the smoothing of text is governed by
// font options instead.
void TCanvas::SetAntialias(bool on) {
  cairo_set_antialias(Cr_, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

// Normally the colour replaces the pixels with their alpha, so a transparent colour erases. With
// BlendClears_ it is laid over what is there, where a fully transparent one would change nothing
// and returns early.
void TCanvas::Clear(TColor argb) {
  if (BlendClears_ && (argb >> 24) == 0) return;
  cairo_save(Cr_);
  cairo_set_operator(Cr_, BlendClears_ ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_SOURCE);
  SetColor(argb);
  cairo_paint(Cr_);
  cairo_restore(Cr_);
}

void TCanvas::DrawImage(const TBitmap& img, int x, int y) {
  if (img.Empty()) return;
  DrawImagePart(img, x, y, 0, 0, img.Width(), img.Height());
}

void TCanvas::DrawImageScaled(const TBitmap& img, double x, double y, double w, double h) {
  if (img.Empty() || w <= 0 || h <= 0) return;
  // An unscaled picture at whole coordinates is copied pixel for pixel, without the filter.
  if (w == img.Width() && h == img.Height() && x == std::floor(x) && y == std::floor(y)) {
    DrawImage(img, static_cast<int>(x), static_cast<int>(y));
    return;
  }
  cairo_save(Cr_);
  // The clip is set before the transform, in canvas coordinates. It is needed because a padded
  // source has no edge and the paint would otherwise run past the target rectangle.
  cairo_rectangle(Cr_, x, y, w, h);
  cairo_clip(Cr_);
  cairo_translate(Cr_, x, y);
  cairo_scale(Cr_, w / img.Width(), h / img.Height());
  cairo_set_source_surface(Cr_, img.Surface(), 0, 0);
  // At the border the filter samples the edge pixels again instead of transparent ones, which
  // would fade the rim of the picture.
  cairo_pattern_set_extend(cairo_get_source(Cr_), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(cairo_get_source(Cr_), CAIRO_FILTER_GOOD);
  cairo_paint(Cr_);
  cairo_restore(Cr_);
}

void TCanvas::DrawImagePart(const TBitmap& img, int dx, int dy, int sx, int sy, int w, int h) {
  if (img.Empty() || w <= 0 || h <= 0) return;
  cairo_save(Cr_);
  // Places the picture so that its pixel (sx, sy) falls on (dx, dy): with dx = 100 and sx = 30 its
  // left edge lies at 70. Where the part reaches beyond the picture, nothing is drawn.
  cairo_set_source_surface(Cr_, img.Surface(), dx - sx, dy - sy);
  cairo_pattern_set_filter(cairo_get_source(Cr_), CAIRO_FILTER_NEAREST);
  cairo_rectangle(Cr_, dx, dy, w, h);
  cairo_fill(Cr_);
  cairo_restore(Cr_);
}

void TCanvas::FillRect(TColor argb, double x, double y, double w, double h) {
  if (w <= 0 || h <= 0) return;
  SetColor(argb);
  cairo_rectangle(Cr_, x, y, w, h);
  cairo_fill(Cr_);
}

// Uses only the alpha of the picture, as a stencil for the colour; the two alphas multiply. A
// picture without alpha gives a plain rectangle.
void TCanvas::TintImage(const TBitmap& img, int x, int y, TColor argb) {
  if (img.Empty()) return;
  SetColor(argb);
  cairo_mask_surface(Cr_, img.Surface(), x, y);
}

// The tiles are anchored at the canvas origin, not at the rectangle, so neighbouring rectangles
// join without a seam. With a texture 64 wide, a rectangle at x = 100 starts with column 36.
void TCanvas::FillRectTexture(const TBitmap& img, double x, double y, double w, double h) {
  if (img.Empty() || w <= 0 || h <= 0) return;
  cairo_save(Cr_);
  cairo_set_source_surface(Cr_, img.Surface(), 0, 0);
  cairo_pattern_set_extend(cairo_get_source(Cr_), CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(cairo_get_source(Cr_), CAIRO_FILTER_NEAREST);
  cairo_rectangle(Cr_, x, y, w, h);
  cairo_fill(Cr_);
  cairo_restore(Cr_);
}

void TCanvas::FillPolygon(TColor argb, const std::vector<TPoint>& points) {
  if (points.size() < 3) return;
  cairo_save(Cr_);
  // Areas that the outline encloses twice stay unfilled. The restore puts back the previous fill
  // rule for later calls.
  cairo_set_fill_rule(Cr_, CAIRO_FILL_RULE_EVEN_ODD);
  SetColor(argb);
  cairo_move_to(Cr_, points[0].X, points[0].Y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(Cr_, points[i].X, points[i].Y);
  cairo_close_path(Cr_);
  cairo_fill(Cr_);
  cairo_restore(Cr_);
}

void TCanvas::FillEllipse(TColor argb, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  // cairo_arc draws a line from any current point to its start, so a leftover path must go first.
  cairo_new_path(Cr_);
  cairo_save(Cr_);
  cairo_translate(Cr_, x + w / 2.0, y + h / 2.0);
  cairo_scale(Cr_, w / 2.0, h / 2.0);
  cairo_arc(Cr_, 0, 0, 1, 0, 2 * M_PI);
  // Restoring drops the scale but not the path, which Cairo keeps outside the saved state. The
  // unit circle has already become the ellipse: x = 20 and w = 10 give centre 25 and radius 5.
  cairo_restore(Cr_);
  SetColor(argb);
  cairo_fill(Cr_);
}

void TCanvas::DrawLine(TColor argb, double width, double x1, double y1, double x2, double y2,
                       bool dashed) {
  // The restore at the end takes back the dash and the pen width, so a dashed line does not affect
  // later strokes.
  cairo_save(Cr_);
  SetColor(argb);
  cairo_set_line_width(Cr_, width);
  if (dashed) {
    // The dash pattern is 8 on, 4 off, in units of the pen width.
    const double dashes[] = {8 * width, 4 * width};
    cairo_set_dash(Cr_, dashes, 2, 0);
  }
  double off = PenOffset(width);
  cairo_move_to(Cr_, x1 + off, y1 + off);
  cairo_line_to(Cr_, x2 + off, y2 + off);
  cairo_stroke(Cr_);
  cairo_restore(Cr_);
}

// Drawn as one path, so that the segments meet in mitred corners; the last point is not joined to
// the first. Fewer than two points draw nothing.
void TCanvas::DrawPolyline(TColor argb, double width, const std::vector<TPoint>& points) {
  if (points.size() < 2) return;
  cairo_save(Cr_);
  SetColor(argb);
  cairo_set_line_width(Cr_, width);
  cairo_set_line_join(Cr_, CAIRO_LINE_JOIN_MITER);
  double off = PenOffset(width);
  cairo_move_to(Cr_, points[0].X + off, points[0].Y + off);
  for (size_t i = 1; i < points.size(); ++i)
    cairo_line_to(Cr_, points[i].X + off, points[i].Y + off);
  cairo_stroke(Cr_);
  cairo_restore(Cr_);
}

// The pen runs along the outline, so the frame is wider than w: with width 1, x = 10 and w = 5 it
// covers columns 10 to 15, six in all.
void TCanvas::DrawRectangle(TColor argb, double width, double x, double y, double w, double h) {
  cairo_save(Cr_);
  SetColor(argb);
  cairo_set_line_width(Cr_, width);
  double off = PenOffset(width);
  cairo_rectangle(Cr_, x + off, y + off, w, h);
  cairo_stroke(Cr_);
  cairo_restore(Cr_);
}

void TCanvas::DrawText(const TFontFace& font, TColor argb, double x, double y, T1251View text) {
  DrawTextUtf8(font, argb, x, y, Cp1251ToUtf8(text));
}

// x and y are the top left corner of the text block, not the baseline. The font is built as in
// MeasureTextUtf8, in pixels.
void TCanvas::DrawTextUtf8(const TFontFace& font, TColor argb, double x, double y,
                           const std::string& textUtf8) {
  if (textUtf8.empty()) return;
  cairo_save(Cr_);
  PangoLayout* layout = MakeLayout(Cr_, font, textUtf8);
  SetColor(argb);
  cairo_move_to(Cr_, x, y);
  pango_cairo_show_layout(Cr_, layout);
  g_object_unref(layout);
  cairo_restore(Cr_);
}
