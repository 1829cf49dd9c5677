#include "platform/sys/ini_document.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::sys::IniDocument;

TEST(IniDocument, LooksUpWithoutCaseAndTrims) {
  const auto doc = IniDocument::Parse(
      "; comment\r\n"
      "[ Interface ]\r\n"
      "  Serial Interface =  COM2  \r\n"
      "quoted=\"  x  \"\r\n"
      "empty=\r\n"
      "no line of its own\r\n"
      "[USS-Protocol]\r\n"
      "baudrate=9600 baud\r\n"
      "[INTERFACE]\r\n"
      "late=1\r\n");
  EXPECT_EQ(doc.Get("interface", "serial interface"), "COM2");
  EXPECT_EQ(doc.Get("INTERFACE", "SERIAL INTERFACE"), "COM2");
  EXPECT_EQ(doc.Get("interface", "quoted"), "  x  ");
  EXPECT_EQ(doc.Get("interface", "empty"), "");
  EXPECT_EQ(doc.Get("interface", "late"), "1");  // a repeated section is searched too
  EXPECT_EQ(doc.Get("interface", "baudrate"), std::nullopt);
  EXPECT_EQ(doc.Get("uss-protocol", "baudrate"), "9600 baud");
  EXPECT_EQ(doc.Get("missing", "x"), std::nullopt);
  EXPECT_EQ(doc.SectionNames(), (std::vector<std::string>{"Interface", "USS-Protocol"}));
  EXPECT_EQ(doc.KeyNames("interface"), (std::vector<std::string>{"Serial Interface", "quoted", "empty", "late"}));
  EXPECT_EQ(doc.Entries("interface"),
            (std::vector<std::string>{"Serial Interface=COM2", "quoted=  x  ", "empty=", "late=1"}));
}

TEST(IniDocument, Windows1252LettersMatchWithoutCase) {
  // "\xC4nderung" is A-umlaut + "nderung"; "\xE4" its lower case; "\xB5s" is micro + s (no case).
  const auto doc = IniDocument::Parse("[Quellox]\ntime between bits=3 * 5\xB5s\n\xC4nderung=1\n");
  EXPECT_EQ(doc.Get("QUELLOX", "\xE4nderung"), "1");
  EXPECT_EQ(doc.Get("quellox", "TIME BETWEEN BITS"), "3 * 5\xB5s");
  EXPECT_FALSE(platform::sys::IniNamesEqual("\xD7", "\xF7"));  // multiplication and division signs stay apart
}

TEST(IniDocument, EditsKeepEverythingElse) {
  const std::string text =
      "; settings\r\n"
      "[interface]\r\n"
      "serial interface=COM1\r\n"
      "\r\n"
      "[Colors]\r\n"
      "GrayText=8421504\r\n";
  auto doc = IniDocument::Parse(text);
  EXPECT_EQ(doc.Serialize(), text);  // unchanged text comes back byte for byte

  doc.Set("INTERFACE", "Serial Interface", "COM2");  // replaced in place, the file's spelling of the key changes
  doc.Set("interface", "max. timout time", "100 ms");  // added after the last entry, before the blank line
  doc.Set("lastfiles", "file1", "/p/a.ZPR");          // new section at the end
  EXPECT_EQ(doc.Serialize(),
            "; settings\r\n"
            "[interface]\r\n"
            "Serial Interface=COM2\r\n"
            "max. timout time=100 ms\r\n"
            "\r\n"
            "[Colors]\r\n"
            "GrayText=8421504\r\n"
            "[lastfiles]\r\n"
            "file1=/p/a.ZPR\r\n");

  EXPECT_TRUE(doc.RemoveKey("interface", "serial interface"));
  EXPECT_FALSE(doc.RemoveKey("interface", "serial interface"));
  EXPECT_TRUE(doc.RemoveSection("colors"));
  EXPECT_FALSE(doc.HasSection("Colors"));
  EXPECT_EQ(doc.Serialize(),
            "; settings\r\n"
            "[interface]\r\n"
            "max. timout time=100 ms\r\n"
            "\r\n"
            "[lastfiles]\r\n"
            "file1=/p/a.ZPR\r\n");
}

