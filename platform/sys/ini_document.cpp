/*
 * Parses INI text into lines, plus a key per line holding its kind, the offsets of its trimmed
 * name and value, and a case-folded hash of the name. Two indexes over the headings sit on top of
 * these: their line numbers in file order, and a sorted list of name hash and ordinal. A look-up
 * goes from the name hash to the matching headings, then to the entry lines up to the next
 * heading, comparing bytes only where hash and length agree. Every edit keeps lines_, keys_ and
 * both indexes in step: InsertLine patches them, RemoveKey relists the line numbers, and
 * RemoveSection rebuilds both.
 */
#include "platform/sys/ini_document.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform::sys {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs count as blanks; Parse strips CRs, so a trimmed name never ends in one.
std::string_view Trim(std::string_view s) {
  const char* first = s.data();
  const char* last = first + s.size();
  while (first != last && IsBlank(*first)) ++first;
  while (last != first && IsBlank(last[-1])) --last;
  return {first, static_cast<std::size_t>(last - first)};
}

// Windows-1252 lower case of one byte.
constexpr unsigned char LowerCase(unsigned char c) {
  // 'A' (0x41) becomes 'a' (0x61). The second range moves up by the same 32 and skips 0xD7; 0xDF
  // and every byte not listed map to themselves.
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  switch (c) {
    case 0x8A: return 0x9A;  // S caron
    case 0x8C: return 0x9C;  // OE
    case 0x8E: return 0x9E;  // Z caron
    case 0x9F: return 0xFF;  // Y diaeresis
    default: return c;
  }
}

// The same as a table: names are compared and hashed byte by byte on every look-up.
constexpr std::array<unsigned char, 256> kFoldTable = [] {
  std::array<unsigned char, 256> table{};
  for (std::size_t c = 0; c < table.size(); ++c) table[c] = LowerCase(static_cast<unsigned char>(c));
  return table;
}();

unsigned char FoldCase(unsigned char c) { return kFoldTable[c]; }

// FNV-1a over the case-folded bytes: equal names without case hash alike.
std::uint32_t NameHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (const char c : name) h = (h ^ FoldCase(static_cast<unsigned char>(c))) * 16777619u;
  return h;
}

// Appends s with CR and LF turned into blanks.
void AppendNoLineBreaks(std::string* out, std::string_view s) {
  // from marks where s starts in out, so only the appended bytes are rewritten and text already in
  // out is left alone.
  const std::size_t from = out->size();
  out->append(s);
  if (s.find('\r') == std::string_view::npos && s.find('\n') == std::string_view::npos) return;  // mostly
  std::replace_if(out->begin() + static_cast<std::ptrdiff_t>(from), out->end(),
                  [](char c) { return c == '\r' || c == '\n'; }, ' ');
}

// Two names already trimmed, compared without case.
bool FoldedEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a == b) return true;  // mostly spelled alike: one compare of the bytes
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(static_cast<unsigned char>(a[i])) != FoldCase(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// A name's hash in the high half and its position in the low half: sorted, the positions of one hash follow
// each other in order.
std::uint64_t HashedPosition(std::uint32_t hash, std::size_t position) {
  // Hash 0x1234 at position 5 gives 0x0000123400000005. The position keeps only its low 32 bits.
  return std::uint64_t{hash} << 32 | static_cast<std::uint32_t>(position);
}
std::uint32_t HashOf(std::uint64_t hashed) { return static_cast<std::uint32_t>(hashed >> 32); }
std::size_t PositionOf(std::uint64_t hashed) { return static_cast<std::uint32_t>(hashed); }

// Names in the order first met, each once without regard to case; a name is looked for among those of its hash
// only (a sorted list of hash and position), so that listing a section of many keys stays near linear.
class NameList {
 public:
  // Adds name unless an equal one is there; true when added.
  bool AddOnce(std::string_view name, std::uint32_t hash) {
    // Position 0 sorts first among a hash's entries, so this lands on the first name with that
    // hash.
    auto it = std::lower_bound(by_hash_.begin(), by_hash_.end(), HashedPosition(hash, 0));
    for (; it != by_hash_.end() && HashOf(*it) == hash; ++it) {
      if (FoldedEqual(names_[PositionOf(*it)], name)) return false;
    }
    // The new position is larger than every stored one, so inserting it after the last entry of
    // its hash keeps the list sorted.
    by_hash_.insert(it, HashedPosition(hash, names_.size()));
    names_.emplace_back(name);
    return true;
  }
  std::vector<std::string> Take() { return std::move(names_); }

 private:
  std::vector<std::string> names_;
  std::vector<std::uint64_t> by_hash_;
};

}  // namespace

