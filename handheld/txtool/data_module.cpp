/*
 * Connects the window thread to the worker that talks to the unit. A block shared under its mutex
 * carries job requests, slot attributes, names and the data-set byte buffers, and the worker's
 * reports come back as the callbacks built in Events. ListRead copies the unit's list out of that
 * block into the main form and the info form. A save is a read job whose received bytes
 * SaveDataSetAsFile turns, record by record, into a project file. A load turns a project file into
 * an image in the outgoing buffer, then requests the write job; port and baud live in an ini file
 * read at start and written back.
 */
#include "handheld/txtool/data_module.h"

#include <algorithm>
#include <span>

#include "handheld/txtool/conv_images.h"
#include "handheld/txtool/conv_layout.h"
#include "handheld/txtool/conv_project_file.h"
#include "handheld/txtool/conv_unit_image.h"
#include "handheld/txtool/dialogs.h"
#include "handheld/txtool/main_form.h"
#include "handheld/txtool/txtool_texts.h"
#include "model/data_set.h"
#include "model/project_write_fault.h"
#include "platform/sys/module_path.h"
#include "platform/sys/private_profile.h"
#include "platform/vcl/application.h"
#include "platform/vcl/ini_file.h"
#include "platform/win/win.h"

namespace txtool {

// Set by the constructor and cleared by the destructor; the forms reach the module through it.
TData* Data = nullptr;

namespace {

constexpr std::uint16_t kDirectoryRecord = 3;
constexpr std::uint16_t kSkippedRecord = 14;  // the unit's record 14 never reaches a project file
constexpr std::uint16_t kCommentRecord = 317;
constexpr std::uint16_t kFileNameElement = 162;
constexpr std::size_t kNamesPerTable = 14;  // the unit's text tables hold the data sets' names, 17 bytes each

// A slot's name: the one the PC gave it, else the one in the unit's text table (empty when neither has one).
std::string SlotName(const UnitShared& s, std::size_t slot) {
  // A name given by the PC wins over the unit's own. Otherwise slot i lies in text table i /
  // kNamesPerTable at entry i % kNamesPerTable: slot 20 is table 1, entry 6, starting 6 *
  // kTextLength bytes in.
  if (s.names[slot][0] != 0) return FieldText(s.names[slot].data(), kTextLength);
  const std::size_t index = slot / kNamesPerTable;
  const std::size_t at = (slot % kNamesPerTable) * kTextLength;
  // A table that was not received, or is too short for the whole entry, gives an empty name rather
  // than a read past its end.
  if (index >= s.text_tables.size() || at + kTextLength > s.text_tables[index].size()) return {};
  return FieldText(s.text_tables[index].data() + at, kTextLength);
}

}  // namespace

// The path comes from the platform's settings location with the "cfg" extension; SetConfigPath can
// replace it before ReadConfiguration.
TData::TData(TComponent* owner) : TDataModule(owner), config_path_(platform::sys::SettingsFilePath("cfg")) {
  Data = this;
}

TData::~TData() {
  // Clears the global only while it still points here, so a module made later is not cut off when
  // an older one goes away.
  if (Data == this) Data = nullptr;
}

void TData::ReadConfiguration() {
  const TIniFile ini(config_path_);
  // Missing keys take the defaults, port 1 and 9600 baud.
  PortNumber = ini.ReadInteger(kCfgSection, kCfgPort, kDefaultPort);
  Baudrate = ini.ReadInteger(kCfgSection, kCfgBaud, kDefaultBaud);
  // Written back at once so the file holds both keys after the first run; the returned error code
  // is not looked at here.
  WriteConfiguration();
}

std::error_code TData::WriteConfiguration() {
  TIniFile ini(config_path_);
  try {
    ini.WriteInteger(kCfgSection, kCfgPort, PortNumber);
    ini.WriteInteger(kCfgSection, kCfgBaud, Baudrate);
    ini.UpdateFile();
  } catch (const EIniFileException&) {
    // The settings hold for this run only; the file keeps what it had.
    const std::error_code reason = platform::sys::LastProfileWriteError();
    // LastProfileWriteError may give no code; io_error is then returned, so a failed write never
    // comes back as an empty code.
    return reason ? reason : std::make_error_code(std::errc::io_error);
  }
  return {};
}

void TData::SaveChoice() {
  if (const std::error_code reason = WriteConfiguration()) {
    // Only a failed write is reported; the new values stay in PortNumber and Baudrate for this run
    // either way.
    TellFileFault(kTextConfigNotWritten, config_path_, reason, kTextChoiceForThisRun);
  }
}

void TData::ApplyPortSettings() {
  // Without a worker there is no port to set, and the fields simply keep their values.
  if (!Thread) return;
  Thread->Port().SetComNumber(PortNumber);
  Thread->Port().SetBaudrate(Baudrate);
}

SlaveEvents TData::Events() {
  SlaveEvents e;
  // Each callback captures this, so the events are only usable while this module lives.
  e.status = [this](const std::string& text) { SetStatusText(text); };
  e.progress = [this](int value) { SetProgress(value); };
  e.list_read = [this] { ListRead(); };
  // A finished read job leads straight into the conversion to a project file.
  e.data_set_read = [this] { SaveDataSetAsFile(); };
  e.unit_changed = [this] { UnitChanged(); };
  e.message = [this](const std::string& text) { TellFromWorker(text); };
  return e;
}

bool TData::Ask(const std::string& text, const std::string& title) {
  return Application->MessageBox(text, title, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void TData::Tell(const std::string& text) { Application->MessageBox(text, Application->Title(), MB_OK); }

void TData::TellFileFault(const std::string& text, const std::string& path, std::error_code reason,
                          const std::string& note) {
  std::string message = text + "\n'" + path + "'\n" + reason.message();
  if (!note.empty()) message += "\n" + note;
  Application->MessageBox(message, Application->Title(), MB_OK | MB_ICONEXCLAMATION);
}

void TData::TellFromWorker(const std::string& text) {
  // The worker goes on while a box is open: the same report again (a unit that fails every job) adds no box.
  if (std::find(open_reports_.begin(), open_reports_.end(), text) != open_reports_.end()) return;
  // Tell blocks in a modal box; while it is open, repeats of the same text return at once. The
  // text is removed again after the box closes, so a later report with the same text shows again.
  open_reports_.push_back(text);
  Tell(text);
  open_reports_.erase(std::find(open_reports_.begin(), open_reports_.end(), text));
}

void TData::SetStatusText(const std::string& text) {
  if (MainForm) MainForm->Pan_BoxText->SetCaption(text);
}

void TData::SetProgress(int bytes) {
  if (MainForm) MainForm->Pro_Status->SetPosition(bytes);
}

int TData::DataSetSize() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->data_set_size;
}

std::uint16_t TData::FileKindOfSlot(int slot) const {
  std::lock_guard lock(shared_->mutex);
  // Out-of-range slots are clamped: -1 reads slot 0, a slot past the end reads the last one.
  const auto s = static_cast<std::size_t>(std::clamp(slot, 0, static_cast<int>(kSlotCount) - 1));
  return (shared_->attributes[s] & kAttrReverseDoc) ? model::kFileKindReverseDoc : model::kFileKindProject;
}

void TData::ListReadEvent() { ListRead(); }

void TData::ListRead() {
  struct Row {
    std::string name;
    std::uint16_t attribute;
  };
  std::vector<Row> rows;
  std::string version, line1, line2;
  int count = 0, size = 0;
  {
    // The worker writes these fields; they are copied under the lock and the forms are filled
    // after it is released, so no form call runs while the worker waits on the mutex.
    std::lock_guard lock(shared_->mutex);
    count = shared_->data_set_count;
    size = shared_->data_set_size;
    version = FieldText(shared_->version.data(), kTextLength);
    line1 = FieldText(shared_->display_texts.data(), kTextLength);
    line2 = FieldText(shared_->display_texts.data() + kTextLength, kTextLength);
    for (int i = 0; i < count; ++i) {
      rows.push_back({SlotName(*shared_, static_cast<std::size_t>(i)), shared_->attributes[static_cast<std::size_t>(i)]});
    }
  }
  if (BoxInfo) {
    BoxInfo->ShowUnitTexts(line1, line2);
    BoxInfo->Lab_Boxversion->SetCaption(version);
    BoxInfo->Lab_Anzahl_ds->SetCaption(std::to_string(count));
    BoxInfo->Lab_Groesse_ds->SetCaption(std::to_string(size) + kTextBytes);
  }
  if (MainForm) {
    MainForm->Pan_BoxText->SetCaption(version);
    TListView* list = MainForm->List_Datensatz_;
    list->Clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      TListItem* item = list->AddItem();
      // Rows are numbered from 1 while slots count from 0; the row index is what
      // List_Datensatz_Change later takes as the slot.
      item->SetCaption(std::to_string(i + 1));
      const bool valid = rows[i].attribute & kAttrValid;
      // An invalid slot shows no name and only the invalid status, leaving the source and
      // protection columns empty.
      item->SubItems().Add(valid ? rows[i].name : std::string());
      if (valid) {
        item->SubItems().Add(kTextOk);
        item->SubItems().Add((rows[i].attribute & kAttrReverseDoc) ? kTextFromDrive : kTextFromPc);
        item->SubItems().Add((rows[i].attribute & kAttrProtected) ? kTextYes : kTextNo);
      } else {
        item->SubItems().Add(kTextInvalid);
      }
    }
    // Every slot action stays off until a row is selected; only changing the unit and the unit
    // info are enabled.
    MainForm->EnableAll(false);
    MainForm->EnableChangeUnit(true);
    MainForm->EnableUnitInfo(true);
    MainForm->Led_Arbeit->SetActive(false);
  }
  // The main form's unit change polls this flag to know the new list has arrived.
  ListValid = true;
}

// The worker's data_set_read event then leads to SaveDataSetAsFile.
void TData::RequestReadDataSet() { shared_->RequestJob(kStateReadDataSet, SelectedSlot); }

void TData::UnitChanged() {
  // Passing this as sender tells But_Wechseln_Click that the worker, not a click, reported the
  // change.
  if (MainForm) MainForm->But_Wechseln_Click(this);
}

void TData::SaveDataSetAsFile() {
  SetStatusText(kTextConverting);
  // Every exit, failed or not, goes through ListReadEvent, which redraws the list and turns the
  // controls back on after StartJob disabled them.
  if (ConvInitImage(0) != kConvDone) {
    Tell(kTextInitFailed);
    ListReadEvent();
    return;
  }
  std::vector<std::uint8_t> received;
  int slot = 0;
  {
    std::lock_guard lock(shared_->mutex);
    // Only the first incoming_length bytes are the received data set; slot is the one the save
    // click stored in job.slot.
    received.assign(shared_->incoming.begin(),
                    shared_->incoming.begin() + static_cast<std::ptrdiff_t>(shared_->incoming_length));
    slot = shared_->job.slot;
  }
  // The directory must end inside the bytes received and run forwards; a record takes at most its own size.
  const auto records = ConvUnitDirectory(received);
  if (!records) {
    Tell(kTextConvertFailed);
    ListReadEvent();
    return;
  }
  // Each record first gets the converter's current content by a raw read into a zeroed buffer of
  // the record's size, then the received bytes are copied over its front; a longer received length
  // is cut, so a 40-byte record with 50 received bytes takes 40.
  for (const UnitRecord& r : *records) {
    if (r.record == kSkippedRecord) continue;
    std::vector<std::uint8_t> bytes(ConvRecordSize(r.record), 0);
    // A record of size zero counts as failed without calling the converter.
    bool done = !bytes.empty() && ConvReadRecord(r.record, bytes.data(), kConvModeRaw, 0) == kConvDone;
    if (done) {
      std::copy_n(received.begin() + static_cast<std::ptrdiff_t>(r.offset), std::min(r.length, bytes.size()),
                  bytes.begin());
      done = ConvWriteRecord(r.record, bytes.data(), kConvModeRaw, 0) == kConvDone;
    }
    // A failed directory record passes silently; any other failure asks whether to go on, and a no
    // abandons the save before any file is written.
    if (!done && r.record != kDirectoryRecord && !Ask(kTextConvertQuestion, kTitleConvertError)) {
      ListReadEvent();
      return;
    }
  }
  const std::uint16_t kind = FileKindOfSlot(slot);
  // Only the part after the last '/' of the chosen path is stored in the file.
  const std::string name = FileNamePart(FileName);
  // Success of ConvSetFileKind is taken as its returning the kind passed in; a mismatch or a
  // failed write of the file name into the comment record stops before a file is written.
  if (ConvSetFileKind(kind, 0) != kind ||
      ConvWriteElement(kCommentRecord, kFileNameElement, name.c_str(), kConvModeRaw, 0) != kConvDone) {
    Tell(kTextConvertFailed);
    ListReadEvent();
    return;
  }
  SetStatusText(kTextWritingFile);
  const std::uint8_t mode = kind == model::kFileKindReverseDoc ? model::kProjectWriteReverseDoc
                                                               : model::kProjectWriteProject;
  // The file is replaced in one step: a write that fails leaves an older file whole and no part of the new one.
  const std::uint8_t status = ConvProjectFile(mode, 0, FileName.c_str());
  const model::ProjectWriteFault fault = model::LastProjectWriteFault();
  // A fault with a path is shown with that path and its system reason; without one only the status
  // number is shown.
  if (status != model::kFileDone && !fault.path.empty()) {
    TellFileFault(std::string(kTextSaveFailed).append(std::to_string(status)), fault.path, fault.error);
  } else if (status != model::kFileDone) {
    Tell(std::string(kTextSaveFailed).append(std::to_string(status)));
  } else {
    std::lock_guard lock(shared_->mutex);
    // Remembers which file the slot was saved to; But_Wechseln_Click clears these when the user
    // changes the unit.
    shared_->file_names[static_cast<std::size_t>(slot)] = FileName;
  }
  ListReadEvent();
}

void TData::LoadFileToDataSet() {
  // Taken at the start so the write job goes to the slot chosen when loading began.
  const int slot = SelectedSlot;
  SetStatusText(kTextReadingFile);
  const char* path = FileName.c_str();
  const std::uint8_t opened = ConvProjectFile(model::kProjectOpen, 0, path);
  // Every failure from here on closes the file, shows its message if any and redraws the list; an
  // empty message means the user declined.
  auto give_up = [&](const std::string& message) {
    ConvProjectFile(model::kProjectClose, 0, path);  // never leave the file open
    if (!message.empty()) Tell(message);
    ListReadEvent();
  };
  // A file of a newer or older layout is opened and read like a current one.
  const bool open_ok = opened == model::kFileDone || opened == model::kFileNewerLayout ||
                       opened == model::kFileOlderLayout;
  const bool reverse = open_ok && ConvOpenFileKind() == model::kFileKindReverseDoc;
  if (reverse && !Ask(kTextReverseDocQuestion, kCaptionLoad)) {
    give_up("");
    return;
  }
  std::uint8_t read = model::kFileInternalError;
  if (open_ok) {
    // Reverse documentation is read with its own list (the identity in record 5), then made a project.
    read = ConvProjectFile(reverse ? model::kProjectReadReverseDoc : model::kProjectReadProject, 0, path);
    // Reverse-documentation data are turned into the project kind before sending; a zero from
    // ConvSetFileKind marks the read as invalid data.
    if (read == model::kFileDone && reverse && ConvSetFileKind(model::kFileKindProject, 0) == 0) {
      read = model::kFileInvalidData;
    }
  }
  if (!open_ok || read != model::kFileDone) {
    // The message carries the open status and the read status, with 0 for the read when opening
    // already failed.
    give_up(std::string(kTextFileDamaged)
                .append(std::to_string(opened))
                .append(" ")
                .append(std::to_string(open_ok ? read : 0)));
    return;
  }

  // The image goes into the outgoing buffer; the unit takes its data-set size less one byte (the last block is
  // sent one short), so a longer image is refused before anything is sent.
  const std::size_t size = static_cast<std::size_t>(DataSetSize());
  // Capped at the buffer size; a unit reporting size 0 gives an empty image and a zero-length
  // span.
  std::vector<std::uint8_t> image(std::min(size, kDataSetBufferSize), 0);
  // The converter writes into all but the last byte: for size 4096 it gets 4095. The buffer is
  // taken away right after the build, before the vector goes out of scope.
  ConvSetUnitBuffer(std::span(image).first(image.empty() ? 0 : image.size() - 1));
  std::size_t length = 0;
  const std::uint8_t built = ConvBuildUnitDataSet(0, 0, &length);
  ConvSetUnitBuffer({});
  // Both too large and no buffer are reported as too large, which also covers the empty image.
  if (built == kConvImageTooLarge || built == kConvNoBuffer) {
    give_up(kTextTooLarge);
    return;
  }
  if (built != kConvDone) {
    give_up(std::string(kTextConvertFailed));
    return;
  }
  // The head overwrites the first three bytes of the built image, and byte 3 takes the high byte
  // of the size: 4096 gives 16.
  std::copy(std::begin(kUnitHead), std::end(kUnitHead), image.begin());
  image[3] = static_cast<std::uint8_t>(size >> 8);
  {
    std::lock_guard lock(shared_->mutex);
    // The whole image, including its last byte, goes into outgoing; outgoing_length tells the
    // worker how much.
    std::copy(image.begin(), image.end(), shared_->outgoing.begin());
    shared_->outgoing_length = image.size();
  }
  // Requested only after the buffer is filled and the lock released, so the worker never picks up
  // a half-written image.
  shared_->RequestJob(kStateWriteDataSet, slot);
}

}  // namespace txtool
