// Block transfers and device-independent bitmaps.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "canvas_fixture.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdi.h"
#include "platform/sys/user_name.h"
#include "platform/win/bitmap_resources.h"

namespace {

using platform::gdi::testing::Canvas;
using Rows = std::vector<std::string>;

// A DIB in memory: info header, palette and pixel rows.
struct Dib {
  // Holds the header, the palette and 4 spare bytes; info() reinterprets this buffer in place.
  std::vector<std::uint8_t> header;
  // Pixel rows, each padded to a multiple of 4 bytes, given bottom row first unless the height is
  // made negative.
  std::vector<std::uint8_t> bits;
  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(header.data()); }
};

// Builds a BITMAPINFOHEADER with biClrUsed set to the palette's length. It is followed by the
// palette, and the rows are copied unchanged, so a test can put in any bit depth or compression,
// valid or not.
Dib MakeDib(int width, int height, int bpp, const std::vector<RGBQUAD>& palette, const std::vector<std::uint8_t>& rows,
            DWORD compression = BI_RGB) {
  Dib d;
  BITMAPINFOHEADER h{};
  h.biSize = sizeof(h);
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = static_cast<WORD>(bpp);
  h.biCompression = compression;
  h.biClrUsed = static_cast<DWORD>(palette.size());
  // The extra 4 bytes keep the buffer at least as large as a BITMAPINFO, whose one-entry bmiColors
  // follows the header, even when the palette is empty.
  d.header.resize(sizeof(h) + palette.size() * sizeof(RGBQUAD) + 4);
  std::memcpy(d.header.data(), &h, sizeof(h));
  if (!palette.empty()) std::memcpy(d.header.data() + sizeof(h), palette.data(), palette.size() * sizeof(RGBQUAD));
  d.bits = rows;
  return d;
}

// RGBQUAD stores blue, green, red and reserved in that order, so kRed has 255 in its third byte.
constexpr RGBQUAD kBlack{0, 0, 0, 0};
constexpr RGBQUAD kWhite{255, 255, 255, 0};
constexpr RGBQUAD kRed{0, 0, 255, 0};
constexpr RGBQUAD kBlue{255, 0, 0, 0};

// Every format draws the same 2 x 2 picture: bottom row red, blue; top row black, white (bottom-up rows).
TEST(Dib, EveryBitDepthDrawsTheSamePicture) {
  // For 4 bits, 0x23 is index 2 (red) then 3 (blue). For 16 bits (5-5-5), the little-endian 0x7C00
  // is red and 0x001F is blue. At 24 bits each 6-byte row is padded to 8 bytes.
  struct Case {
    int bpp;
    std::vector<RGBQUAD> palette;
    std::vector<std::uint8_t> rows;  // two rows of 4 bytes, bottom first
  };
  const std::vector<Case> cases = {
      {1, {kRed, kBlue}, {0b01000000, 0, 0, 0, 0b01000000, 0, 0, 0}},  // colours differ per row: palette by row
      {4, {kBlack, kWhite, kRed, kBlue}, {0x23, 0, 0, 0, 0x01, 0, 0, 0}},
      {8, {kBlack, kWhite, kRed, kBlue}, {2, 3, 0, 0, 0, 1, 0, 0}},
      {16, {}, {0x00, 0x7C, 0x1F, 0x00, 0x00, 0x00, 0xFF, 0x7F}},
      {24, {}, {0, 0, 255, 255, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0, 0}},
      {32, {}, {0, 0, 255, 0, 255, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0}},
  };
  for (const Case& k : cases) {
    // The 1-bit row in the table would give red, blue in both rows because its palette has only
    // two entries, so it cannot match the shared picture.
    if (k.bpp == 1) continue;  // a 1-bit DIB has only two colours; checked below
    Canvas c(4, 3);
    const Dib d = MakeDib(2, 2, k.bpp, k.palette, k.rows);
    EXPECT_EQ(SetDIBitsToDevice(c.dc(), 1, 1, 2, 2, 0, 0, 0, 2, d.bits.data(), d.info(), DIB_RGB_COLORS), 2)
        << k.bpp;
    // In the picture '.' is white, '#' black, 'r' red and 'b' blue, and the top row of the DIB
    // comes first.
    EXPECT_EQ(c.Picture(), (Rows{"....", ".#..", ".rb."})) << k.bpp << " bits";
  }
  Canvas c(3, 2);
  // Bottom row 0b01 gives indices 0, 1 (red, blue); top row 0b10 gives blue, red.
  const Dib mono = MakeDib(2, 2, 1, {kRed, kBlue}, {0b01000000, 0, 0, 0, 0b10000000, 0, 0, 0});
  SetDIBitsToDevice(c.dc(), 0, 0, 2, 2, 0, 0, 0, 2, mono.bits.data(), mono.info(), DIB_RGB_COLORS);
  EXPECT_EQ(c.Picture(), (Rows{"br.", "rb."}));
}

