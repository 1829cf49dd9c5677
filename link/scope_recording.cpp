/*
 * Reads the recorder's settings (record 454) to lay out the channels of one sample, describes each
 * channel's signal for display, and decodes samples of the recording (record 453) kept as a ring.
 * Every query derives a ChannelLayout anew from the settings. BuildScopeUnitTexts and
 * LoadScopeRecording copy it into the shared ScopeState, together with the pretrigger and the
 * trigger signal's display form. GetScopeSample and the Loaded accessors read only that state, so
 * LoadScopeRecording must run for a set before its samples are read. Samples are scaled by each
 * channel's factor and offset unless the link settings ask for raw values.
 */
#include "link/scope_recording.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "link/scope_settings.h"
#include "link/scope_state.h"
#include "link/scope_time_base.h"
#include "model/converter_support.h"
#include "model/data_set.h"
#include "model/descriptor.h"
#include "model/element_access.h"
#include "model/element_attributes.h"
#include "model/element_type.h"
#include "model/record_layout.h"
#include "model/record_numbers.h"
#include "model/unit_texts.h"

namespace ilink {
namespace {

// The scope settings (record 454): the trigger signal's record and element, then each channel's.
constexpr std::uint16_t kTriggerRecordElement = 8;
constexpr std::uint16_t kTriggerElementElement = 10;
constexpr std::uint16_t kFirstChannelElement = 12;
// Each channel's pair takes 4 bytes, record word then element word; channel 3 reads its record at
// 12 + 4 * 3 = 24 and its element at 26.
constexpr std::uint16_t kChannelPairBytes = 4;
// The link settings' switch for raw scope values (1: the samples as stored).
constexpr std::uint16_t kScopeRawValuesElement = 156;
constexpr std::uint8_t kSettingsDataSet = 0;

// Where the recorder's ring begins, in the state record.
constexpr std::uint16_t kRingStartElement = 42;

}  // namespace

namespace scope_internal {

// One state for the whole program, shared by every set; last_set records which set filled it.
ScopeState& State() {
  static ScopeState state;
  return state;
}

namespace {

std::uint8_t ReadWord(std::uint16_t element, std::uint8_t set, std::uint16_t* out) {
  std::uint8_t bytes[2] = {};
  const std::uint8_t status = model::ReadElement(kScopeSettingsRecord, element, bytes, model::kModeRaw, set);
  // Little-endian; on a failed read *out is left as it was.
  if (status == 0) *out = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
  return status;
}

// The unit a descriptor shows beside a number, "" when it has none.
std::string DescriptorUnit(std::uint16_t record, std::uint16_t element, std::uint8_t set) {
  const model::ParameterDescriptor* d = model::FindDescriptor(record, element);
  // Only a descriptor of kind 1 with a non-empty first text and a second text yields a unit.
  if (!d || d->kind != 1 || !d->texts || !d->texts[0] || d->texts[0][0] == '\0' || !d->texts[1]) return {};
  char unit[64] = {};
  model::ExpandUnitText(d->texts[1], unit, sizeof unit, set);
  return unit;
}

}  // namespace

std::uint8_t ReadChannelPair(std::uint8_t channel, std::uint8_t set, std::uint16_t* record, std::uint16_t* element) {
  const auto base = static_cast<std::uint16_t>(kFirstChannelElement + kChannelPairBytes * channel);
  if (const std::uint8_t s = ReadWord(base, set, record); s != 0) return s;
  return ReadWord(static_cast<std::uint16_t>(base + 2), set, element);
}

std::uint8_t ReadTriggerPair(std::uint8_t set, std::uint16_t* record, std::uint16_t* element) {
  if (const std::uint8_t s = ReadWord(kTriggerRecordElement, set, record); s != 0) return s;
  return ReadWord(kTriggerElementElement, set, element);
}

std::uint8_t ReadSettingsByte(std::uint16_t element, std::uint8_t set, std::uint8_t* out) {
  return model::ReadElement(kScopeSettingsRecord, element, out, model::kModeRaw, set);
}

// Names a channel's signal and fills in its kind, range and unit from the signal table. An off
// channel, or a pair whose element has no size, gets only the inactive row's name. A pair missing
// from the table takes the user-defined row's values. It is named by the channel's user text when
// that text was stored for this very pair, else as BB<record>.<element>.
ScopeSignalInfo DescribeSignal(std::uint8_t channel, std::uint16_t record, std::uint16_t element, std::uint8_t set) {
  ScopeSignalInfo info;
  info.record = record;
  info.element = element;
  const auto table = ScopeSignalTable();
  if (record == 0 || record == kScopeRecordInactive || model::ElementTypeSizeOf(model::GetElementType(record, element)) == 0) {
    // Off, or a pair naming no element of the layout: nothing can be sampled.
    info.name = table[kScopeInactiveRow].name;
    return info;
  }
  std::uint16_t row = FindScopeSignalRow(record, element);
  if (row == kNoScopeRow) {
    row = kScopeUserDefinedRow;
    // The channel is wrapped into 0..7, so any channel number can index the texts.
    const UserText& user = State().user_texts[channel % kScopeChannels];
    if (!user.text.empty() && user.record == record && user.element == element) {
      info.name = user.text;
    } else {
      char name[24];
      std::snprintf(name, sizeof name, "BB%u.%u", static_cast<unsigned>(record), static_cast<unsigned>(element));
      info.name = name;
    }
  } else {
    info.name = table[row].name;
  }
  const ScopeSignalRow& r = table[row];
  info.row = row;
  info.kind = r.kind;
  info.minimum = r.minimum;
  info.maximum = r.maximum;
  char unit[64] = {};
  model::ExpandUnitText(r.unit, unit, sizeof unit, set);
  info.unit = unit;
  // An analogue signal whose table row has no unit takes the descriptor's unit; binary signals
  // (kind 2) stay without one.
  if (info.unit.empty() && r.kind != 2) info.unit = DescriptorUnit(record, element, set);
  ComputeScopeSignalRange(&info, set);
  return info;
}

// Read on every call from data set 0; a failed read means converted values.
bool ScopeRawValues() {
  std::uint8_t raw = 0;
  const std::uint8_t status =
      model::ReadElement(model::kLinkSettingsRecord, kScopeRawValuesElement, &raw, model::kModeRaw, kSettingsDataSet);
  return status == 0 && raw == 1;
}

}  // namespace scope_internal

using scope_internal::ScopeState;
using scope_internal::State;

namespace {

// The per-sample layout of the channels; samples is how many whole samples fit into record 453.
struct ChannelLayout {
  std::array<ScopeChannelSlot, kScopeChannels> slots{};
  std::uint16_t bytes_per_sample = 0;
  std::uint16_t samples = 0;
  std::uint8_t in_use = 0;
};

// The scale of a channel: a raw 1 through the element's converter, unrounded. A factor that fails, is not a
// number or is 0 would turn every sample into the same value; it is refused for 1.0.
double ChannelFactor(std::uint16_t record, std::uint16_t element, std::uint8_t set) {
  double value = 1.0;
  if (model::ConvertElementValue(&value, 1, record, element, set, 1) != 0) return 1.0;
  if (!std::isfinite(value) || value == 0.0) return 1.0;
  return value;
}

// Packs the channels in use, in channel order, into one sample, skipping off channels and pairs
// with no size. Channel 0 of 2 bytes, channel 1 off and channel 2 of 4 bytes give offsets 0 and 2,
// 6 bytes per sample, and 2880 / 6 = 480 samples. The first failing pair read ends the layout with
// its status. Without describe, factors and descriptions are left out, which is all the counting
// queries need.
std::uint8_t ReadLayout(std::uint8_t set, ChannelLayout* layout, bool describe) {
  if (set > model::LastDataSetIndex()) return 1;
  std::uint32_t offset = 0;
  for (std::uint8_t c = 0; c < kScopeChannels; ++c) {
    std::uint16_t record = 0;
    std::uint16_t element = 0;
    if (const std::uint8_t s = scope_internal::ReadChannelPair(c, set, &record, &element); s != 0) return s;
    ScopeChannelSlot& slot = layout->slots[c];
    slot.record = record;
    slot.element = element;
    if (record == 0 || record == kScopeRecordInactive) continue;
    slot.type = model::GetElementType(record, element);
    slot.size = model::ElementTypeSizeOf(slot.type);
    if (slot.size == 0) continue;  // an absent element: no bytes, the channel stays off
    slot.offset = static_cast<std::uint16_t>(std::min<std::uint32_t>(offset, 0xFFFF));
    offset += slot.size;
    ++layout->in_use;
    if (!describe) continue;
    slot.factor = ChannelFactor(record, element, set);
    slot.offset_value = 0.0;
    // The active parameter set counts from 1.
    if (record == model::kStatusRecord && element == model::kActiveSetElement) {
      // With factor 1 and offset 1, a stored 0 reads as 1.
      slot.factor = 1.0;
      slot.offset_value = 1.0;
    }
    slot.signal = scope_internal::DescribeSignal(c, record, element, set);
  }
  // Guarded on the byte sum, not on the channel count: channels naming no element add no bytes.
  layout->bytes_per_sample = static_cast<std::uint16_t>(std::min<std::uint32_t>(offset, 0xFFFF));
  // No bytes give no samples rather than a division by zero.
  layout->samples = offset == 0 ? 0 : static_cast<std::uint16_t>(kScopeSampleBytes / offset);
  return 0;
}

}  // namespace

// Little-endian, with missing bytes read as 0. Types 0 and 2 are unsigned 8-bit, and 3 and 13 are
// signed 8-bit. Types 4 and 5 are unsigned and signed 16-bit, and 6 and 7 are unsigned and signed
// 32-bit; any other type decodes to 0. Bytes FE FF give 65534 as type 4 and -2 as type 5.
double DecodeScopeRaw(std::uint8_t type, std::span<const std::uint8_t> bytes) {
  const auto at = [&](std::size_t i) -> std::uint32_t { return i < bytes.size() ? bytes[i] : 0u; };
  const std::uint32_t u16 = at(0) | at(1) << 8;
  const std::uint32_t u32 = u16 | at(2) << 16 | at(3) << 24;
  switch (type) {
    case 0: case 2: return static_cast<double>(at(0));
    case 3: case 13: return static_cast<double>(static_cast<std::int8_t>(at(0)));
    case 4: return static_cast<double>(u16);
    case 5: return static_cast<double>(static_cast<std::int16_t>(u16));
    case 6: return static_cast<double>(u32);
    case 7: return static_cast<double>(static_cast<std::int32_t>(u32));
    default: return 0.0;
  }
}

std::uint8_t BuildScopeUnitTexts(std::uint8_t set) {
  ChannelLayout layout;
  if (const std::uint8_t s = ReadLayout(set, &layout, true); s != 0) return s;
  ScopeState& state = State();
  // A failing layout returns before this point, so the state keeps its previous contents.
  state.slots = layout.slots;
  state.bytes_per_sample = layout.bytes_per_sample;
  state.samples = layout.samples;
  state.channels_in_use = layout.in_use;
  state.last_set = set;
  std::uint8_t share = 0;
  scope_internal::ReadSettingsByte(1, set, &share);
  // A failed read leaves the share at 0, and the share is capped at 100. With 480 samples and a
  // share of 25, 120 samples precede the trigger.
  state.pretrigger = static_cast<std::uint16_t>(static_cast<std::uint32_t>(layout.samples) * std::min<std::uint8_t>(share, 100) / 100);

  // The trigger signal's display form.
  state.trigger_decimals = 0;
  state.trigger_unit.clear();
  state.trigger_format = 0;
  const std::uint16_t trigger = GetScopeTriggerSelection(set);
  // A selection beyond the trigger table falls back to row 0.
  const ScopeTriggerRow& row = ScopeTriggerTable()[trigger < kScopeTriggerRows ? trigger : 0];
  std::uint16_t record = 0;
  std::uint16_t element = 0;
  // Only a trigger with a level gets a display form. It is decimal unless the descriptor's kind is
  // a hexadecimal level form, and its decimals come from the element's attributes.
  if (row.has_level && scope_internal::ReadTriggerPair(set, &record, &element) == 0) {
    state.trigger_format = kScopeLevelDecimal;
    if (const model::ParameterDescriptor* d = model::FindDescriptor(record, element)) {
      state.trigger_decimals = model::GetElementAttributes(record, d->selector, set);
      if (IsScopeLevelHex(d->kind)) state.trigger_format = d->kind;
    }
    // Channel 0 matters only for the user-text lookup of a pair missing from the table.
    state.trigger_unit = scope_internal::DescribeSignal(0, record, element, set).unit;
  }
  return 0;
}

std::uint8_t LoadScopeRecording(std::uint8_t set) {
  if (const std::uint8_t s = BuildScopeUnitTexts(set); s != 0) return s;
  ScopeState& state = State();
  std::uint8_t start[2] = {};
  std::uint16_t ring_start = 0;
  // A failed read leaves the start at 0. The start is then wrapped into the ring, so with 480
  // samples a start of 500 becomes 20.
  if (model::ReadElement(model::kStatusRecord, kRingStartElement, start, model::kModeRaw, set) == 0) {
    ring_start = static_cast<std::uint16_t>(start[0] | start[1] << 8);
  }
  // The start comes from the inverter or a file: kept inside the ring so that no read leaves record 453.
  state.ring_start = state.samples == 0 ? 0 : static_cast<std::uint16_t>(ring_start % state.samples);
  // The ring is zeroed first, so a failed or short read leaves zeros rather than the previous
  // recording.
  state.ring.fill(0);
  return model::ReadRecord(kScopeSampleRecord, state.ring.data(), model::kModeRaw, set);
}

// These queries derive the layout from the settings without touching the loaded state, so their
// answers can differ from what was loaded.
std::uint8_t ScopeChannelsInUse(std::uint8_t set) {
  ChannelLayout layout;
  return ReadLayout(set, &layout, false) == 0 ? layout.in_use : 0;
}

std::uint16_t ScopeSamplesPerRecord(std::uint8_t set) {
  ChannelLayout layout;
  return ReadLayout(set, &layout, false) == 0 ? layout.samples : 0;
}

std::uint16_t ScopePretriggerSamples(std::uint8_t set) {
  ChannelLayout layout;
  std::uint8_t share = 0;
  if (ReadLayout(set, &layout, false) != 0 || scope_internal::ReadSettingsByte(1, set, &share) != 0) return 0;
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(layout.samples) * std::min<std::uint8_t>(share, 100) / 100);
}

