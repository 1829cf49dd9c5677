// The search of the bus: a log-in on every address from 0 up to the highest.
#include <algorithm>
#include <cstdio>
#include <string>

#include "link/link_settings_record.h"
#include "link/bus_search.h"
#include "link/link_status.h"
#include "link/online_state.h"
#include "link/uss_state.h"
#include "link/uss_driver.h"
#include "model/element_access.h"

namespace ilink {
namespace {

// Entries are added only while the text stays below 2000 characters. A later entry that does not
// fit is dropped whole, and the search goes on.
constexpr std::size_t kTextLimit = 2000;
constexpr std::uint8_t kHighestSearched = kSearchAddresses - 1;
// 20000 steps of 10 us make 200 ms.
constexpr std::uint32_t kDefaultReplyWait = 20000;  // 10 us steps
constexpr double kStepsPerMs = 100.0;

template <typename T>
T SettingOr(std::uint16_t element, T fallback) {
  T value{};
  return model::ReadElement(kLinkSettingsRecordNumber, element, &value, model::kModeRaw9, 0) == 0 ? value : fallback;
}

std::uint32_t ReplyWait() { return SettingOr<std::uint32_t>(38, kDefaultReplyWait); }

// One try and one slave's reply wait for each log-in of the search; the link's own afterwards.
class SearchTiming {
 public:
  // module_ is declared first, so it is bound before tries_ and limit_ copy from it. The
  // destructor restores both settings on every way out of the search.
  SearchTiming() : module_(detail::Uss()), tries_(module_.settings.login_tries), limit_(module_.first_byte_limit) {
    module_.settings.login_tries = 1;
    module_.first_byte_limit = ReplyWait();
  }
  ~SearchTiming() {
    module_.settings.login_tries = tries_;
    module_.first_byte_limit = limit_;
  }
  SearchTiming(const SearchTiming&) = delete;
  SearchTiming& operator=(const SearchTiming&) = delete;

 private:
  detail::UssModule& module_;
  std::uint8_t tries_;
  std::uint32_t limit_;
};

}  // namespace

std::uint8_t SearchedAddressCount() {
  const std::uint8_t highest = SettingOr<std::uint8_t>(13, 0);
  // An unreadable setting counts as 0, which gives one address. Highest 5 gives 6 addresses, and
  // any value above 30 gives all 31.
  return highest > kHighestSearched ? kSearchAddresses : static_cast<std::uint8_t>(highest + 1);
}

double SearchDurationMs() {
  const double pause = SettingOr<std::uint16_t>(36, 0);
  // Example: 31 addresses with a 200 ms wait and a 10 ms pause give 31 × 210 = 6510 ms.
  return SearchedAddressCount() * (ReplyWait() / kStepsPerMs + pause);
}

std::uint8_t SearchInverters(std::uint8_t set, char* text, std::size_t size,
                             std::array<std::uint8_t, kSearchAddresses>* found) {
  std::array<std::uint8_t, kSearchAddresses> addresses;
  addresses.fill(kNotFound);
  std::size_t found_count = 0;
  const std::uint8_t count = SearchedAddressCount();
  // The connect's result is ignored.
  if (!detail::Online().connected) ConnectInverter(set);
  detail::NestingScope scope;
  const SearchTiming timing;
  std::string out;
  std::uint8_t code = kOk;
  for (std::uint8_t a = 0; a < count; ++a) {
    // Checked before each address. Addresses found before the cancel stay in the result.
    if (const auto& cancel = detail::Online().cancel; cancel && cancel()) {
      code = kCancelled;
      break;
    }
    // Slot a is used for address a.
    UssSlotAt(a).address = a;
    // Without a cancel, the returned code is the last address's log-in result, even when earlier
    // addresses answered.
    code = UssCommand(kUssLogIn, a);
    char entry[64];
    if (code != kOk) {
      std::snprintf(entry, sizeof entry, "%d: %s %d, ", a, "Not found, Error", code);
    } else {
      std::snprintf(entry, sizeof entry, "%d: %s, ", a, "Found!");
      addresses[found_count++] = a;
    }
    std::string piece = entry;
    // Odd addresses end a line and even ones are followed by a tab, so each line holds two
    // entries.
    piece += (a % 2 == 1) ? "\r\n" : "\t";
    if (out.size() + piece.size() < kTextLimit) out += piece;
  }
  if (text && size > 0) {
    // The text is cut to size - 1 characters and always terminated.
    const std::size_t n = std::min(out.size(), size - 1);
    std::copy_n(out.begin(), n, text);
    text[n] = '\0';
  }
  if (found) *found = addresses;
  return code;
}

}  // namespace ilink
