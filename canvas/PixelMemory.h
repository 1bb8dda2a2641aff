#pragma once
// Image surfaces whose pixels live in memory of our own choosing. A full-screen picture at
// 3840 x 2160 is 33 MB, over eight thousand pages; the first touch of each page costs a
// fault, and under virtualisation a dear one. Large pixel buffers are therefore mapped on
// their own and advised to use huge pages, so that decoding the background or composing the
// keyboard touches a few dozen pages instead of thousands. Small pictures come from the
// ordinary heap.
#include <cairo.h>

// An image surface of the format and size, cleared to zero (transparent, or black for RGB24);
// a surface in an error state when it cannot be had. The caller owns it.
cairo_surface_t* CreatePixelSurface(cairo_format_t format, int width, int height);

// The size from which a surface gets a mapping of its own.
constexpr long OwnMappingBytes = 2L << 20;
