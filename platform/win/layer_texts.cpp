/*
 * Translates the layer's English interface texts into German by looking them up in a table filled
 * from layer_texts.def. The language is the one a program set, or on first use the one read from
 * the environment, and both LayerText and LayerItems follow CurrentLayerLanguage.
 */
#include "platform/win/layer_texts.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace platform::win {
namespace {

struct LayerTextRow {
  const char* english;
  const char* german;
};

constexpr LayerTextRow kLayerTexts[] = {
#define LAYER_TEXT(english, german) {english, german},
#include "platform/win/layer_texts.def"
#undef LAYER_TEXT
};
// Adding or removing a row in the .def file fails the build until this count is changed to match.
static_assert(std::size(kLayerTexts) == 35);

// -1 until the environment was read or a program chose.
std::atomic<int> g_language{-1};

}  // namespace

LayerLanguage LanguageOfEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    // The first non-empty variable decides: LC_ALL=C gives English even with LANG=de_DE.UTF-8;
    // only values starting with "de" give German.
    return std::strncmp(value, "de", 2) == 0 ? LayerLanguage::kGerman : LayerLanguage::kEnglish;
  }
  return LayerLanguage::kEnglish;
}

void SetLayerLanguage(LayerLanguage language) { g_language = static_cast<int>(language); }

LayerLanguage CurrentLayerLanguage() {
  int language = g_language.load();
  if (language < 0) {
    language = static_cast<int>(LanguageOfEnvironment());
    // Stored so the environment is read only once; SetLayerLanguage can replace it at any time.
    g_language = language;
  }
  return static_cast<LayerLanguage>(language);
}

const char* LayerText(const char* english) {
  // Returns the same pointer for English, for null and for texts not in the table; matching is by
  // content, so the argument need not be the table's own pointer.
  if (!english || CurrentLayerLanguage() == LayerLanguage::kEnglish) return english;
  for (const LayerTextRow& row : kLayerTexts)
    if (std::strcmp(row.english, english) == 0) return row.german;
  return english;
}

std::vector<DialogItemTemplate> LayerItems(std::span<const DialogItemTemplate> items) {
  std::vector<DialogItemTemplate> out(items.begin(), items.end());
  // Only the text pointers change; they point into the static table or stay the caller's own, so
  // the caller's strings must outlive the copies.
  for (DialogItemTemplate& item : out) item.text = LayerText(item.text);
  return out;
}

}  // namespace platform::win
