// Selection texts for a byte whose every value is a numbered code: "1:fault 1" .. "255:fault 255". The menu
// lists name them after their row's leading text ("0:no fault", then ZPR_NUMBERED_TEXTS("fault")).
#pragma once

// Stringizes n and relies on adjacent string literals being joined, so word must itself be a
// string literal: ZPR_NUMBERED_TEXT("fault", 7) becomes "7" ":" "fault" " " "7", which is "7:fault
// 7".
#define ZPR_NUMBERED_TEXT(word, n) #n ":" word " " #n
// Pastes each digit onto d before n is stringized, so d is the value without its last digit: d =
// 12 gives the texts of 120 to 129. ZPR_NUMBERED_TEXTS calls it for d = 1 to 24, which covers 10
// to 249, and lists 1 to 9 and 250 to 255 one by one, 255 texts in all.
#define ZPR_NUMBERED_TENS(word, d)                                                                          \
  ZPR_NUMBERED_TEXT(word, d##0), ZPR_NUMBERED_TEXT(word, d##1), ZPR_NUMBERED_TEXT(word, d##2),              \
      ZPR_NUMBERED_TEXT(word, d##3), ZPR_NUMBERED_TEXT(word, d##4), ZPR_NUMBERED_TEXT(word, d##5),          \
      ZPR_NUMBERED_TEXT(word, d##6), ZPR_NUMBERED_TEXT(word, d##7), ZPR_NUMBERED_TEXT(word, d##8),          \
      ZPR_NUMBERED_TEXT(word, d##9)

// The texts of the values 1 to 255, in value order.
#define ZPR_NUMBERED_TEXTS(word)                                                                            \
  ZPR_NUMBERED_TEXT(word, 1), ZPR_NUMBERED_TEXT(word, 2), ZPR_NUMBERED_TEXT(word, 3),                       \
      ZPR_NUMBERED_TEXT(word, 4), ZPR_NUMBERED_TEXT(word, 5), ZPR_NUMBERED_TEXT(word, 6),                   \
      ZPR_NUMBERED_TEXT(word, 7), ZPR_NUMBERED_TEXT(word, 8), ZPR_NUMBERED_TEXT(word, 9),                   \
      ZPR_NUMBERED_TENS(word, 1), ZPR_NUMBERED_TENS(word, 2), ZPR_NUMBERED_TENS(word, 3),                   \
      ZPR_NUMBERED_TENS(word, 4), ZPR_NUMBERED_TENS(word, 5), ZPR_NUMBERED_TENS(word, 6),                   \
      ZPR_NUMBERED_TENS(word, 7), ZPR_NUMBERED_TENS(word, 8), ZPR_NUMBERED_TENS(word, 9),                   \
      ZPR_NUMBERED_TENS(word, 10), ZPR_NUMBERED_TENS(word, 11), ZPR_NUMBERED_TENS(word, 12),                \
      ZPR_NUMBERED_TENS(word, 13), ZPR_NUMBERED_TENS(word, 14), ZPR_NUMBERED_TENS(word, 15),                \
      ZPR_NUMBERED_TENS(word, 16), ZPR_NUMBERED_TENS(word, 17), ZPR_NUMBERED_TENS(word, 18),                \
      ZPR_NUMBERED_TENS(word, 19), ZPR_NUMBERED_TENS(word, 20), ZPR_NUMBERED_TENS(word, 21),                \
      ZPR_NUMBERED_TENS(word, 22), ZPR_NUMBERED_TENS(word, 23), ZPR_NUMBERED_TENS(word, 24),                \
      ZPR_NUMBERED_TEXT(word, 250), ZPR_NUMBERED_TEXT(word, 251), ZPR_NUMBERED_TEXT(word, 252),             \
      ZPR_NUMBERED_TEXT(word, 253), ZPR_NUMBERED_TEXT(word, 254), ZPR_NUMBERED_TEXT(word, 255)