TEST(IniDocument, LineEndsAreKeptAndNoEditAddsLines) {
  auto lf = IniDocument::Parse("[a]\nk=1");  // LF file without a final line end
  lf.Set("a", "k", "2");
  EXPECT_EQ(lf.Serialize(), "[a]\nk=2");
  lf.Set("b", "k\r\nx", "v\nw\r");
  EXPECT_EQ(lf.Serialize(), "[a]\nk=2\n[b]\nk  x=v w \n");
  EXPECT_EQ(IniDocument{}.Serialize(), "");
  auto fresh = IniDocument{};
  fresh.Set("s", "k", "v");
  EXPECT_EQ(fresh.Serialize(), "[s]\r\nk=v\r\n");
}

// An edited document answers as the same text parsed afresh: edits that move, add or remove section headings
// (a key spelled like a heading or a comment adds one of those lines) leave every look-up right.
TEST(IniDocument, EditedDocumentAnswersAsItsTextParsedAfresh) {
  auto doc = IniDocument::Parse("orphan=0\n[a]\nk=1\n\n[B]\nk=2\nj=3\n[a]\nm=4\nK=5\n; note\n[c]\n");
  const std::vector<std::string> sections = {"a", "b", "c", "d", "x=1", "", "orphan"};
  const std::vector<std::string> keys = {"k", "j", "m", "n", "orphan", "[x", ";c", ""};
  const std::vector<std::pair<const char*, std::function<void()>>> edits = {
      {"replace in the first of two", [&] { doc.Set("A", "k", "10"); }},
      {"add to a middle section", [&] { doc.Set("b", "n", "5"); }},
      {"add a heading inside a section", [&] { doc.Set("a", "[x", "1"); }},
      {"add a comment inside a section", [&] { doc.Set("b", ";c", "2"); }},
      {"add to the heading just added", [&] { doc.Set("x=1", "k", "6"); }},
      {"append a section", [&] { doc.Set("d", "k", "7"); }},
      {"add a key without a name", [&] { doc.Set("c", "", "8"); }},
      {"replace the key without a name", [&] { doc.Set("c", " ", "9"); }},
      {"replace in the second of two, remove a key",
       [&] {
         doc.Set("a", "m", "0");
         doc.RemoveKey("a", "k");
       }},
      {"remove a middle section", [&] { doc.RemoveSection("B"); }},
      {"add after the removal", [&] { doc.Set("c", "j", "11"); }},
      {"remove the first section", [&] { doc.RemoveSection("a"); }},
      {"add to the section now first", [&] { doc.Set("x=1", "j", "12"); }},
  };
  for (const auto& [what, edit] : edits) {
    edit();
    const auto fresh = IniDocument::Parse(doc.Serialize());
    EXPECT_EQ(doc.SectionNames(), fresh.SectionNames()) << what;
    for (const auto& section : sections) {
      EXPECT_EQ(doc.HasSection(section), fresh.HasSection(section)) << what << " [" << section << "]";
      EXPECT_EQ(doc.KeyNames(section), fresh.KeyNames(section)) << what << " [" << section << "]";
      std::vector<std::string> entries;  // each key once, with the value a look-up of it gives
      for (const auto& key : doc.KeyNames(section)) entries.push_back(key + "=" + doc.Get(section, key).value());
      EXPECT_EQ(doc.Entries(section), entries) << what << " [" << section << "]";
      for (const auto& key : keys) {
        EXPECT_EQ(doc.Get(section, key), fresh.Get(section, key)) << what << " [" << section << "] " << key;
      }
    }
  }
  EXPECT_EQ(doc.Serialize(), "orphan=0\n[x=1\nk=6\nj=12\n\n[c]\n=9\nj=11\n[d]\nk=7\n");
}

}  // namespace
