// Drawing objects.
#include "platform/afx/gdi_objects.h"

#include <vector>

#include "platform/afx/dc.h"
#include "platform/afx/module_state.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/win/bitmap_resources.h"

namespace afx {

// The object owns its handle and deletes it on destruction unless it was detached first.
CGdiObject::~CGdiObject() { DeleteObject(); }

// This check is how every Create/Load call reports failure. A null handle from the API gives
// FALSE, and so does an object that already holds a handle.
BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (m_hObject || !object) return FALSE;
  m_hObject = object;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ object = m_hObject;
  m_hObject = nullptr;
  return object;
}

// Detach clears the member before the handle is deleted, so the object never keeps a deleted
// handle.
BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int size, void* out) const { return m_hObject ? ::GetObjectA(m_hObject, size, out) : 0; }

BOOL CPen::CreatePen(int style, int width, COLORREF colour) {
  return Attach(ToGdiObject(::CreatePen(style, width, colour)));
}

BOOL CBrush::CreateSolidBrush(COLORREF colour) { return Attach(ToGdiObject(::CreateSolidBrush(colour))); }

BOOL CFont::CreateFontIndirect(const LOGFONTA* font) { return Attach(ToGdiObject(::CreateFontIndirectA(font))); }

BOOL CBitmap::LoadBitmap(UINT id) {
  return Attach(ToGdiObject(::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCE(id))));
}

// Pixels are read as a 32-bit DIB, and each pixel whose colour equals a map entry's "from" takes
// that entry's "to"; the first match wins. Example: a pixel 255,0,0 builds RGB 0x0000FF, so an
// entry from 0x0000FF rewrites it. The alpha byte is left as it was.
BOOL CBitmap::LoadMappedBitmap(UINT id, const ColorMap* map, int count) {
  if (m_hObject) return FALSE;
  HBITMAP bitmap = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
  if (!bitmap) return FALSE;
  BITMAP info{};
  ::GetObjectA(ToGdiObject(bitmap), sizeof info, &info);
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header.bmiHeader.biWidth = info.bmWidth;
  // A negative height asks for top-down rows. The count returned is still the full height.
  header.bmiHeader.biHeight = -info.bmHeight;  // top-down
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 32;
  header.bmiHeader.biCompression = BI_RGB;
  std::vector<RGBQUAD> pixels(static_cast<std::size_t>(info.bmWidth) * static_cast<std::size_t>(info.bmHeight));
  HDC screen = ::CreateCompatibleDC(nullptr);
  // GetDIBits returns the number of rows copied. Anything short of the full height counts as
  // failure.
  int rows = ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(info.bmHeight), pixels.data(), &header, DIB_RGB_COLORS);
  if (rows == info.bmHeight) {
    for (RGBQUAD& p : pixels) {
      COLORREF c = RGB(p.rgbRed, p.rgbGreen, p.rgbBlue);
      for (int i = 0; i < count; ++i) {
        if (map[i].from != c) continue;
        p.rgbRed = GetRValue(map[i].to);
        p.rgbGreen = GetGValue(map[i].to);
        p.rgbBlue = GetBValue(map[i].to);
        break;
      }
    }
    // rows now holds SetDIBits' count, so the check below tests whichever step ran last.
    rows = ::SetDIBits(screen, bitmap, 0, static_cast<UINT>(info.bmHeight), pixels.data(), &header, DIB_RGB_COLORS);
  }
  ::DeleteDC(screen);
  // The bitmap is not yet attached, so it must be deleted here.
  if (rows != info.bmHeight) {
    ::DeleteObject(bitmap);
    return FALSE;
  }
  return Attach(ToGdiObject(bitmap));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return Attach(ToGdiObject(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height)));
}

}  // namespace afx