// Both names are trimmed first, so " Main " equals "main".
bool IniNamesEqual(std::string_view a, std::string_view b) { return FoldedEqual(Trim(a), Trim(b)); }

IniDocument IniDocument::Parse(std::string_view text) {
  IniDocument doc;
  const auto first_lf = text.find('\n');
  // The first line end decides for the whole document: "a\nb" keeps LF, "a\r\nb" keeps CR LF, and
  // text with no LF at all gets CR LF.
  doc.eol_ = (first_lf == std::string_view::npos || (first_lf > 0 && text[first_lf - 1] == '\r')) ? "\r\n" : "\n";
  // Together with the loop below, this makes Serialize give the text back: "a\n" parses to one
  // line "a" with final_eol_ set, while "a\nb" parses to two lines and no final end. Empty text
  // gives no lines.
  doc.final_eol_ = text.empty() || text.back() == '\n';
  std::size_t count = 1;
  // One line per LF plus one, so neither vector grows while parsing.
  for (auto lf = first_lf; lf != std::string_view::npos; lf = text.find('\n', lf + 1)) ++count;
  doc.lines_.reserve(count);
  doc.keys_.reserve(count);
  std::size_t pos = 0;
  while (pos < text.size()) {
    auto lf = text.find('\n', pos);
    std::string_view line = text.substr(pos, lf == std::string_view::npos ? std::string_view::npos : lf - pos);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // CR LF, also a doubled CR
    doc.lines_.emplace_back(line);
    doc.keys_.push_back(KeyOf(line));
    if (lf == std::string_view::npos) break;
    pos = lf + 1;
  }
  doc.IndexHeadings();
  return doc;
}

std::string IniDocument::Serialize() const {
  std::string out;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    out += lines_[i];
    if (i + 1 < lines_.size() || final_eol_) out += eol_;
  }
  return out;
}

IniDocument::LineInfo IniDocument::Classify(std::string_view line) {
  const std::string_view t = Trim(line);
  // Blank lines and lines whose first non-blank is ';' are comments and are never looked up.
  if (t.empty() || t.front() == ';') return {LineKind::kOther, {}, {}};
  if (t.front() == '[') {
    std::string_view name = t.substr(1);
    const auto close = name.find(']');
    // A heading without ']' takes the rest of the line as its name: "[abc" names "abc", and
    // "[Main] ; x" names "Main".
    if (close != std::string_view::npos) name = name.substr(0, close);
    return {LineKind::kSection, Trim(name), {}};
  }
  const auto eq = t.find('=');
  if (eq == std::string_view::npos) return {LineKind::kOther, {}, {}};
  // The split is at the first '=', so "a=b=c" is key "a" with value "b=c", and "=x" is an entry
  // with an empty name.
  return {LineKind::kEntry, Trim(t.substr(0, eq)), Trim(t.substr(eq + 1))};
}

IniDocument::LineKey IniDocument::KeyOf(std::string_view line) {
  const LineInfo info = Classify(line);
  const auto offset = [&](std::string_view part) {
    // An empty part gets offset 0; Classify gives kOther lines default views with no data, which
    // point into no line, and a size of 0 reads nothing anyway.
    return part.empty() ? 0 : static_cast<std::size_t>(part.data() - line.data());
  };
  return {info.kind, offset(info.name), info.name.size(), NameHash(info.name), offset(info.value), info.value.size()};
}

bool IniDocument::NameMatches(std::size_t line, std::string_view trimmed, std::uint32_t hash) const {
  const LineKey& k = keys_[line];
  // The hash and length are checked first, so most lines that do not match are rejected without a
  // byte compare.
  return k.name_hash == hash && k.name_size == trimmed.size() && FoldedEqual(NameOf(line), trimmed);
}

std::string_view IniDocument::NameOf(std::size_t line) const {
  return {lines_[line].data() + keys_[line].name_at, keys_[line].name_size};
}

void IniDocument::IndexHeadings() {
  // ListHeadings must come first: the sort reads headings_.
  ListHeadings();
  SortHeadingsByName();
}

void IniDocument::ListHeadings() {
  headings_.clear();
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i].kind == LineKind::kSection) headings_.push_back(i);
  }
}

