// The feed: the active data set's recording into the trend window, channel by channel, and the three mappings.
#include <array>
#include <string>

#include "app/common/shell_state.h"
#include "app/documents/file_titles.h"
#include "app/scope/scope_library.h"
#include "app/scope/scope_library_state.h"
#include "link/scope_recording.h"
#include "link/scope_settings.h"
#include "link/scope_tables.h"
#include "link/scope_time_base.h"
#include "model/element_type.h"
#include "model/message_show.h"
#include "model/record_layout.h"

namespace app {
namespace {

using model::kInputErrorGroup;
// Names and units handed to the trend window are cut to this many characters by Cut.
constexpr std::size_t kTrendTextLimit = 28;
// A signal row of this kind is drawn as a trend channel of kind kBinaryTrace; every other row kind
// maps to trend kind 0.
constexpr std::uint8_t kBinaryKind = 2;
constexpr char kBinaryTrace = 4;
// Selector i goes with s.colours[i], whose order SetScopeColors sets as background, grid, trigger
// line and marker.
constexpr std::array<short, 4> kColourSelectors = {100, 101, 102, 103};

// Text of up to 28 characters comes back whole; longer text keeps its first 28.
std::string Cut(const std::string& text) { return text.substr(0, kTrendTextLimit); }

// Channels 0..last where last is the highest channel whose signal is on; -1 when none is.
int LastChannelInUse(const std::array<ilink::ScopeSignalInfo, ilink::kScopeChannels>& rows) {
  // The scan runs from the top channel down, so unused channels below the last used one are still
  // fed: kinds {1, 0, 2, 0, ...} give 2, and channel 1 is fed although it is off.
  for (int c = ilink::kScopeChannels - 1; c >= 0; --c) {
    if (rows[static_cast<std::size_t>(c)].kind != 0) return c;
  }
  return -1;
}

// The channel key is one above its index (channel 0 has key 1), and the samples are handed over
// one value at a time.
void FeedChannel(const TrendCalls& t, short c, const ilink::ScopeSignalInfo& row, std::uint16_t samples,
                 std::uint8_t set) {
  t.SetChannelKey(c, c + 1);
  t.SetChannelDatacount(c, samples);
  t.SetChannelDType(c, MapScopeDataType(row.record, row.element));
  const char kind = MapScopeChannelKind(row.kind);
  t.SetChannelArt(c, kind);
  // Binary traces are shown without decimals; every other trace gets 3.
  t.SetChannelKomma(c, kind == kBinaryTrace ? 0 : 3);
  // The recording is loaded again for each channel before that channel's samples are read by
  // index.
  ilink::LoadScopeRecording(set);
  for (std::uint16_t s = 0; s < samples; ++s) {
    const double v = ilink::GetScopeSample(static_cast<std::uint8_t>(c), s, set);
    t.SetChannelData(c, s, 1, &v);
  }
  t.SetChannelName(c, Cut(row.name).c_str());
  // A binary signal shows the unit "binary" in place of the row's own unit text.
  t.SetChannelUnit(c, row.kind == kBinaryKind ? "binary" : Cut(row.unit).c_str());
}

}  // namespace

// Each element type maps to a fixed trend data code; any type not listed gives 28, and the
// 240-byte block and the 1023-character text share 31.
short MapScopeDataTypeOfType(std::uint8_t type) {
  switch (type) {
    case model::kTypeU8Unused: return 1;
    case model::kTypeU8: return 5;
    // Signed types keep their width: i8, i16 and i32 have trend codes 2, 3 and 4.
    case model::kTypeI8: return 2;
    case model::kTypeI16: return 3;
    case model::kTypeI32: return 4;
    case model::kTypeU16: return 6;
    case model::kTypeU32: return 7;
    case model::kTypeText16: return 29;
    case model::kTypeText80: return 30;
    case model::kTypeF32: return 8;
    case model::kTypeF64: return 17;
    case model::kTypeBlock240:
    case model::kTypeText1023: return 31;
    default: return 28;
  }
}

short MapScopeDataType(std::uint16_t record, std::uint16_t element) {
  return MapScopeDataTypeOfType(model::GetElementType(record, element));
}

// Only kBinaryKind (2) gives a trace kind (4); any other kind gives 0.
char MapScopeChannelKind(std::uint8_t kind) { return kind == kBinaryKind ? kBinaryTrace : 0; }

// The recorder's own period: the one the settings dialog shows and the device samples with.
int MapScopeTimeBase(std::uint8_t index) { return static_cast<int>(ilink::ScopeTimeBaseMicroseconds(index)); }

// The flag is ignored. Without a loaded library nothing happens, and a failed OpenWindow also
// unloads the library. Otherwise the window's data is reset, and the channels, time base, trigger
// frame and colours are set before the window is activated.
void ShowScopeData(int /*flag*/) {
  ScopeLibraryState& s = ScopeLibrary();
  if (s.module == nullptr) return;
  const TrendCalls& t = s.calls;
  s.trend_window = t.OpenWindow(MainWindow());
  if (s.trend_window == nullptr) {
    MessageBox(MainWindow(), "PTrend_OpenWindow() failed.", "ZPR-Tool", MB_OK | MB_ICONHAND);
    UnloadScopeLibrary();
    return;
  }
  t.SetTitle("ZPR-Scope display");
  t.ResetScopeData();
  const std::uint8_t set = GetActiveFile();
  ilink::BuildScopeUnitTexts(set);
  std::array<ilink::ScopeSignalInfo, ilink::kScopeChannels> rows{};
  // The highest channel index is passed, so rows are asked for all channels; on a fault the window
  // stays open with its data reset and no channel fed.
  if (const std::uint8_t code = ilink::GetScopeSignalRows(ilink::kScopeChannels - 1, rows, set); code != 0) {
    model::MessageBoxByNumber(MainWindow(), model::kShowFault, kInputErrorGroup, code);
    return;
  }
  const std::uint16_t samples = ilink::ScopeSamplesPerRecord(set);
  const int last = LastChannelInUse(rows);
  // With no channel in use, last is -1 and no channel is fed, but the time base, trigger frame and
  // colours are still set.
  for (int c = 0; c <= last; ++c) FeedChannel(t, static_cast<short>(c), rows[static_cast<std::size_t>(c)], samples, set);
  t.SetTimeBase(MapScopeTimeBase(ilink::GetScopeSamplingIndex(set)));
  t.SetTriggerFrame(ilink::ScopePretriggerSamples(set));
  for (std::size_t i = 0; i < kColourSelectors.size(); ++i) t.SetScopeColor(kColourSelectors[i], s.colours[i]);
  t.ActivateWindow();
}

}  // namespace app
