#include "canvas/PixelMemory.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace {

constexpr size_t HugePage = size_t{2} << 20;

struct TMapping {
  void* Start;
  size_t Length;
};

const cairo_user_data_key_t MappingKey{};

void Unmap(void* data) {
  auto* m = static_cast<TMapping*>(data);
  munmap(m->Start, m->Length);
  delete m;
}

// A zeroed mapping of at least `bytes` that starts on a huge-page boundary, so that every
// whole 2 MB stretch of it can be one page.
TMapping MapAligned(size_t bytes) {
  const size_t length = (bytes + 4095) & ~size_t{4095};
  void* raw =
      mmap(nullptr, length + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return {nullptr, 0};
  // The first huge-page boundary within; the slack before and after goes back at once.
  const size_t before = (HugePage - reinterpret_cast<uintptr_t>(raw) % HugePage) % HugePage;
  char* p = static_cast<char*>(raw) + before;
  if (before > 0) munmap(raw, before);
  if (HugePage - before > 0) munmap(p + length, HugePage - before);
  // Only advice: where huge pages are off, the mapping works page by page as any other.
  madvise(p, length, MADV_HUGEPAGE);
  return {p, length};
}

}  // namespace

cairo_surface_t* CreatePixelSurface(cairo_format_t format, int width, int height) {
  const int stride = cairo_format_stride_for_width(format, width);
  const long bytes = stride > 0 && height > 0 ? static_cast<long>(stride) * height : 0;
  if (bytes < OwnMappingBytes) return cairo_image_surface_create(format, width, height);
  const TMapping m = MapAligned(static_cast<size_t>(bytes));
  if (!m.Start) return cairo_image_surface_create(format, width, height);
  cairo_surface_t* s = cairo_image_surface_create_for_data(static_cast<unsigned char*>(m.Start),
                                                           format, width, height, stride);
  auto* owned = new TMapping(m);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(s, &MappingKey, owned, Unmap) != CAIRO_STATUS_SUCCESS) {
    // The surface (possibly cairo's own error object) does not own the mapping.
    delete owned;
    munmap(m.Start, m.Length);
    cairo_surface_destroy(s);
    return cairo_image_surface_create(format, width, height);
  }
  return s;
}

std::shared_ptr<unsigned char> MapPixels(size_t bytes) {
  if (bytes == 0) return {};
  if (bytes < static_cast<size_t>(OwnMappingBytes)) {
    auto* p = new (std::nothrow) unsigned char[bytes]();
    if (!p) return {};
    return std::shared_ptr<unsigned char>(p, std::default_delete<unsigned char[]>());
  }
  const TMapping m = MapAligned(bytes);
  if (!m.Start) return {};
  return std::shared_ptr<unsigned char>(static_cast<unsigned char*>(m.Start),
                                        [m](unsigned char*) { munmap(m.Start, m.Length); });
}
