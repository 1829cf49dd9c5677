/*
 * Runs the bit-mask dialog of one trace and keeps three views of one mask in step: the mask text
 * in hex or binary, one check box per bit, and the bit display switch. A box click rewrites the
 * text from all the boxes. A valid typed text re-checks the boxes. A radix change reads the text
 * in the old radix and writes it in the new one. writing_ is set around every text write the
 * dialog makes itself, so OnMaskEdited ignores the EN_CHANGE it triggers. OK reads the switch and
 * the boxes, never the text.
 */
#include "scope/bit_mask_dlg.h"

#include <cstdlib>
#include <string>

#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/window.h"
#include "scope/core/value_format.h"
#include "scope/panel_ids.h"

namespace scope {

using namespace bitmask;

namespace {
// The bit boxes use consecutive ids from kBitFirst, one per bit 0..31, so this range covers all
// 32.
constexpr int kBitLast = kBitFirst + 31;
// Widths above 4 bytes (and unknown types) offer all 32 bits.
int MaskWidth(const Trace& t) {
  const int width = DataTypeWidth(t.data_type);
  // Only 1- and 2-byte types keep their width; every other result, including 0 for an unknown
  // type, becomes 4. For example, width 8 gives 4.
  return width >= 1 && width <= 2 ? width : 4;
}
// Width 4 is handled apart because shifting a 32-bit 1 by 32 is undefined; width 2 gives (1 << 16)
// - 1 = 0xFFFF.
std::uint32_t AllBits(int width) { return width >= 4 ? 0xFFFFFFFFu : (1u << (width * 8)) - 1u; }
}  // namespace

const afx::MessageMapEntry CBitMaskDlg::kEntries[] = {
    afx::OnControlRange<BN_CLICKED, kBitFirst, kBitLast, &CBitMaskDlg::OnBit>(),
    afx::OnControl<BN_CLICKED, kBinary, &CBitMaskDlg::OnBinary>(),
    afx::OnControlRange<BN_CLICKED, kHex, kBin, &CBitMaskDlg::OnRadix>(),
    afx::OnControlRange<EN_CHANGE, kMaskText, kMaskText, &CBitMaskDlg::OnMaskEdited>(),
};
const afx::MessageMap CBitMaskDlg::kMessageMap{&afx::CDialog::kMessageMap, kEntries};

CBitMaskDlg::CBitMaskDlg(const Trace& trace, afx::CWnd* parent)
    : CDialog(kBitMaskDialog, parent),
      binary(trace.has_bits),
      mask(InitialMask(trace)),
      can_show_bits_(trace.CanShowBits()),
      width_(MaskWidth(trace)) {}

std::uint32_t CBitMaskDlg::InitialMask(const Trace& trace) {
  if (trace.has_bits) return trace.bit_group.mask;
  return AllBits(MaskWidth(trace));
}

BOOL CBitMaskDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  bits_.Collect(*this, kFrame);
  CheckDlgButton(kBinary, binary ? BST_CHECKED : BST_UNCHECKED);
  if (afx::CWnd* w = GetDlgItem(kBinary)) w->EnableWindow(can_show_bits_);
  CheckDlgButton(kHex, BST_CHECKED);
  // writing_ keeps this first text write from re-checking the boxes; SetBoxes then sets them
  // explicitly from the same mask.
  writing_ = true;
  SetDlgItemText(kMaskText, MaskText(mask).c_str());
  writing_ = false;
  SetBoxes(mask);
  EnableBits();
  return TRUE;
}

// The bit boxes are usable while the bit display is on; those beyond the data width never.
void CBitMaskDlg::EnableBits() {
  bits_.Enable(IsDlgButtonChecked(kBinary) == BST_CHECKED);
  // The boxes from Bits() up to 31 are disabled after the group is enabled, so they stay off
  // whatever the switch shows.
  for (int bit = Bits(); bit < 32; ++bit)
    if (afx::CWnd* w = GetDlgItem(kBitFirst + bit)) w->EnableWindow(FALSE);
}

std::string CBitMaskDlg::MaskText(std::uint32_t value) const {
  // The value is cut to the data width before formatting, and the binary text is derived from the
  // hex text of that width.
  const std::string hex = HexText(value & AllBits(width_), width_);
  return hex_ ? hex : HexToBits(hex, width_);
}

bool CBitMaskDlg::ParseMask(const std::string& text, std::uint32_t* value) const {
  if (text.empty()) return false;
  if (hex_) {
    // At most 8 hex digits, so strtoul cannot go past 32 bits; binary text may have at most Bits()
    // digits.
    if (text.size() > 8 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    *value = static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
  } else {
    if (text.size() > static_cast<std::size_t>(Bits()) || text.find_first_not_of("01") != std::string::npos)
      return false;
    *value = static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 2));
  }
  *value &= AllBits(width_);
  return true;
}

std::uint32_t CBitMaskDlg::BoxesMask() {
  std::uint32_t value = 0;
  // Only bits below the width are read, so boxes above it never reach the mask.
  for (int bit = 0; bit < Bits(); ++bit)
    if (IsDlgButtonChecked(kBitFirst + bit) == BST_CHECKED) value |= 1u << bit;
  return value;
}

void CBitMaskDlg::SetBoxes(std::uint32_t value) {
  // All 32 boxes are set, including the disabled ones above the width; BoxesMask ignores those.
  for (int bit = 0; bit < 32; ++bit)
    CheckDlgButton(kBitFirst + bit, (value >> bit) & 1u ? BST_CHECKED : BST_UNCHECKED);
}

void CBitMaskDlg::OnBit(UINT) {
  writing_ = true;
  SetDlgItemText(kMaskText, MaskText(BoxesMask()).c_str());
  writing_ = false;
}

void CBitMaskDlg::OnBinary() { EnableBits(); }

void CBitMaskDlg::OnRadix(UINT id) {
  const bool hex = static_cast<int>(id) == kHex;
  // Clicking the radix that is already chosen changes nothing.
  if (hex == hex_) return;
  std::uint32_t value = BoxesMask();
  // The boxes' mask is the fallback: when the text is not a mask in the old radix, ParseMask
  // leaves value as it is. For example, an empty text keeps the boxes' value.
  ParseMask(GetDlgItem(kMaskText)->GetWindowText(), &value);
  hex_ = hex;
  writing_ = true;
  SetDlgItemText(kMaskText, MaskText(value).c_str());
  writing_ = false;
}

// Typing sets the boxes from the text; a text that is no mask leaves them as they are.
void CBitMaskDlg::OnMaskEdited(UINT) {
  if (writing_) return;
  std::uint32_t value;
  if (ParseMask(GetDlgItem(kMaskText)->GetWindowText(), &value)) SetBoxes(value);
}

void CBitMaskDlg::OnOK() {
  binary = IsDlgButtonChecked(kBinary) == BST_CHECKED;
  // The mask comes from the boxes, so text left unparsable at OK has no effect.
  mask = BoxesMask();
  EndDialog(IDOK);
}

}  // namespace scope
