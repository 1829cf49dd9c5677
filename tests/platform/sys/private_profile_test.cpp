/*
 * Exercises the profile-file reads and writes on real files in a temporary folder that each test
 * gets afresh. The fixture's Get wraps string reads and checks that the returned count stops at a
 * terminator. The tests cover defaults, cutting to the buffer, parsing a leading number, rewriting
 * and deleting entries while other text stays, null-separated listings, writes that fail at each
 * stage of the atomic replace, the ProfileReadOnce cache, and reading back through Python's
 * configparser.
 */
#include "platform/sys/private_profile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/sys/atomic_file.h"
#include "temp_folder.h"

namespace {

using testing_support::TempFolder;

class PrivateProfile : public ::testing::Test {
 protected:
  TempFolder folder_;
  // The name only; no file exists until a test writes one.
  std::string ini_ = folder_.File("vqpt32.ini");

  // The buffer is prefilled with '#', so a missing terminator at buf[n] fails the check. Only the
  // n returned characters are kept.
  std::string Get(const char* section, const char* key, const char* def, DWORD size = 81) {
    std::string buf(size, '#');
    const DWORD n = GetPrivateProfileStringA(section, key, def, buf.data(), size, ini_.c_str());
    EXPECT_EQ(buf[n], '\0');
    return buf.substr(0, n);
  }
};

TEST_F(PrivateProfile, MissingFileSectionOrKeyGivesTheDefault) {
  EXPECT_EQ(Get("interface", "serial interface", "COM1"), "COM1");
  EXPECT_EQ(Get("interface", "Remotecontrol waiting time", "2000 "), "2000");  // trailing blanks of a default go
  EXPECT_EQ(Get("interface", "x", nullptr), "");
  // The int read hands back the default unchanged, so -7 arrives as its unsigned wrap.
  EXPECT_EQ(GetPrivateProfileIntA("interface", "x", -7, ini_.c_str()), static_cast<UINT>(-7));
  EXPECT_EQ(folder_.EntryCount(), 0u);  // reading creates nothing
}

TEST_F(PrivateProfile, StringReadsAreCutToTheBuffer) {
  ASSERT_TRUE(WritePrivateProfileStringA("options/remote", "Fb-proto-file name", "protocol.txt", ini_.c_str()));
  // Section and key match regardless of case, and size 9 holds 8 characters plus the terminator,
  // so "protocol.txt" becomes "protocol".
  EXPECT_EQ(Get("Options/Remote", "FB-PROTO-FILE NAME", "", 9), "protocol");
  EXPECT_EQ(Get("options/remote", "Fb-proto-file name", "", 1), "");
  EXPECT_EQ(Get("options/remote", "missing", "default", 4), "def");
  char same[16] = "kept value  ";  // the buffer's own text as the default, trailing blanks dropped
  // The buffer is both default and output. The result is cut to size 8, so 7 characters plus the
  // terminator come back and 7 is returned.
  EXPECT_EQ(GetPrivateProfileStringA("options/remote", "missing", same, same, 8, ini_.c_str()), 7u);
  EXPECT_STREQ(same, "kept va");
}

TEST_F(PrivateProfile, IntegerReadsTakeTheLeadingNumber) {
  TempFolder::Write(ini_,
                    "[USS-Protocol]\r\nwait=2000 ms\r\nneg=-12x\r\ntext=ms 5\r\nempty=\r\nbig=4294967297\r\n"
                    "plus=+3\r\n");
  // Only a leading number counts: "2000 ms" gives 2000 and "ms 5" gives 0, not the default. An
  // empty value falls back to 99, and 4294967297 (2^32+1) wraps to 1.
  const struct {
    const char* key;
    UINT expected;
  } cases[] = {{"wait", 2000}, {"neg", static_cast<UINT>(-12)}, {"text", 0}, {"empty", 99}, {"missing", 99},
               {"big", 1}, {"plus", 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetPrivateProfileIntA("uss-protocol", c.key, 99, ini_.c_str()), c.expected) << c.key;
  }
}

TEST_F(PrivateProfile, WritesKeepOtherSectionsAndDeleteWithNull) {
  TempFolder::Write(ini_, "[Colors]\nGrayText=8421504\n; keep me\n[Bitmaps]\nMode=1\n");
  // A section not yet in the file is appended at the end.
  ASSERT_TRUE(WritePrivateProfileStringA("interface", "serial interface", "COM2", ini_.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("Bitmaps", "mode", "2", ini_.c_str()));
  // The existing key is rewritten in place with the writer's spelling "mode", and the comment line
  // and other sections stay as they were.
  EXPECT_EQ(TempFolder::Read(ini_), "[Colors]\nGrayText=8421504\n; keep me\n[Bitmaps]\nmode=2\n"
                                    "[interface]\nserial interface=COM2\n");

  // A null value removes just that key, matched regardless of case.
  ASSERT_TRUE(WritePrivateProfileStringA("BITMAPS", "MODE", nullptr, ini_.c_str()));
  EXPECT_EQ(Get("Bitmaps", "Mode", "gone"), "gone");
  // A null key removes the whole section, the comment line inside it included.
  ASSERT_TRUE(WritePrivateProfileStringA("colors", nullptr, nullptr, ini_.c_str()));
  EXPECT_EQ(TempFolder::Read(ini_), "[Bitmaps]\n[interface]\nserial interface=COM2\n");
  // Deleting a key that is not there still counts as success; only a null section fails.
  EXPECT_TRUE(WritePrivateProfileStringA("nothing", "here", nullptr, ini_.c_str()));
  EXPECT_FALSE(WritePrivateProfileStringA(nullptr, "k", "v", ini_.c_str()));
  EXPECT_EQ(folder_.EntryCount(), 1u);  // no temporary file left

  const std::string other = folder_.File("new.ini");
  EXPECT_TRUE(WritePrivateProfileStringA("gone", nullptr, nullptr, other.c_str()));
  EXPECT_EQ(folder_.EntryCount(), 1u);  // deleting from a missing file creates none
}

TEST_F(PrivateProfile, ListsSectionsAndKeysDoubleTerminated) {
  TempFolder::Write(ini_, "[lastfiles]\nfile1=a\nfile2=b\n[Colors]\n");
  char buf[64];
  std::memset(buf, '#', sizeof buf);
  // Null section and key list the section names in file order, each null-terminated, with one more
  // null at the end. n counts everything but that last null: 10+7 gives 17.
  DWORD n = GetPrivateProfileStringA(nullptr, nullptr, "", buf, sizeof buf, ini_.c_str());
  EXPECT_EQ(std::string(buf, n + 1), std::string("lastfiles\0Colors\0\0", 18));
  EXPECT_EQ(buf[n], '\0');
  n = GetPrivateProfileStringA("LASTFILES", nullptr, "", buf, sizeof buf, ini_.c_str());
  EXPECT_EQ(std::string(buf, n + 1), std::string("file1\0file2\0\0", 13));
  // With 8 bytes only "file1" fits whole; 6 is returned and the rest of the buffer is nulls.
  n = GetPrivateProfileStringA("lastfiles", nullptr, "", buf, 8, ini_.c_str());  // cut list
  EXPECT_EQ(n, 6u);
  EXPECT_EQ(std::string(buf, 8), std::string("file1\0\0\0", 8));
  // A section read yields key=value pairs in the same double-null form.
  n = GetPrivateProfileSectionA("lastfiles", buf, sizeof buf, ini_.c_str());
  EXPECT_EQ(std::string(buf, n + 1), std::string("file1=a\0file2=b\0\0", 17));
}

TEST_F(PrivateProfile, AFailedWriteLeavesTheOldFile) {
  const std::string old_text = "[interface]\r\nserial interface=COM1\r\n";
  TempFolder::Write(ini_, old_text);
  // The write is made to fail at each step of the temporary-file replace in turn. Each time it
  // returns false, the old text stays and no temporary file is left.
  for (auto stage : {platform::sys::AtomicWriteStage::kCreate, platform::sys::AtomicWriteStage::kWrite,
                     platform::sys::AtomicWriteStage::kSync, platform::sys::AtomicWriteStage::kRename}) {
    platform::sys::SetAtomicWriteFaultForTest(stage);
    EXPECT_FALSE(WritePrivateProfileStringA("interface", "serial interface", "COM2", ini_.c_str()));
    // Cleared before the checks, so the later writes in the loop and after it run normally.
    platform::sys::SetAtomicWriteFaultForTest(std::nullopt);
    EXPECT_EQ(TempFolder::Read(ini_), old_text);
    EXPECT_EQ(folder_.EntryCount(), 1u);
  }
  // A folder that cannot hold the temporary file: a path below a regular file fails even for root.
  const std::string below_file = ini_ + "/x.ini";
  EXPECT_FALSE(WritePrivateProfileStringA("a", "b", "c", below_file.c_str()));
  EXPECT_EQ(TempFolder::Read(ini_), old_text);
}

TEST_F(PrivateProfile, AnUnreadableFileIsNeverOverwritten) {
  // A folder where the file should be cannot be read (also not by root): the write must not replace it.
  ASSERT_EQ(mkdir(ini_.c_str(), 0700), 0);
  TempFolder::Write(ini_ + "/inside", "x");
  // ini_ is now a folder, so the write fails and what is inside stays untouched.
  EXPECT_FALSE(WritePrivateProfileStringA("a", "j", "2", ini_.c_str()));
  EXPECT_EQ(TempFolder::Read(ini_ + "/inside"), "x");
  EXPECT_EQ(Get("a", "j", "d"), "d");
}

// Inside a ProfileReadOnce the file is read once for any number of look-ups, this process's writes are seen
// at once, and another program's change is seen again only after the scope ends.
TEST_F(PrivateProfile, ReadOnceReadsTheFileOnceAndSeesItsOwnWrites) {
  TempFolder::Write(ini_, "[interface]\r\nserial interface=COM2\r\nwait=300\r\n");
  {
    const platform::sys::ProfileReadOnce outer;
    // Counted from here, so the reads made on entering the scope do not affect the later
    // difference.
    const long before = platform::sys::ProfileFileReads();
    {
      const platform::sys::ProfileReadOnce inner;  // nested: the same copy
      for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Get("interface", "serial interface", ""), "COM2");
        EXPECT_EQ(GetPrivateProfileIntA("interface", "wait", 0, ini_.c_str()), 300u);
      }
    }
    std::vector<char> section(64, '#');
    EXPECT_GT(GetPrivateProfileSectionA("interface", section.data(), 64, ini_.c_str()), 0u);
    // Ten look-ups and a section read inside the scope cost a single file read.
    EXPECT_EQ(platform::sys::ProfileFileReads() - before, 1);
    ASSERT_TRUE(WritePrivateProfileStringA("interface", "wait", "400", ini_.c_str()));
    // The process's own write updates the cached copy at once.
    EXPECT_EQ(GetPrivateProfileIntA("interface", "wait", 0, ini_.c_str()), 400u);
    TempFolder::Write(ini_, "[interface]\r\nserial interface=COM3\r\n");  // another program
    // The cached copy still shows COM2, not the COM3 written from outside.
    EXPECT_EQ(Get("interface", "serial interface", ""), "COM2");
  }
  // Leaving the outer scope drops the cache, so the outside change is seen.
  EXPECT_EQ(Get("interface", "serial interface", ""), "COM3");
  const long before = platform::sys::ProfileFileReads();
  Get("interface", "serial interface", "");
  Get("interface", "serial interface", "");
  EXPECT_EQ(platform::sys::ProfileFileReads() - before, 2) << "outside the scope every call reads afresh";
}