void IniDocument::SortHeadingsByName() {
  by_name_.clear();
  by_name_.reserve(headings_.size());
  for (std::size_t h = 0; h < headings_.size(); ++h) {
    // Storing the ordinal in headings_ rather than the line number is what lets lines added or
    // removed between headings leave this list valid.
    by_name_.push_back(HashedPosition(keys_[headings_[h]].name_hash, h));
  }
  std::sort(by_name_.begin(), by_name_.end());
}

template <typename F>
void IniDocument::ForEachHeading(std::string_view trimmed, F&& f) const {
  const std::uint32_t hash = NameHash(trimmed);
  auto it = std::lower_bound(by_name_.begin(), by_name_.end(), HashedPosition(hash, 0));
  for (; it != by_name_.end() && HashOf(*it) == hash; ++it) {
    const std::size_t h = PositionOf(*it);
    // f is called only for a heading whose bytes really match, since equal hashes can come from
    // different names.
    if (NameMatches(headings_[h], trimmed, hash) && !f(h)) return;
  }
}

std::size_t IniDocument::SectionEnd(std::size_t heading) const {
  // With headings_ {0, 4, 9}, heading 4 ends at 9, and heading 9 ends at the last line.
  const auto next = std::upper_bound(headings_.begin(), headings_.end(), heading);
  return next == headings_.end() ? keys_.size() : *next;
}

template <typename F>
void IniDocument::ForEachEntry(std::string_view section_in, const std::string_view* key_in, F&& f) const {
  // With a null key, the empty key and its hash are never used.
  const std::string_view key = key_in ? Trim(*key_in) : std::string_view();
  const std::uint32_t key_hash = NameHash(key);
  ForEachHeading(Trim(section_in), [&](std::size_t h) {
    // The next ordinal gives the section end directly, without the binary search SectionEnd does.
    const std::size_t end = h + 1 < headings_.size() ? headings_[h + 1] : keys_.size();
    for (std::size_t i = headings_[h] + 1; i < end; ++i) {
      if (keys_[i].kind == LineKind::kEntry && (!key_in || NameMatches(i, key, key_hash))) {
        // Returning false here also stops ForEachHeading, so no later section with the same name
        // is visited.
        if (!f(i)) return false;
      }
    }
    return true;
  });
}

std::string_view IniDocument::ValueOf(std::size_t line) const {
  std::string_view v{lines_[line].data() + keys_[line].value_at, keys_[line].value_size};
  // "\"a b\"" gives a b, "''" gives an empty value, and "\"x" or a lone quote stay as they are.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return v;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  std::optional<std::string> result;
  // Only the first match across every section of that name is taken; returning false ends the
  // search.
  ForEachEntry(section, &key, [&](std::size_t i) {
    result = std::string(ValueOf(i));
    return false;
  });
  return result;
}

std::optional<std::size_t> IniDocument::FindHeading(std::string_view section) const {
  std::optional<std::size_t> found;
  ForEachHeading(Trim(section), [&](std::size_t h) {
    found = headings_[h];
    return false;
  });
  return found;
}

bool IniDocument::HasSection(std::string_view section) const { return FindHeading(section).has_value(); }

std::vector<std::string> IniDocument::SectionNames() const {
  NameList names;
  // Sections repeated with any case are listed once, with the spelling met first.
  for (const std::size_t i : headings_) names.AddOnce(NameOf(i), keys_[i].name_hash);
  return names.Take();
}

std::vector<std::string> IniDocument::KeyNames(std::string_view section) const {
  NameList names;
  ForEachEntry(section, nullptr, [&](std::size_t i) {
    names.AddOnce(NameOf(i), keys_[i].name_hash);
    return true;
  });
  return names.Take();
}

std::vector<std::string> IniDocument::Entries(std::string_view section) const {
  NameList names;
  std::vector<std::string> entries;
  ForEachEntry(section, nullptr, [&](std::size_t i) {
    const std::string_view name = NameOf(i);
    // Only the first line of each key is kept, the same line Get reads.
    if (names.AddOnce(name, keys_[i].name_hash)) entries.push_back(std::string(name) + "=" + std::string(ValueOf(i)));
    return true;
  });
  return entries;
}

