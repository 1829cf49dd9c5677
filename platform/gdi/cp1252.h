// The Windows-1252 conversions where text is drawn and meets X11; they live in sys, beside the file names.
#pragma once

#include "platform/sys/cp1252.h"

namespace platform::gdi {

using platform::sys::Cp1252ToUnicode;
using platform::sys::Cp1252ToUtf8;
using platform::sys::UnicodeToCp1252;
using platform::sys::Utf8ToCp1252;

}  // namespace platform::gdi