TEST_F(PrivateProfile, WrittenFileReadsBackWithConfigparser) {
  // Skipped rather than failed where python3 or configparser is missing.
  if (std::system("python3 -c 'import configparser' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  ASSERT_TRUE(WritePrivateProfileStringA("interface", "serial interface", "COM1", ini_.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("interface", "Remotecontrol waiting time", "2000 ms", ini_.c_str()));
  // The trailing blank does not survive: configparser reads the value back as "100".
  ASSERT_TRUE(WritePrivateProfileStringA("USS-Protocol", "max. timout time", "100 ", ini_.c_str()));
  // The \xB5 byte is checked as the hex of its cp1252 encoding, so it must round-trip byte for
  // byte.
  ASSERT_TRUE(WritePrivateProfileStringA("Quellox", "time between bits", "3 * 5\xB5s", ini_.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("printer selection", "print only 'not default values'", "1:active",
                                         ini_.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("options/remote", "Fb-auto-proto-time", "10 %", ini_.c_str()));
  const std::string script = folder_.File("read.py");
  // configparser lower-cases keys but not section names, so the script looks keys up in lower case
  // and keeps the case of "USS-Protocol". interpolation=None lets "10 %" through.
  TempFolder::Write(script,
                    "import configparser, sys\n"
                    "c = configparser.ConfigParser(interpolation=None, delimiters=('=',))\n"
                    "c.read(sys.argv[1], encoding='cp1252')\n"
                    "print(c['interface']['serial interface'], c['interface']['remotecontrol waiting time'],"
                    " c['USS-Protocol']['max. timout time'], c['Quellox']['time between bits'].encode('cp1252').hex(),"
                    " c['printer selection'][\"print only 'not default values'\"],"
                    " c['options/remote']['fb-auto-proto-time'], sep='|')\n");
  // The script's output goes to a file in the temporary folder, which is compared below.
  const std::string command = "python3 " + script + " " + ini_ + " > " + folder_.File("out.txt");
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(TempFolder::Read(folder_.File("out.txt")), "COM1|2000 ms|100|33202a2035b573|1:active|10 %\n");
}

}  // namespace
