/*
 * Reads the header of a device-independent bitmap into a DibFormat holding size, row order, bits
 * per pixel, channel masks, palette and row stride. DibPixel uses that format to turn one pixel of
 * a row into 0xRRGGBB, and DibImageSize uses it to give the byte count of the whole pixel array.
 * ReadDibFormat returns nothing for any header size, depth or compression it does not take, so the
 * other two see only formats it accepted.
 */
#include "platform/gdi/dib.h"

#include <bit>
#include <cstring>

namespace platform::gdi {
namespace {

constexpr int kMaxSide = 32768;

// Scales a masked channel to 8 bits.
std::uint32_t Channel(std::uint32_t value, std::uint32_t mask) {
  if (mask == 0) return 0;
  // Example: mask 0x7C00 gives shift 10 and width 5.
  const int shift = std::countr_zero(mask);
  const int width = std::popcount(mask);
  std::uint32_t v = (value & mask) >> shift;
  // Wider channels keep their top 8 bits; for example, a 10-bit channel is shifted right by 2.
  if (width >= 8) return v >> (width - 8);
  // Repeat the top bits so that full scale maps to 255.
  std::uint32_t out = 0;
  // For width 5 and value 31, the loop builds 1023 over 10 bits, and the shift by 2 gives 255;
  // value 16 builds 528, which gives 132.
  int filled = 0;
  while (filled < 8) {
    out = (out << width) | v;
    filled += width;
  }
  return out >> (filled - 8);
}

template <class T>
T Load(const void* p) {
  T v;
  std::memcpy(&v, p, sizeof(T));
  return v;
}

}  // namespace

std::optional<DibFormat> ReadDibFormat(const BITMAPINFO* info, UINT usage) {
  if (!info || usage != DIB_RGB_COLORS) return std::nullopt;
  const auto* base = reinterpret_cast<const std::uint8_t*>(info);
  const DWORD size = Load<DWORD>(base);
  DibFormat f;
  DWORD compression = BI_RGB;
  DWORD colours_used = 0;
  const std::uint8_t* palette = nullptr;
  bool triples = false;
  // A 12-byte core header has no compression or colour count, and its palette entries are 3-byte
  // triples rather than 4-byte quads.
  if (size == sizeof(BITMAPCOREHEADER)) {
    const auto h = Load<BITMAPCOREHEADER>(base);
    f.width = h.bcWidth;
    f.height = h.bcHeight;
    f.bits = h.bcBitCount;
    palette = base + size;
    triples = true;
  } else if (size >= sizeof(BITMAPINFOHEADER)) {
    const auto h = Load<BITMAPINFOHEADER>(base);
    f.width = h.biWidth;
    if (h.biHeight < 0) {
      // Negating INT32_MIN would overflow, so that height is refused.
      if (h.biHeight == INT32_MIN) return std::nullopt;
      f.top_down = true;
      f.height = -h.biHeight;
    } else {
      f.height = h.biHeight;
    }
    f.bits = h.biBitCount;
    compression = h.biCompression;
    colours_used = h.biClrUsed;
    palette = base + size;
    if (compression == BI_BITFIELDS) {
      // The masks follow an info header of 40 bytes; headers of 52 bytes and more hold them inside. One in
      // between holds only part of them, and what follows it is not theirs.
      if (size != sizeof(BITMAPINFOHEADER) && size < 52) return std::nullopt;
      const std::uint8_t* m = size == sizeof(BITMAPINFOHEADER) ? base + size : base + 40;
      for (int i = 0; i < 3; ++i) f.masks[i] = Load<std::uint32_t>(m + 4 * i);
      if (size == sizeof(BITMAPINFOHEADER)) palette = base + size + 12;
    }
  } else {
    return std::nullopt;
  }
  if (f.width <= 0 || f.height <= 0 || f.width > kMaxSide || f.height > kMaxSide) return std::nullopt;
  switch (f.bits) {
    case 1:
    case 4:
    case 8:
      if (compression != BI_RGB) return std::nullopt;
      break;
    case 16:
      if (compression == BI_RGB) {
        f.masks[0] = 0x7C00;
        f.masks[1] = 0x03E0;
        f.masks[2] = 0x001F;
      } else if (compression != BI_BITFIELDS) {
        return std::nullopt;
      }
      break;
    case 24:
      if (compression != BI_RGB) return std::nullopt;
      break;
    case 32:
      if (compression == BI_RGB) {
        f.masks[0] = 0xFF0000;
        f.masks[1] = 0x00FF00;
        f.masks[2] = 0x0000FF;
      } else if (compression != BI_BITFIELDS) {
        return std::nullopt;
      }
      break;
    default:
      return std::nullopt;
  }
  if (f.bits <= 8) {
    const std::size_t max = std::size_t{1} << f.bits;
    // A colour count of 0, or one at or above 2^bits, reads the full palette. For example, 8 bits
    // with 16 colours reads 16 entries and leaves the other 240 as 0, so any index stays in range.
    const std::size_t n = colours_used != 0 && colours_used < max ? colours_used : max;
    f.palette.assign(max, 0);
    const std::size_t entry = triples ? 3 : 4;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint8_t* e = palette + i * entry;
      // Entries are stored blue, green, red in memory.
      f.palette[i] = (static_cast<std::uint32_t>(e[2]) << 16) | (static_cast<std::uint32_t>(e[1]) << 8) | e[0];
    }
  }
  // Rows are padded to a multiple of 4 bytes: width 3 at 24 bits gives 12, and width 10 at 1 bit
  // gives 4.
  f.stride = ((static_cast<std::size_t>(f.width) * f.bits + 31) / 32) * 4;
  return f;
}

std::uint32_t DibPixel(const DibFormat& f, const std::uint8_t* row, int x) {
  switch (f.bits) {
    case 1: return f.palette[(row[x / 8] >> (7 - x % 8)) & 1];
    // Even x takes the high nibble.
    case 4: return f.palette[(row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF];
    case 8: return f.palette[row[x]];
    case 16: {
      const std::uint32_t v = static_cast<std::uint32_t>(row[2 * x]) | (static_cast<std::uint32_t>(row[2 * x + 1]) << 8);
      return (Channel(v, f.masks[0]) << 16) | (Channel(v, f.masks[1]) << 8) | Channel(v, f.masks[2]);
    }
    case 24: {
      const std::uint8_t* p = row + 3 * x;
      return (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
    }
    default: {
      const std::uint32_t v = Load<std::uint32_t>(row + 4 * x);
      return (Channel(v, f.masks[0]) << 16) | (Channel(v, f.masks[1]) << 8) | Channel(v, f.masks[2]);
    }
  }
}

std::size_t DibImageSize(const BITMAPINFO* info) {
  const auto f = ReadDibFormat(info, DIB_RGB_COLORS);
  return f ? f->stride * static_cast<std::size_t>(f->height) : 0;
}

}  // namespace platform::gdi
