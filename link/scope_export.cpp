/*
 * Turns one scope recording of a data set into the text file of the oscilloscope export.
 * ExportScopeText gathers the header fields from the data set, with labels looked up by parameter
 * code and values read converted, plus the channels in use with their names and units, the counts
 * and the time base. It then loads the recording and hands ScopeText a callback that reads each
 * sample from it. ScopeText lays out the header, a column line and the numbered sample lines as
 * tab-separated text, and the file is written atomically.
 */
#include "link/scope_export.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "link/scope_recording.h"
#include "link/scope_time_base.h"
#include "model/element_access.h"
#include "model/parameter_codes.h"
#include "platform/sys/atomic_file.h"

namespace ilink {
namespace {

struct HeaderField {
  const char* code;
  std::uint16_t record;
  std::uint16_t element;
};
// K05's value is the active file's name; (15, 21) is its element in the data set.
constexpr std::array<HeaderField, 5> kFields = {{
    {"K05", 15, 21}, {"K03", 15, 4}, {"K40", 317, 2563}, {"K10", 317, 324}, {"K41", 317, 2644},
}};
constexpr std::size_t kLabelSize = 41;  // 40 characters

std::function<std::string()>& FileNameProvider() {
  static std::function<std::string()> provider;
  return provider;
}

std::string Label(const char* code) {
  std::array<char, kLabelSize> out{};
  const std::string key = std::string(code) + " ";
  // The code is searched with a trailing space; when no descriptor matches, the bare code stands
  // as the label.
  if (model::FindDescriptorByCode(out.data(), static_cast<std::uint8_t>(out.size()), key.c_str()) != 0) return code;
  return out.data();
}

std::string TextValue(std::uint16_t record, std::uint16_t element, std::uint8_t set) {
  std::array<char, 1100> out{};
  if (model::ReadElement(record, element, out.data(), model::kModeReadConverted, set) != 0) return {};
  // The last byte is forced to a terminator, so a value that fills the buffer still ends.
  out.back() = '\0';
  return out.data();
}

// "\t  %6.2lf" with the decimal point as a comma, whatever the process locale.
std::string ValuePiece(double value) {
  std::array<char, 64> digits{};
  const auto r = std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, 2);
  std::string number(digits.data(), r.ptr);
  for (char& c : number) {
    if (c == '.') c = ',';
  }
  if (number.size() < 6) number.insert(0, 6 - number.size(), ' ');
  return "\t  " + number;
}

void PutLine(std::string& out, const std::string& text) {
  out += text;
  out += " \n";
}

}  // namespace

std::string ScopeText(const ScopeTextContent& c) {
  std::string out;
  std::string line;
  // The first three fields share one line, each followed by " \t"; the fifth field's label and
  // value each take a line of their own.
  for (std::size_t i = 0; i < 3; ++i) line += c.labels[i] + ": " + c.values[i] + " \t";
  PutLine(out, line);
  PutLine(out, c.labels[3] + ": " + c.values[3]);
  PutLine(out, c.labels[4] + ": ");
  PutLine(out, c.values[4]);
  PutLine(out, "number of channels: " + std::to_string(c.channels) + " \tnumber of samples: " +
                   std::to_string(c.samples));
  out += '\n';
  line = "Zeit-[" + c.time_base + "]";
  for (const std::string& column : c.columns) line += "\t" + column;
  PutLine(out, line);
  // Only the sample lines are capped; the header still shows the full sample count.
  const std::uint32_t lines = c.samples < kScopeExportMaxLines ? c.samples : kScopeExportMaxLines;
  for (std::uint32_t n = 0; n < lines; ++n) {
    std::array<char, 16> number{};
    std::snprintf(number.data(), number.size(), "%6u ", static_cast<unsigned>(n));
    line = number.data();
    // Without a value callback every cell reads 0.
    for (std::size_t k = 0; k < c.columns.size(); ++k) line += ValuePiece(c.value ? c.value(k, n) : 0.0);
    PutLine(out, line);
  }
  return out;
}

std::uint8_t ExportScopeText(std::uint8_t set, const char* path, std::error_code* error) {
  std::error_code unused;
  std::error_code& reason = error ? *error : unused;
  reason = {};
  if (!path) {
    reason = std::make_error_code(std::errc::invalid_argument);
    return 1;
  }
  BuildScopeUnitTexts(set);
  ScopeTextContent content;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    content.labels[i] = Label(kFields[i].code);
    content.values[i] = TextValue(kFields[i].record, kFields[i].element, set);
  }
  // An installed provider replaces the value read for K05.
  if (FileNameProvider()) content.values[0] = FileNameProvider()();

  // A file that cannot be written at all is refused before the recording is loaded.
  if ((reason = platform::sys::CheckReplaceableFile(path))) return 1;

  std::array<ScopeSignalInfo, 8> rows;
  std::vector<std::uint8_t> channels;
  // Channels 0 to 7 are described. A channel of kind 0 gets no column, and channels maps each
  // column back to its channel number. If the description fails, the file has no value columns.
  if (GetScopeSignalRows(7, rows, set) == 0) {
    for (std::uint8_t c = 0; c < rows.size(); ++c) {
      if (rows[c].kind == 0) continue;
      channels.push_back(c);
      content.columns.push_back(rows[c].name + "-[" + rows[c].unit + "]");
    }
  }
  content.channels = ScopeChannelsInUse(set);
  content.samples = ScopeSamplesPerRecord(set);
  content.time_base = ScopeTimeBaseText(GetScopeSamplingIndex(set));
  LoadScopeRecording(set);
  // The lambda holds channels and set by reference; it is called only inside ScopeText below,
  // while both are alive.
  content.value = [&](std::size_t column, std::uint32_t n) {
    return GetScopeSample(channels[column], static_cast<std::uint16_t>(n), set);
  };
  // The file is replaced in one step: a full disk leaves the older export whole.
  platform::sys::AtomicWriteStage stage{};
  reason = platform::sys::WriteFileAtomically(path, ScopeText(content), &stage);
  if (!reason) return 0;
  // A failure at the create stage means the file could not be begun (1); a failure at a later
  // stage is a failed write (2).
  return stage == platform::sys::AtomicWriteStage::kCreate ? 1 : 2;
}

void SetScopeExportFileName(std::function<std::string()> provider) { FileNameProvider() = std::move(provider); }

}  // namespace ilink
