#include "platform/sys/file_name.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/sys/atomic_file.h"
#include "platform/sys/command_line.h"
#include "platform/sys/file_system.h"
#include "platform/sys/private_profile.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace sys = platform::sys;
using testing_support::TempFolder;

// "S\xFC" "d" in the programs' text, "S\xC3\xBC" "d" on disk.
constexpr char kSouthText[] = "Anlage S\xFC" "d Halle 3";
constexpr char kSouthDisk[] = "Anlage S\xC3\xBC" "d Halle 3";

// Names between the programs and the file system, both ways; a name on disk Windows-1252 cannot hold comes in
// with stand-ins and is not exact, so it can never be taken for the name on disk.
TEST(FileName, ConvertsBetweenWindows1252AndUtf8AndMarksNamesItCannotHold) {
  const struct {
    const char* disk;
    const char* text;
    bool exact;
  } kCases[] = {
      {"plain.zpr", "plain.zpr", true},
      {kSouthDisk, kSouthText, true},
      {"PR\xC3\x9C" "FSTAND.ZPR", "PR\xDC" "FSTAND.ZPR", true},
      {"Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC 5", "Gr\xF6\xDF" "e \x80 5", true},  // a character of the 0x80 row
      {"\xD0\x96" "uk.zpr", "?uk.zpr", false},                                 // Cyrillic
      {"a\xE2\x9C\x93" "b", "a?b", false},                                      // a check mark
      {"Presse 7 S\xFC" "d.ZPR", "Presse 7 S?d.ZPR", false},                   // Windows-1252 bytes on disk
      {"x\xC1\xBC" "y", "x|y", false},                                          // UTF-8 not in its shortest form
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.disk);
    const sys::ProgramName name = sys::ProgramNameOf(c.disk);
    EXPECT_EQ(name.text, c.text);
    EXPECT_EQ(name.exact, c.exact);
    if (c.exact) {
      EXPECT_EQ(sys::FileSystemName(c.text), c.disk);
    }
  }
  EXPECT_EQ(sys::kNameStandIn, '?');
}

// A settings file keeps program text; a name an older build wrote as UTF-8 is read as what it meant.
TEST(FileName, StoredNamesOfOlderBuildsAreReadAsTheirCharacters) {
  EXPECT_EQ(sys::StoredName("/plant/PR\xDC" "F.ZPR"), "/plant/PR\xDC" "F.ZPR");
  EXPECT_EQ(sys::StoredName("/plant/PR\xC3\x9C" "F.ZPR"), "/plant/PR\xDC" "F.ZPR");
  EXPECT_EQ(sys::StoredName("/plant/\xD0\x96.ZPR"), "/plant/\xD0\x96.ZPR");  // Windows-1252 text as it is
  EXPECT_EQ(sys::StoredName("/plant/a.ZPR"), "/plant/a.ZPR");
}

// Every way a name reaches the file system takes program text and finds the UTF-8 name on disk: write, read,
// the checks, size, listing, the current folder, absolute names, settings files, fopen.
TEST(FileName, EveryFileSystemCallTakesProgramTextAndUsesTheUtf8Name) {
  TempFolder folder;
  const std::string disk_folder = folder.File(kSouthDisk);
  ASSERT_TRUE(fs::create_directory(disk_folder));
  const std::string text_folder = folder.File(kSouthText);
  const std::string project = text_folder + "/Presse 7 S\xFC" "d.ZPR";
  const std::string disk_project = disk_folder + "/Presse 7 S\xC3\xBC" "d.ZPR";

  EXPECT_TRUE(sys::IsFolder(text_folder));
  EXPECT_FALSE(sys::IsFolder(disk_folder));  // UTF-8 bytes are no program text for this folder
  ASSERT_FALSE(sys::WriteFileAtomically(project, "content"));
  EXPECT_TRUE(fs::exists(disk_project));
  EXPECT_FALSE(fs::exists(folder.File("Anlage S\xFC" "d Halle 3")));  // nothing under the Windows-1252 bytes
  EXPECT_EQ(sys::ReadWholeFile(project).value_or(""), "content");
  EXPECT_FALSE(sys::CheckReadableFile(project));
  EXPECT_FALSE(sys::CheckReplaceableFile(project));
  EXPECT_TRUE(sys::PathExists(project));
  EXPECT_EQ(sys::SizeOfFile(project).value_or(0), 7u);
  if (std::FILE* f = sys::OpenFile(text_folder + "/log \xE4.txt", "w")) {
    std::fclose(f);
  }
  EXPECT_TRUE(fs::exists(disk_folder + "/log \xC3\xA4.txt"));

  const std::string ini = text_folder + "/s\xFC" "d.ini";
  ASSERT_TRUE(WritePrivateProfileStringA("Recent", "File1", project.c_str(), ini.c_str()));
  EXPECT_EQ(TempFolder::Read(disk_folder + "/s\xC3\xBC" "d.ini"), "[Recent]\r\nFile1=" + project + "\r\n");  // Windows-1252 inside
  char value[512] = "";
  GetPrivateProfileStringA("Recent", "File1", "", value, sizeof value, ini.c_str());
  EXPECT_EQ(std::string(value), project);

  TempFolder::Write(disk_folder + "/\xD0\x96.zpr", "x");
  std::error_code error;
  std::vector<std::string> listed;
  std::set<std::string> inexact;
  for (const sys::FolderEntry& e : sys::ListFolder(text_folder, error)) {
    listed.push_back(e.name);
    if (!e.exact) inexact.insert(e.name);
  }
  EXPECT_FALSE(error);
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()),
            (std::set<std::string>{"Presse 7 S\xFC" "d.ZPR", "?.zpr", "log \xE4.txt", "s\xFC" "d.ini"}));
  EXPECT_EQ(inexact, std::set<std::string>{"?.zpr"});

  const std::string old = fs::current_path().string();
  ASSERT_EQ(chdir(disk_folder.c_str()), 0);
  const std::string here = sys::CurrentFolder();
  const std::string absolute = sys::AbsoluteName("sub/../Presse.ZPR");
  ASSERT_EQ(chdir(old.c_str()), 0);
  EXPECT_EQ(here, text_folder);
  EXPECT_EQ(absolute, text_folder + "/Presse.ZPR");
}

// Arguments come as UTF-8 from the shell and become program text like every other name; one that
// Windows-1252 cannot hold is named so that the program can refuse it.
TEST(FileName, CommandLineArgumentsBecomeProgramText) {
  const char* const good[] = {"vqpt32", "/serv=read", ("/file=Anlage S\xC3\xBC" "d/a.zpr")};
  const sys::ProgramArguments ok = sys::ProgramArgumentsOf(3, good);
  EXPECT_EQ(ok.texts, (std::vector<std::string>{"/serv=read", "/file=Anlage S\xFC" "d/a.zpr"}));
  EXPECT_EQ(ok.refused, "");
  const char* const bad[] = {"vqpt32", "/file=\xD0\x96.zpr", "/file=x\xE2\x9C\x93.zpr"};
  const sys::ProgramArguments refused = sys::ProgramArgumentsOf(3, bad);
  EXPECT_EQ(refused.refused, "/file=\xD0\x96.zpr");
}

}  // namespace
