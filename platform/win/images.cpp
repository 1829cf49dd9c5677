/*
 * Builds and draws control pictures with GDI: a bitmap's pixels are read into a top-down 32-bit
 * array, then either changed in memory and written into a new bitmap or tested one by one to draw
 * a dimmed look. TopDownRows gives the one array layout that both ReadPixels and WritePixels hand
 * to GDI, so rows run from the top and each pixel is one 0x00RRGGBB word. CreateMappedBitmap and
 * the dimmed path of DrawBitmapAt go through ReadPixels, and DrawIcon reuses DrawBitmapAt for a
 * module's own bitmaps.
 */
#include "platform/win/images.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/stock_icons.h"
#include "platform/gdi/sys_colors.h"
#include "platform/win/bitmap_resources.h"
#include "platform/win/cursor.h"
#include "platform/win/window.h"

namespace {

// The layout of the pixel rows below: top-down, 32 bits a pixel.
BITMAPINFO TopDownRows(SIZE size) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = size.cx;
  // A negative height makes the rows run top-down, so pixel (i, j) sits at index j * cx + i; zero
  // initialisation leaves biCompression at BI_RGB.
  info.bmiHeader.biHeight = -size.cy;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  return info;
}

// The pixels of a bitmap as top-down 0x00RRGGBB rows.
std::vector<std::uint32_t> ReadPixels(HBITMAP bitmap, SIZE size) {
  // Sized for cx * cy words, the amount GetDIBits writes for cy rows of cx 32-bit pixels.
  std::vector<std::uint32_t> px(static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy));
  BITMAPINFO info = TopDownRows(size);
  // GetDIBits needs a device context for the call; a memory DC is made for it and deleted right
  // after.
  HDC dc = CreateCompatibleDC(nullptr);
  GetDIBits(dc, bitmap, 0, static_cast<UINT>(size.cy), px.data(), &info, DIB_RGB_COLORS);
  DeleteDC(dc);
  return px;
}

HBITMAP WritePixels(const std::vector<std::uint32_t>& px, SIZE size) {
  const BITMAPINFO info = TopDownRows(size);
  HDC screen = GetDC(nullptr);
  // Made from the screen DC rather than a memory DC, whose default bitmap is monochrome, so the
  // result has the screen's colour format.
  HBITMAP out = CreateCompatibleBitmap(screen, size.cx, size.cy);
  ReleaseDC(nullptr, screen);
  // Null when the bitmap cannot be made; otherwise the caller owns the returned bitmap and must
  // delete it.
  if (!out) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  SetDIBits(dc, out, 0, static_cast<UINT>(size.cy), px.data(), &info, DIB_RGB_COLORS);
  DeleteDC(dc);
  return out;
}

// 0x00RRGGBB of a COLORREF (0x00BBGGRR).
std::uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

}  // namespace

HBITMAP CreateMappedBitmap(HINSTANCE instance, INT_PTR id, UINT, const COLORMAP* map, int count) {
  // A count of zero or less with any map copies the bitmap unchanged.
  if (count > 0 && !map) return nullptr;
  HBITMAP source = LoadBitmap(instance, MAKEINTRESOURCE(static_cast<std::uintptr_t>(id)));
  if (!source) return nullptr;
  const SIZE size = platform::win::BitmapSize(source);
  std::vector<std::uint32_t> px = ReadPixels(source, size);
  // The resource bitmap is only read; the result is a separate new bitmap.
  DeleteObject(source);
  for (std::uint32_t& p : px) {
    // Each pixel is compared with its original colour and the first matching entry wins: with
    // entries red to green and then green to blue, a red pixel ends green, not blue.
    for (int i = 0; i < count; ++i) {
      // Only the low 24 colour bits of the pixel take part in the comparison.
      if ((p & 0xFFFFFF) == Rgb(map[i].from)) {
        p = Rgb(map[i].to);
        break;
      }
    }
  }
  return WritePixels(px, size);
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  if (!icon || !dc) return FALSE;
  HINSTANCE instance = nullptr;
  std::uintptr_t number = 0;
  // A bitmap is loaded only when IconSource names both a module and a non-zero number; otherwise,
  // or if loading fails, the stock drawing gets the number as IconSource left it, 0 when it set
  // none.
  if (platform::win::IconSource(icon, &instance, &number) && instance && number) {
    if (HBITMAP own = LoadBitmap(instance, MAKEINTRESOURCE(number))) {
      platform::win::DrawBitmapAt(dc, x, y, own);
      DeleteObject(own);
      return TRUE;
    }
  }
  platform::gdi::DrawStockIcon(dc, x, y, number);
  // TRUE for the stock drawing too; only a null icon or DC gives FALSE.
  return TRUE;
}

namespace platform::win {

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP bm{};
  // GetObject returns 0 on failure, which is reported like a null handle.
  if (!bitmap || GetObject(bitmap, sizeof(bm), &bm) == 0) return SIZE{0, 0};
  return SIZE{bm.bmWidth, bm.bmHeight};
}

void DrawBitmapAt(HDC dc, int x, int y, HBITMAP bitmap, bool dimmed) {
  const SIZE size = BitmapSize(bitmap);
  // An empty or unreadable bitmap draws nothing.
  if (size.cx <= 0 || size.cy <= 0) return;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bitmap);
  if (!dimmed) {
    BitBlt(dc, x, y, size.cx, size.cy, mem, 0, 0, SRCCOPY);
  } else {
    // Dark pixels in the shadow colour over their highlight one pixel down and right; the rest left out.
    const std::vector<std::uint32_t> px = ReadPixels(bitmap, size);
    // The highlight pass runs first with its one-pixel offset, so the shadow pass at the original
    // position covers it wherever both land; each dark pixel costs one SetPixelV per pass.
    for (int pass = 0; pass < 2; ++pass) {
      const COLORREF colour = GetSysColor(pass == 0 ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
      for (int j = 0; j < size.cy; ++j)
        for (int i = 0; i < size.cx; ++i) {
          const std::uint32_t p = px[static_cast<std::size_t>(j) * static_cast<std::size_t>(size.cx) + static_cast<std::size_t>(i)];
          // Weights 3, 6 and 1 over 10: grey 0x00404040 gives 64 and is drawn, 0x00808080 gives
          // 128 and is left out, pure red gives 76 and is drawn.
          const int lum = (((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10;
          if (lum < 128) SetPixelV(dc, x + i + (pass == 0 ? 1 : 0), y + j + (pass == 0 ? 1 : 0), colour);
        }
    }
  }
  // The old object is put back before DeleteDC, so the bitmap is not left selected and the caller
  // can still delete it.
  SelectObject(mem, old);
  DeleteDC(mem);
}

}  // namespace platform::win
