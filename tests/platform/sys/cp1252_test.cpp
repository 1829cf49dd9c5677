#include "platform/sys/cp1252.h"

#include <gtest/gtest.h>

namespace {

// Names are shown in upper case: the Windows-1252 letters follow ASCII, the few without an upper-case byte and
// the signs among the letters stay.
TEST(Cp1252, UpperCaseTakesTheWindows1252Letters) {
  EXPECT_EQ(platform::sys::Cp1252ToUpper("pr\xFC" "fstand.zpr"), "PR\xDC" "FSTAND.ZPR");
  EXPECT_EQ(platform::sys::Cp1252ToUpper("\xE4\xF6\xFC\xE0\xFE\xFF\x9A\x9C\x9E"), "\xC4\xD6\xDC\xC0\xDE\x9F\x8A\x8C\x8E");
  EXPECT_EQ(platform::sys::Cp1252ToUpper("\xDF\xF7\xB5\xAA 7-a_z"), "\xDF\xF7\xB5\xAA 7-A_Z");
}

}  // namespace