TEST(Dib, TopDownRowsAndCoreHeadersAreRead) {
  Canvas c(2, 2);
  Dib d = MakeDib(2, 2, 8, {kBlack, kWhite, kRed, kBlue}, {2, 3, 0, 0, 0, 1, 0, 0});
  // A negative height makes the rows top-down, so the first row in bits (red, blue) now lands on
  // top.
  reinterpret_cast<BITMAPINFOHEADER*>(d.header.data())->biHeight = -2;
  SetDIBitsToDevice(c.dc(), 0, 0, 2, 2, 0, 0, 0, 2, d.bits.data(), d.info(), DIB_RGB_COLORS);
  EXPECT_EQ(c.Picture(), (Rows{"rb", "#."}));

  // A core header has no colour count, so an 8-bit palette takes 256 RGBTRIPLEs of 3 bytes; only
  // the first four are filled.
  std::vector<std::uint8_t> core(sizeof(BITMAPCOREHEADER) + 256 * 3);  // a core palette has 2^bits entries
  BITMAPCOREHEADER ch{sizeof(BITMAPCOREHEADER), 2, 2, 1, 8};
  std::memcpy(core.data(), &ch, sizeof(ch));
  // These are blue-green-red triples for black, white, red and blue, the same indices as the
  // RGBQUAD palette.
  const std::uint8_t triples[] = {0, 0, 0, 255, 255, 255, 0, 0, 255, 255, 0, 0};
  std::memcpy(core.data() + sizeof(ch), triples, sizeof(triples));
  // The canvas is cleared so the bottom-up draw through the core header is checked on a white
  // surface.
  c.Clear(RGB(255, 255, 255));
  EXPECT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, 2, 2, 0, 0, 0, 2, d.bits.data(),
                              reinterpret_cast<const BITMAPINFO*>(core.data()), DIB_RGB_COLORS),
            2);
  EXPECT_EQ(c.Picture(), (Rows{"#.", "rb"}));
}

TEST(Dib, CompressedOrOddHeadersAreRefusedWithAnErrorCode) {
  Canvas c(2, 2);
  const Dib rle = MakeDib(2, 2, 8, {kBlack}, {0, 0, 0, 0, 0, 0, 0, 0}, BI_RLE8);
  // Zeroing the last error first means a nonzero value afterwards can only come from the refused
  // call.
  SetLastError(0);
  EXPECT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, 2, 2, 0, 0, 0, 2, rle.bits.data(), rle.info(), DIB_RGB_COLORS), 0);
  EXPECT_NE(GetLastError(), 0u);
  // 7 is not a valid bit count, so this draw is refused as well.
  const Dib odd = MakeDib(2, 2, 7, {}, {0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, 2, 2, 0, 0, 0, 2, odd.bits.data(), odd.info(), DIB_RGB_COLORS), 0);
  // Colour masks a 44-byte header cannot hold: nothing past the header is read for them.
  Dib short_masks = MakeDib(2, 2, 16, {}, {0, 0, 0, 0, 0, 0, 0, 0}, BI_BITFIELDS);
  // BI_BITFIELDS expects three DWORD masks after a 40-byte header. Here the header claims 44 bytes
  // and the buffer ends there.
  short_masks.header.resize(44);
  reinterpret_cast<BITMAPINFOHEADER*>(short_masks.header.data())->biSize = 44;
  EXPECT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, 2, 2, 0, 0, 0, 2, short_masks.bits.data(), short_masks.info(),
                              DIB_RGB_COLORS),
            0);
  // None of the three refused draws touched a pixel, so all 4 stay white.
  EXPECT_EQ(c.Count(RGB(255, 255, 255)), 4);
  // A compressed DIB has no size computed from its rows, so DibImageSize reports 0.
  EXPECT_EQ(platform::gdi::DibImageSize(rle.info()), 0u);
  const Dib ok = MakeDib(5, 3, 24, {}, {});
  // 5 pixels x 3 bytes = 15, padded to 16 bytes per row; 3 rows give 48.
  EXPECT_EQ(platform::gdi::DibImageSize(ok.info()), 16u * 3);
}

