#pragma once
// Small drawing helpers shared by the skin pictures.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <filesystem>
#include <string>

#include "tools/skingen/SkinParams.h"

// An ARGB32 surface with its context; the surface starts fully transparent.
class TPicture {
 public:
  TPicture(int width, int height);
  ~TPicture();
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  cairo_t* Cr() const { return Cr_; }
  cairo_surface_t* Surface() const { return Surface_; }
  int Width() const { return Width_; }
  int Height() const { return Height_; }
  // Writes the PNG, creating the folders on the way; throws on failure.
  void Save(const std::filesystem::path& path);

 private:
  cairo_surface_t* Surface_;
  cairo_t* Cr_;
  int Width_, Height_;
};

void SetColor(cairo_t* cr, const TRgba& c);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Blurs the whole surface (three box passes, close to a Gaussian of that radius).
void Blur(cairo_surface_t* surface, double radius);
// Paints src onto cr at (x, y) after blurring a copy of it: a soft shadow or a glow.
void PaintBlurred(cairo_t* cr, cairo_surface_t* src, double x, double y, double radius,
                  double alpha);

// A one-line Pango layout in a font family at a pixel size; free with g_object_unref.
PangoLayout* MakeTextLayout(cairo_t* cr, const std::string& utf8, const char* family, double px,
                            bool bold);
// Draws the text centred on (cx, cy) by its ink rectangle.
void DrawCentredText(cairo_t* cr, const std::string& utf8, const char* family, double px, bool bold,
                     double cx, double cy, const TRgba& color);