void IniDocument::InsertLine(std::size_t at, std::string line) {
  // The key holds offsets rather than pointers, so it stays right once line is moved into lines_.
  const LineKey key = KeyOf(line);
  keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(at), key);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
  // Headings at or after at move down one line, including one that sits exactly at at.
  const auto later = std::lower_bound(headings_.begin(), headings_.end(), at);
  for (auto it = later; it != headings_.end(); ++it) ++*it;
  if (key.kind != LineKind::kSection) return;
  // This is decided before the insert: only a heading appended after every other one can skip the
  // full re-sort.
  const bool last = later == headings_.end();
  headings_.insert(later, at);
  if (!last) {
    SortHeadingsByName();  // the ordinals behind it move: a heading inside the file (a key spelled "[x")
    return;
  }
  // An appended heading has the largest ordinal, so upper_bound places it after every equal hash
  // and keeps hash-then-ordinal order.
  const std::uint64_t added = HashedPosition(key.name_hash, headings_.size() - 1);
  by_name_.insert(std::upper_bound(by_name_.begin(), by_name_.end(), added), added);
}

std::size_t IniDocument::SectionInsertPoint(std::size_t heading) const {
  // With the heading at 0, then "a=1", a blank line, and the next heading at 3, this gives 2: a
  // new key goes before the blank lines that end a section, but after any comment lines.
  std::size_t insert = heading + 1;
  for (std::size_t i = heading + 1, end = SectionEnd(heading); i < end; ++i) {
    if (!Trim(lines_[i]).empty()) insert = i + 1;
  }
  return insert;
}

void IniDocument::Set(std::string_view section_in, std::string_view key_in, std::string_view value_in) {
  std::string section;
  AppendNoLineBreaks(&section, Trim(section_in));
  std::string line;
  line.reserve(key_in.size() + 1 + value_in.size());
  AppendNoLineBreaks(&line, Trim(key_in));
  const std::size_t key_size = line.size();
  line += '=';
  // The value is not trimmed here; Classify trims it when the line is read back.
  AppendNoLineBreaks(&line, value_in);

  bool replaced = false;
  // key_view points into line, which is not touched until after the search.
  const std::string_view key_view = std::string_view(line).substr(0, key_size);
  std::size_t replaced_at = 0;
  ForEachEntry(section, &key_view, [&](std::size_t i) {
    replaced_at = i;
    replaced = true;
    return false;
  });
  // Only the first matching line is rewritten. Later duplicates stay, and Get still reads this
  // one.
  if (replaced) {
    keys_[replaced_at] = KeyOf(line);
    lines_[replaced_at] = std::move(line);
    if (keys_[replaced_at].kind == LineKind::kSection) IndexHeadings();
    return;
  }

  if (const auto heading = FindHeading(section)) {
    InsertLine(SectionInsertPoint(*heading), std::move(line));
    return;
  }
  // The file then ends in a line break after the new entry, even when the parsed text did not.
  final_eol_ = true;
  // The second InsertLine sees lines_ already grown, so the entry lands right after its new
  // heading.
  InsertLine(lines_.size(), "[" + section + "]");
  InsertLine(lines_.size(), std::move(line));
}

bool IniDocument::RemoveKey(std::string_view section, std::string_view key) {
  std::vector<std::size_t> doomed;
  ForEachEntry(section, &key, [&](std::size_t i) {
    doomed.push_back(i);
    return true;
  });
  // Erasing from the back keeps the indexes still to be erased valid.
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*it));
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(*it));
  }
  // Entries only: the headings move up but stay the same and in the same order, so the index by name holds.
  if (!doomed.empty()) ListHeadings();
  return !doomed.empty();
}

bool IniDocument::RemoveSection(std::string_view section) {
  bool removed = false;
  const std::string_view trimmed = Trim(section);
  const std::uint32_t hash = NameHash(trimmed);
  std::vector<std::string> kept;
  std::vector<LineKey> kept_keys;
  kept.reserve(lines_.size());
  kept_keys.reserve(keys_.size());
  // inside stays false until the first heading, so lines before any heading are always kept.
  bool inside = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (keys_[i].kind == LineKind::kSection) {
      // Every heading is tested, so each section with that name is removed, and keeping resumes at
      // the next heading that does not match.
      inside = NameMatches(i, trimmed, hash);
      removed = removed || inside;
    }
    if (!inside) {
      kept.push_back(std::move(lines_[i]));
      kept_keys.push_back(std::move(keys_[i]));
    }
  }
  lines_ = std::move(kept);
  keys_ = std::move(kept_keys);
  // Headings were dropped, so both indexes are rebuilt from the lines that remain.
  IndexHeadings();
  return removed;
}

}  // namespace platform::sys
