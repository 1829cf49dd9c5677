// The sample data sets of the simulated Tastomatik taken the way an engineer takes them: TX-Tool turns each
// into a ZPR project file, vqpt32 opens it and its input check finds nothing to complain about.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "handheld/txtool/conv_images.h"
#include "handheld/txtool/conv_layout.h"
#include "handheld/txtool/conv_project_file.h"
#include "handheld/txtool/conv_unit_image.h"
#include "model/data_set.h"
#include "model/device_identity.h"
#include "model/input_check.h"
#include "model/project_file.h"
#include "sim/handheld/unit_image.h"

namespace txtool {
namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t kUnitSize = 4096;
constexpr std::uint16_t kDirectoryRecord = 3;
constexpr std::uint16_t kSkippedRecord = 14;  // never reaches a project file
constexpr std::uint8_t kProjectSet = 0;

// The unit image as TX-Tool saves a data set it read: the records into its image 0, then a project file.
bool SaveAsProjectFile(const std::vector<std::uint8_t>& image, const std::string& path) {
  if (ConvInitImage(0) != kConvDone) return false;
  const auto records = ConvUnitDirectory(image);
  if (!records) return false;
  for (const UnitRecord& r : *records) {
    if (r.record == kSkippedRecord || r.record == kDirectoryRecord) continue;
    std::vector<std::uint8_t> bytes(ConvRecordSize(r.record), 0);
    if (bytes.empty() || ConvReadRecord(r.record, bytes.data(), 8, 0) != kConvDone) return false;
    std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(r.offset), std::min(r.length, bytes.size()),
                bytes.begin());
    if (ConvWriteRecord(r.record, bytes.data(), 8, 0) != kConvDone) return false;
  }
  if (ConvSetFileKind(model::kFileKindProject, 0) != model::kFileKindProject) return false;
  return ConvProjectFile(model::kProjectWriteProject, 0, path.c_str()) == model::kFileDone;
}

TEST(HandheldSampleDataSets, EachOpensInTheProjectingToolAndPassesItsInputCheck) {
  const fs::path dir = fs::temp_directory_path() / ("tasto_samples_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const std::uint8_t family : {1, 2, 3}) {
    SCOPED_TRACE(::testing::Message() << "family " << int{family});
    const auto image = sim::tasto::SampleUnitImage(family, kUnitSize);
    ASSERT_TRUE(image);
    const std::string path = (dir / ("sample" + std::to_string(family) + ".ZPR")).string();
    ASSERT_TRUE(SaveAsProjectFile(*image, path));
    ConvProjectFile(model::kProjectClose, 0, path.c_str());

    ASSERT_EQ(model::InitDataSet(kProjectSet), 0);
    const std::uint8_t opened = model::ProjectFileAccess(model::kProjectOpen, kProjectSet, path.c_str());
    ASSERT_TRUE(opened == model::kFileDone || opened == model::kFileNewerLayout ||
                opened == model::kFileOlderLayout)
        << int{opened};
    ASSERT_EQ(model::ProjectFileAccess(model::kProjectReadProject, kProjectSet, path.c_str()), model::kFileDone);
    model::ProjectFileAccess(model::kProjectClose, kProjectSet, path.c_str());
    EXPECT_EQ(model::GetDeviceFamily(kProjectSet), family);

    std::array<char, model::kInputCheckReportSize> report{};
    std::uint16_t findings = 0xFFFF;
    EXPECT_EQ(model::CheckParameterSet(kProjectSet, &findings, report.data(), model::kInputCheckReportSize), 0);
    EXPECT_EQ(findings, 0) << report.data();
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace txtool