TEST(Dib, OnlyTheScanLinesPresentAreDrawn) {
  Canvas c(2, 2);
  // Scan line 1 (the top row of a bottom-up DIB) alone: rows start at scan 1.
  const Dib d = MakeDib(2, 2, 8, {kBlack, kWhite, kRed, kBlue}, {2, 3, 0, 0});
  // The bits hold only scan 1, the top row of the 2-row bottom-up DIB. One line is drawn and the
  // bottom row stays white.
  EXPECT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, 2, 2, 0, 0, 1, 1, d.bits.data(), d.info(), DIB_RGB_COLORS), 1);
  EXPECT_EQ(c.Picture(), (Rows{"rb", ".."}));
}

TEST(Blit, BitBltCopiesAndStretchBltScalesAndMirrors) {
  Canvas src(2, 2);
  SetPixel(src.dc(), 0, 0, RGB(255, 0, 0));
  SetPixel(src.dc(), 1, 1, RGB(0, 0, 255));
  Canvas dst(5, 4);
  EXPECT_TRUE(BitBlt(dst.dc(), 1, 1, 2, 2, src.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(dst.Picture(), (Rows{".....", ".r...", "..b..", "....."}));
  dst.Clear(RGB(255, 255, 255));
  EXPECT_TRUE(StretchBlt(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 2, 2, SRCCOPY));
  // A 2 x 2 source stretched to 4 x 4 turns each pixel into a 2 x 2 block.
  EXPECT_EQ(dst.Picture(), (Rows{"rr...", "rr...", "..bb.", "..bb."}));
  dst.Clear(RGB(255, 255, 255));
  // A width of -2 from x 2 mirrors the copy: column 1 takes source x 0 and column 0 takes source x
  // 1, so red moves to x 1 and blue to x 0.
  EXPECT_TRUE(StretchBlt(dst.dc(), 2, 0, -2, 2, src.dc(), 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(dst.Picture(0, 0, 5, 2), (Rows{".r...", "b...."}));
}

TEST(Blit, OverlappingCopyOnOneSurfaceUsesTheOldPixels) {
  Canvas c(4, 1);
  SetPixel(c.dc(), 0, 0, RGB(255, 0, 0));
  SetPixel(c.dc(), 1, 0, RGB(0, 0, 255));
  // Copying x 0..2 onto x 1..3 reads the pixels as they were before the copy. A pixel-by-pixel
  // forward copy would smear red across the row as "rrrr".
  BitBlt(c.dc(), 1, 0, 3, 1, c.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(c.Picture(), (Rows{"rrb."}));
}

TEST(Blit, RasterOperationsCombineSourceAndDestination) {
  Canvas src(1, 1);
  SetPixel(src.dc(), 0, 0, RGB(255, 0, 0));
  Canvas dst(4, 1);
  BitBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, SRCAND);  // white & red = red
  // BLACKNESS uses no source, so the source DC may be null.
  BitBlt(dst.dc(), 1, 0, 1, 1, nullptr, 0, 0, BLACKNESS);
  BitBlt(dst.dc(), 2, 0, 1, 1, src.dc(), 0, 0, SRCINVERT);  // white ^ red = cyan
  // DSTINVERT inverts the white destination to black.
  PatBlt(dst.dc(), 3, 0, 1, 1, DSTINVERT);
  EXPECT_EQ(GetPixel(dst.dc(), 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dst.dc(), 1, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dst.dc(), 2, 0), RGB(0, 255, 255));
  EXPECT_EQ(GetPixel(dst.dc(), 3, 0), RGB(0, 0, 0));
}

TEST(Blit, MonochromeBitmapsTakeTheTextAndBackgroundColours) {
  const std::uint8_t bits[] = {0b10000000, 0};  // one row, padded to 16 bits: white, black
  HBITMAP mono = CreateBitmap(2, 1, 1, 1, bits);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, mono);
  Canvas dst(2, 1);
  SetTextColor(dst.dc(), RGB(255, 0, 0));
  SetBkColor(dst.dc(), RGB(0, 0, 255));
  BitBlt(dst.dc(), 0, 0, 2, 1, mem, 0, 0, SRCCOPY);
  // On a colour target, mono 0 bits take the text colour and 1 bits the background colour: white
  // (1) becomes blue and black (0) becomes red.
  EXPECT_EQ(dst.Picture(), (Rows{"br"}));
  // The memory DC gets its original bitmap back before both are deleted, so mono is no longer
  // selected when it is freed.
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(mono);
}

TEST(Blit, GetDibitsReadsBackWhatWasDrawn) {
  Canvas c(3, 2);
  SetPixel(c.dc(), 0, 1, RGB(10, 20, 30));
  HBITMAP bm = reinterpret_cast<HBITMAP>(GetCurrentObject(c.dc(), OBJ_BITMAP));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 3;
  info.bmiHeader.biHeight = 2;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  // A 24-bit row of 3 pixels is 9 bytes, padded to 12; two rows need 24 bytes.
  std::vector<std::uint8_t> bits(12 * 2);
  EXPECT_EQ(GetDIBits(c.dc(), bm, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
  // Bottom-up: scan 0 is the bottom row, blue first.
  EXPECT_EQ(bits[0], 30);
  EXPECT_EQ(bits[1], 20);
  EXPECT_EQ(bits[2], 10);
  // Byte 12 starts scan 1, the top row, whose first pixel is still white.
  EXPECT_EQ(bits[12], 255);
}

}  // namespace

namespace {

// Turns a numeric id into a resource-name pointer, in the manner of MAKEINTRESOURCE.
LPCSTR MAKEINTRESOURCE_(std::uintptr_t id) { return reinterpret_cast<LPCSTR>(id); }

// A BMP file of 2 x 2 pixels at 24 bits: bottom row red, blue; top row black, white.
std::vector<std::uint8_t> BmpFile() {
  // The 14-byte file header and 40-byte info header are followed by 16 pixel bytes (two 24-bit
  // rows of 6 bytes, each padded to 8).
  std::vector<std::uint8_t> f(14 + 40 + 16, 0);
  f[0] = 'B';
  f[1] = 'M';
  // The pixels start at 14 + 40 = 54, and the info header is 40 bytes.
  const std::uint32_t size = static_cast<std::uint32_t>(f.size()), off = 54, hs = 40;
  std::memcpy(&f[2], &size, 4);
  std::memcpy(&f[10], &off, 4);
  std::memcpy(&f[14], &hs, 4);
  const std::int32_t w = 2, h = 2;
  std::memcpy(&f[18], &w, 4);
  std::memcpy(&f[22], &h, 4);
  // Bytes 26 and 28 are biPlanes and biBitCount (offsets 12 and 14 of the info header, plus 14).
  f[26] = 1;
  f[28] = 24;
  const std::uint8_t pixels[] = {0, 0, 255, 255, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0, 0};
  std::memcpy(&f[54], pixels, sizeof(pixels));
  return f;
}

TEST(BitmapResources, LoadBitmapDecodesARegisteredBmpFile) {
  static const std::vector<std::uint8_t> file = BmpFile();
  platform::win::RegisterBitmapResource(nullptr, MAKEINTRESOURCE_(161), file.data(), file.size());
  HBITMAP bm = LoadBitmap(nullptr, MAKEINTRESOURCE_(161));
  ASSERT_NE(bm, nullptr);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, bm);
  // y 0 is the top row. The file is bottom-up, so its first row (red, blue) appears at y 1.
  EXPECT_EQ(GetPixel(mem, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(mem, 1, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(mem, 0, 1), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(mem, 1, 1), RGB(0, 0, 255));
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bm);
  // Id 162 was never registered, so loading it gives null.
  EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE_(162)), nullptr);
}

TEST(BitmapResources, AFileWhosePixelsRunPastItsEndIsRefused) {
  std::vector<std::uint8_t> file = BmpFile();
  // Pixels at offset 54 need 70 bytes; the file is now 69.
  file.resize(file.size() - 1);
  EXPECT_EQ(platform::win::BitmapFromBmpFile(file.data(), file.size()), nullptr);
  file = BmpFile();
  file[10] = 200;  // pixel offset beyond the file
  EXPECT_EQ(platform::win::BitmapFromBmpFile(file.data(), file.size()), nullptr);
  // 10 bytes cannot hold even the 14-byte file header.
  EXPECT_EQ(platform::win::BitmapFromBmpFile(file.data(), 10), nullptr);
}

}  // namespace