std::uint8_t GetScopeSamplingIndex(std::uint8_t set) {
  std::uint8_t index = 0;
  if (set > model::LastDataSetIndex() || scope_internal::ReadSettingsByte(0, set, &index) != 0) return 0;
  // A stored index beyond the table, or a failed read, gives index 0.
  return index < kScopeSamplingIndices ? index : 0;
}

// Reads a sample counted from the loaded ring start. With 480 samples, a ring start of 20 and 6
// bytes per sample, sample 470 lies at ring position 490 - 480 = 10, that is byte 60 plus the
// channel's offset. Arguments out of range, an off channel, an empty layout or a position past the
// ring give 0.
double GetScopeSample(std::uint8_t channel, std::uint16_t sample, std::uint8_t set) {
  const ScopeState& state = State();
  if (set > model::LastDataSetIndex() || channel >= kScopeChannels || sample > state.samples) return 0.0;
  const ScopeChannelSlot& slot = state.slots[channel];
  if (slot.size == 0 || state.samples == 0) return 0.0;
  std::uint32_t p = static_cast<std::uint32_t>(sample) + state.ring_start;
  // The sample is at most samples and the ring start is below it, so one subtraction brings p back
  // into the ring.
  if (p >= state.samples) p -= state.samples;
  const std::uint32_t position = p * state.bytes_per_sample + slot.offset;
  if (position + slot.size > state.ring.size()) return 0.0;
  const double value = DecodeScopeRaw(slot.type, std::span(state.ring).subspan(position, slot.size));
  if (scope_internal::ScopeRawValues()) return value;
  return value * slot.factor + slot.offset_value;
}

