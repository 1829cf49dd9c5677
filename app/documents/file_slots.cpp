// The file slots and the active file.
#include "app/documents/file_slots.h"

#include <array>
#include <cstring>

#include "app/documents/file_titles.h"
#include "app/documents/scope_file_switch.h"
#include "model/data_set.h"
#include "model/element_access.h"
#include "platform/sys/file_system.h"

namespace app {
namespace {

struct SlotState {
  std::array<FileSlot, 2> slots{};
};

// Function-local static, created on first use and shared by every function here.
SlotState& State() {
  static SlotState state;
  return state;
}

struct NameElement {
  std::uint16_t record;
  std::uint16_t element;
};

// Any type code other than kKindProject, an unknown one included, takes the reverse documentation
// element.
NameElement NameElementOf(std::uint8_t set) {
  if (model::GetFileTypeCode(set) == kKindProject) return {15, 21};
  return {317, 162};
}

}  // namespace

// Any set other than 1 maps to slot 0, so an out-of-range set never indexes past the array.
FileSlot& Slot(std::uint8_t set) { return State().slots[set == 1 ? 1 : 0]; }

std::uint8_t GetActiveParamSet() { return Slot(GetActiveFile()).param_set; }

void SelectActiveFile(std::uint8_t slot) {
  // Out-of-range and already-active slots return before the titles are refreshed or the scope
  // switched.
  if (slot > 1 || slot == GetActiveFile()) return;
  SetActiveFile(slot);
  UpdateFileTitles();
  ScopeFollowsActiveFile();
}

void SelectParameterSet(std::uint8_t set) {
  if (set > 1) return;
  FileSlot& slot = Slot(GetActiveFile());
  if (slot.param_set == set) return;
  slot.param_set = set;
  UpdateFileTitles();
}

std::string ReadNameElement(std::uint8_t set) {
  const NameElement at = NameElementOf(set);
  std::array<char, 1024> text{};
  // A failed read gives an empty name. The forced terminator below covers an element that fills
  // the whole buffer.
  if (model::ReadElement(at.record, at.element, text.data(), model::kModeRaw, set) != 0) return {};
  text.back() = '\0';
  return std::string(text.data()).substr(0, kSlotNameLimit);
}

void MarkDataSetModified(std::uint8_t set) {
  const NameElement at = NameElementOf(set);
  // Record in the low 16 bits and element in the high 16: record 15 and element 21 give
  // 0x0015000F.
  const std::uint32_t entry = at.record | static_cast<std::uint32_t>(at.element) << 16;
  model::ChangeListPush(set, model::kWriteChangeList, &entry);
}

std::string SaveFolderOf(const FileSlot& slot) {
  // Without a path the stored folder is used; a path with no slash yields an empty folder ("A.ZPR"
  // gives ""), while "C:\P\A.ZPR" gives "C:\P".
  if (slot.path.empty()) return slot.folder;
  const std::string::size_type slash = slot.path.find_last_of("/\\");
  return slash == std::string::npos ? std::string{} : slot.path.substr(0, slash);
}

std::string WithExtension(const std::string& name, const std::string& ext) {
  const std::string::size_type dot = name.rfind('.');
  const std::string::size_type slash = name.find_last_of("/\\");
  std::string base = name;
  // A dot counts only after the last slash, so "C:\v.1\A" becomes "C:\v.1\A.ZPR" and not
  // "C:\v.ZPR".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.resize(dot);
  base += '.';
  base += ext;
  return base;
}

std::string FileNamePart(const std::string& path) {
  const std::string::size_type slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WholePath(const std::string& path) {
  if (path.empty()) return path;
  return platform::sys::AbsoluteName(path);
}

void SetActiveFileName(const std::string& name, const std::string& path) {
  const std::uint8_t set = GetActiveFile();
  FileSlot& slot = Slot(set);
  std::string zpr = WithExtension(name, "ZPR");
  // A 90-character name becomes its first 76 characters plus ".ZPR", 80 in all, when those 76
  // contain no dot.
  if (zpr.size() > kSlotNameLimit) zpr = WithExtension(zpr.substr(0, kSlotNameLimit - 4), "ZPR");
  slot.name = zpr;
  std::array<char, kSlotNameLimit + 1> element{};
  std::memcpy(element.data(), zpr.data(), zpr.size());
  const NameElement at = NameElementOf(set);
  model::WriteElement(at.record, at.element, element.data(), model::kModeConverted, set);
  // A path of zero or one character leaves the slot's path and folder unchanged.
  if (path.size() > 1) {
    slot.path = WholePath(path);
    slot.folder.clear();
  }
  UpdateFileTitles();
}

void ResetActiveFileName() {
  FileSlot& slot = Slot(GetActiveFile());
  slot.name = ReadNameElement(GetActiveFile());
  slot.path.clear();
  slot.folder.clear();
  UpdateFileTitles();
}

bool IsDefaultFileName() {
  const std::uint8_t set = GetActiveFile();
  const NameElement at = NameElementOf(set);
  std::array<char, 1024> fallback{};
  // When the default cannot be read, the name counts as not default, and CommandSaveFile then
  // saves directly if the slot has a path.
  if (model::ReadDefaultElement(at.record, at.element, fallback.data(), model::kModeRaw, set) != 0) return false;
  fallback.back() = '\0';
  // Both sides are cut to the same limit, so a long default compares equal to the name as
  // ReadNameElement returns it.
  return ReadNameElement(set) == std::string(fallback.data()).substr(0, kSlotNameLimit);
}

std::string GetActiveFileName() {
  FileSlot& slot = Slot(GetActiveFile());
  // The slot's stored name is rewritten as a side effect of this read.
  slot.name = ReadNameElement(GetActiveFile());
  return slot.name;
}

std::string GetTextFileName() { return WithExtension(GetActiveFileName(), "TXT"); }

void ResetFileSlots() {
  State() = SlotState{};
  SetActiveFile(0);
  // Each slot's name comes from its own data set, after the reset has put every parameter set back
  // to 0.
  for (std::uint8_t set : {std::uint8_t{0}, std::uint8_t{1}}) Slot(set).name = ReadNameElement(set);
}

}  // namespace app
