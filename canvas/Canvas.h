#pragma once
// The drawing layer over Cairo: bitmaps, images from files and drawing surfaces.
// Colours are ARGB (alpha in the top byte); every operation blends by alpha.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Types.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

struct TPoint {
  int X = 0, Y = 0;
};

// Why a picture file gave no image.
enum class TPictureFault {
  pfNone,
  pfMissing,
  pfNotAFile,      // a folder, a device, a pipe: never opened
  pfUnreadable,    // the system refused to read it
  pfFileTooLarge,  // more bytes than any picture file may have
  pfTooLarge,      // declares a picture larger than allowed
  pfUndecodable,   // not a picture, or a damaged or truncated one
};
struct TPictureLoad {
  TPictureFault Fault = TPictureFault::pfNone;
  std::string Error;          // the system's text, for pfUnreadable
  int Width = 0, Height = 0;  // the size the picture declares, once it is known
};
// Asked with the size that a picture declares, before its pixels are decoded; false refuses
// the picture.
using TPictureSizeCheck = std::function<bool(int width, int height)>;

// An image or bitmap. An empty one (size 0) draws nothing.
class TBitmap {
 public:
  TBitmap() = default;
  // A bitmap of a size: 32-bit ARGB (fully transparent) or 24-bit RGB (black).
  static TBitmap Create(int width, int height, bool withAlpha = true);
  // PNG, JPEG, BMP… through gdk-pixbuf; a file that cannot be decoded gives an empty image,
  // and so does anything but a regular file, and a file or picture of absurd size.
  // Images are 32-bit ARGB; with `opaqueAsRgb` a picture without an alpha channel comes as
  // 24-bit RGB, as decoded, without a converted copy.
  static TBitmap LoadFromFile(const std::string& pathUtf8, bool opaqueAsRgb = false);
  // The same, refusing a picture whose declared size `accept` turns down, and telling why a
  // picture gave no image.
  static TBitmap LoadFromFile(const std::string& pathUtf8, bool opaqueAsRgb,
                              const TPictureSizeCheck& accept, TPictureLoad* report);
  // Takes ownership of a Cairo image surface.
  static TBitmap Adopt(cairo_surface_t* surface);

  int Width() const { return Width_; }
  int Height() const { return Height_; }
  bool Empty() const { return !Surface_ || Width_ <= 0 || Height_ <= 0; }
  bool HasAlpha() const;
  cairo_surface_t* Surface() const { return Surface_.get(); }
  void Reset() { *this = TBitmap(); }

  // Straight (not premultiplied) ARGB of one pixel; 0 outside.
  uint32_t GetPixel(int x, int y) const;
  void SetPixel(int x, int y, uint32_t argb);
  // Replace the alpha of every pixel of column x, keeping its colour.
  void SetColumnAlpha(int x, uint8_t alpha);

 private:
  // damaged: set when the PNG itself could not be read (cut short, say), not merely kept in
  // a pixel format this reader does not give.
  static TBitmap LoadPng(const std::string& bytes, bool opaqueAsRgb, bool* damaged = nullptr);
  std::shared_ptr<cairo_surface_t> Surface_;
  int Width_ = 0;
  int Height_ = 0;
};

struct TFontFace {
  T1251String Name;  // family; empty or unknown falls back to sans-serif
  int SizePt = 10;   // points at 96 dpi
  bool Bold = false;
  bool operator==(const TFontFace&) const = default;
};

// Width and height of a text as the window canvas measures it (a Pango layout's logical size).
struct TTextSize {
  int Width = 0;
  int Height = 0;
};
TTextSize MeasureText(const TFontFace& font, T1251View text);
// The same for valid UTF-8 text that Windows-1251 may not hold (a file name).
TTextSize MeasureTextUtf8(const TFontFace& font, const std::string& textUtf8);

// A drawing surface on a bitmap or on the window's image.
class TCanvas {
 public:
  explicit TCanvas(cairo_surface_t* target);
  explicit TCanvas(TBitmap& target) : TCanvas(target.Surface()) {}
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  cairo_t* Context() const { return Cr_; }
  cairo_surface_t* Target() const { return Target_; }

  void SetClip(const TRect& r);
  // Clip to the union of the rectangles (each first cut to `within`).
  void SetClip(const TRect& within, const std::vector<TRect>& rects);
  // The clip as rectangles in device pixels: several after SetClip with several, one
  // (the clip's extents) for a clip that rectangles do not describe.
  std::vector<TRect> ClipRects() const;
  // A canvas straight on the window that behaves like a transparent frame laid over it: the
  // clears blend over what the window shows instead of replacing it, so clearing to
  // transparent changes nothing.
  void SetBlendClears(bool on) { BlendClears_ = on; }
  void SetAntialias(bool on);

  // Set every pixel (within the clip) to the colour, replacing what was there.
  void Clear(TColor argb);
  void DrawImage(const TBitmap& img, int x, int y);
  void DrawImageScaled(const TBitmap& img, double x, double y, double w, double h);
  // Copy the source rectangle (sx, sy, w, h) of img unscaled to (dx, dy).
  void DrawImagePart(const TBitmap& img, int dx, int dy, int sx, int sy, int w, int h);
  void FillRect(TColor argb, double x, double y, double w, double h);
  // The colour laid over the opaque parts of img placed at (x, y), and nowhere else.
  void TintImage(const TBitmap& img, int x, int y, TColor argb);
  // Fill with the image repeated from the surface's origin.
  void FillRectTexture(const TBitmap& img, double x, double y, double w, double h);
  void FillPolygon(TColor argb, const std::vector<TPoint>& points);  // alternate fill
  void FillEllipse(TColor argb, int x, int y, int w, int h);
  void DrawLine(TColor argb, double width, double x1, double y1, double x2, double y2,
                bool dashed = false);
  void DrawPolyline(TColor argb, double width, const std::vector<TPoint>& points);
  void DrawRectangle(TColor argb, double width, double x, double y, double w, double h);
  // Text with its top-left corner at (x, y).
  void DrawText(const TFontFace& font, TColor argb, double x, double y, T1251View text);
  void DrawTextUtf8(const TFontFace& font, TColor argb, double x, double y,
                    const std::string& textUtf8);

 private:
  void SetColor(TColor argb);
  cairo_surface_t* Target_;
  cairo_t* Cr_;
  bool BlendClears_ = false;
};