std::uint8_t GetScopeSignalRows(std::uint8_t last_channel, std::span<ScopeSignalInfo> rows, std::uint8_t set) {
  // A last channel beyond 7 is refused with 18 before the set is checked; rows beyond the span's
  // size are not filled.
  if (last_channel >= kScopeChannels) return 18;
  if (set > model::LastDataSetIndex()) return 1;
  for (std::uint8_t c = 0; c <= last_channel && c < rows.size(); ++c) {
    std::uint16_t record = 0;
    std::uint16_t element = 0;
    if (const std::uint8_t s = scope_internal::ReadChannelPair(c, set, &record, &element); s != 0) return s;
    rows[c] = scope_internal::DescribeSignal(c, record, element, set);
  }
  return 0;
}

std::span<const ScopeChannelSlot> ScopeChannelSlots() { return State().slots; }
std::uint16_t LoadedScopeRingStart() { return State().ring_start; }
std::uint16_t LoadedScopeBytesPerSample() { return State().bytes_per_sample; }

// The format is the return value; either output pointer may be null.
std::uint8_t GetScopeTriggerUnit(std::uint8_t* decimals, std::string* unit) {
  const ScopeState& state = State();
  if (decimals) *decimals = state.trigger_decimals;
  if (unit) *unit = state.trigger_unit;
  return state.trigger_format;
}

std::uint8_t FormatScopeRecordLength(char* text, std::size_t size, std::uint8_t set) {
  if (set > model::LastDataSetIndex()) return 1;
  std::uint8_t index = 0;
  if (const std::uint8_t s = scope_internal::ReadSettingsByte(0, set, &index); s != 0) return s;
  ChannelLayout layout;
  if (const std::uint8_t s = ReadLayout(set, &layout, false); s != 0) return s;
  const std::string length = FormatScopeLength(layout.samples, index);
  if (text && size > 0) {
    // The text is cut to size - 1 characters and always terminated; with no buffer the length is
    // still computed and 0 returned.
    const std::size_t n = std::min(length.size(), size - 1);
    std::memcpy(text, length.data(), n);
    text[n] = '\0';
  }
  return 0;
}

}  // namespace ilink
