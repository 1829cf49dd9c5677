// The file open and save dialogs.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/sys/file_name.h"
#include "platform/sys/file_system.h"
#include "platform/win/common_dialogs.h"
#include "platform/win/controls.h"
#include "platform/win/detail/dialog_data.h"
#include "platform/win/detail/window_table.h"
#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "platform/win/layer_texts.h"
#include "platform/win/message_box.h"
#include "platform/win/message_loop.h"
#include "platform/win/owner_chain.h"
#include "platform/win/window.h"

namespace fs = std::filesystem;
using platform::win::LayerItems;
using platform::win::LayerText;

namespace {

// Holds the last error of a file dialog. RunFileDialog sets it to 0 on entry and to a CDERR_ or
// FNERR_ code on failure, and CommonDialogError reads it back.
DWORD g_error = 0;

// One pair of the caller's filter: the text shown in the type combo and its ';'-separated
// patterns, which MatchesFilter tests.
struct FilterEntry {
  std::string text;
  std::string patterns;
};

// Walks a run of zero-terminated strings. For example, "Text\0*.txt;*.log\0\0" gives one entry
// {"Text", "*.txt;*.log"}. A text with nothing after it is kept with empty patterns, and a null
// filter gives no entries.
std::vector<FilterEntry> ParseFilter(LPCSTR filter) {
  std::vector<FilterEntry> out;
  if (!filter) return out;
  const char* p = filter;
  // Pairs of zero-terminated strings, ended by an empty string; a bound keeps a missing end harmless.
  for (int guard = 0; *p && guard < 64; ++guard) {
    FilterEntry e;
    e.text = p;
    // Steps over the string and its terminator to the next string.
    p += e.text.size() + 1;
    if (!*p) {
      out.push_back(e);
      break;
    }
    e.patterns = p;
    p += e.patterns.size() + 1;
    out.push_back(e);
  }
  return out;
}

// Matches without regard to case: '*' takes any run of characters, even an empty one, and '?'
// takes exactly one. At a '*' it tries the rest of the pattern against each tail of name in turn.
// For "*.txt" against "a.TXT", the tail "a.TXT" fails and ".TXT" matches.
bool Glob(const char* pattern, const char* name) {
  for (; *pattern; ++pattern, ++name) {
    if (*pattern == '*') {
      for (const char* rest = name;; ++rest) {
        if (Glob(pattern + 1, rest)) return true;
        if (!*rest) return false;
      }
    }
    // The name ran out while the pattern still needs a character for a '?' or a literal.
    if (!*name) return false;
    if (*pattern != '?' && std::tolower(static_cast<unsigned char>(*pattern)) != std::tolower(static_cast<unsigned char>(*name)))
      return false;
  }
  // The pattern is used up, so it matches only if the name is too.
  return *name == '\0';
}

// A row of the list: a folder ("[name]", "[..]" for the one above) or a file. A name on disk that Windows-1252
// cannot hold is shown with stand-ins and is not exact: it cannot be chosen.
struct ListEntry {
  std::string name;
  bool folder = false;
  bool exact = true;
};

// Lives on RunFileDialog's stack for the whole modal run. Its address arrives as the WM_INITDIALOG
// lparam and is kept in DWLP_USER. The list box has no LBS_SORT, so row i of the list is
// entries[i]; Finish and the list handler index entries by the list's selection.
struct FileDialogState {
  OPENFILENAME* ofn = nullptr;
  platform::win::FileDialogRequest request;
  std::vector<FilterEntry> filters;
  std::string dir;
  std::string typed_pattern;  // a pattern typed into the name field ("*.txt") rules until the filter changes
  std::vector<ListEntry> entries;
  // A folder of the list was marked since the name was last typed: Return (OK) goes into it.
  bool folder_marked = false;
};

// Turns "C:\d\a.txt" into "C:/d/a.txt", because the later code looks only for '/' as the
// separator.
std::string Native(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// The folders and the matching files of a folder, folders first, each group sorted; the error of a folder that
// cannot be read.
std::vector<ListEntry> ReadFolder(const std::string& dir, const std::string& patterns, std::error_code& ec) {
  // When ListFolder reports an error, the partly read folder is dropped and the result is empty.
  std::vector<ListEntry> folders, files;
  for (platform::sys::FolderEntry& entry : platform::sys::ListFolder(dir, ec)) {
    if (entry.folder) {
      folders.push_back(ListEntry{std::move(entry.name), true, entry.exact});
    } else if (entry.regular_file && platform::win::MatchesFilter(entry.name, patterns)) {
      files.push_back(ListEntry{std::move(entry.name), false, entry.exact});
    }
  }
  if (ec) return {};
  // Compares bytes, so upper case sorts before lower: "B" comes before "a".
  auto by_name = [](const ListEntry& a, const ListEntry& b) { return a.name < b.name; };
  std::sort(folders.begin(), folders.end(), by_name);
  std::sort(files.begin(), files.end(), by_name);
  std::vector<ListEntry> out;
  // "/" has no relative part, so no ".." row is offered at the root.
  if (fs::path(dir).has_relative_path()) out.push_back(ListEntry{"..", true});  // not at the root
  out.insert(out.end(), folders.begin(), folders.end());
  out.insert(out.end(), files.begin(), files.end());
  return out;
}

// A typed pattern takes precedence over the combo. CB_GETCURSEL gives -1 when nothing is selected,
// for example when no filter was given, and then every regular file matches "*".
std::string Patterns(HWND dialog, const FileDialogState& s) {
  if (!s.typed_pattern.empty()) return s.typed_pattern;
  int sel = static_cast<int>(SendDlgItemMessage(dialog, kFileFilterCombo, CB_GETCURSEL, 0, 0));
  return sel >= 0 && sel < static_cast<int>(s.filters.size()) ? s.filters[static_cast<std::size_t>(sel)].patterns : "*";
}

// Rebuilds every row from entries, with folders in brackets ("[..]", "[src]"), and shows dir in
// the folder label.
void ShowEntries(HWND dialog, FileDialogState& s) {
  SendDlgItemMessage(dialog, kFileList, LB_RESETCONTENT, 0, 0);
  SetDlgItemText(dialog, kFileDirStatic, s.dir.c_str());
  for (const auto& e : s.entries) {
    std::string row = e.folder ? "[" : "";
    row += e.name;
    if (e.folder) row += ']';
    SendDlgItemMessage(dialog, kFileList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  }
}

// Rereads the current folder in place. On failure the list is empty, dir stays, and the label gets
// the error text.
void FillList(HWND dialog, FileDialogState& s) {
  std::error_code ec;
  s.entries = ReadFolder(s.dir, Patterns(dialog, s), ec);
  ShowEntries(dialog, s);
  if (ec) {
    std::string line = s.dir;
    line += LayerText(" (cannot be read: ");
    line += ec.message();
    line += ')';
    SetDlgItemText(dialog, kFileDirStatic, line.c_str());
  }
}

// The pointer comes either from the request's own string or from LayerText, so it is used only
// while s lives.
const char* TitleOf(const FileDialogState& s) {
  return s.request.title.empty() ? LayerText(s.request.save ? "Save As" : "Open") : s.request.title.c_str();
}

// Whether path names an entry of the listed folder that is shown with stand-ins (and no entry of exactly that
// name exists): it would name another file than the one on disk. Says so in a message.
bool RefuseStandIn(HWND dialog, const FileDialogState& s, const fs::path& path) {
  if (path.parent_path().lexically_normal() != fs::path(s.dir).lexically_normal()) return false;
  const std::string name = path.filename().string();
  bool stand_in = false;
  for (const ListEntry& e : s.entries) {
    if (e.name != name) continue;
    if (e.exact) return false;
    stand_in = true;
  }
  if (!stand_in) return false;
  const std::string msg = path.string() + LayerText("\nThe name holds characters that cannot be shown here. Rename it to use it.");
  MessageBox(dialog, msg.c_str(), TitleOf(s), MB_OK | MB_ICONEXCLAMATION);
  return true;
}

// Goes into a folder: the list shows it when it can be read; otherwise a message tells why and the dialog stays
// in the folder it was in.
bool ChangeFolder(HWND dialog, FileDialogState& s, const fs::path& to) {
  if (RefuseStandIn(dialog, s, to)) return false;
  std::error_code ec;
  // Made absolute and normalised, so "/a/b/.." becomes "/a/".
  fs::path target = fs::path(platform::sys::AbsoluteName(to.string())).lexically_normal();
  // Drops a trailing separator, so "/a/" becomes "/a". The root "/" has no relative part and is
  // kept.
  if (target.has_relative_path() && target.filename().empty()) target = target.parent_path();
  // The folder is read before anything is committed, so a failure leaves dir, entries and the mark
  // as they were.
  std::vector<ListEntry> entries = ReadFolder(target.string(), Patterns(dialog, s), ec);
  if (ec) {
    std::string msg = target.string();
    msg += LayerText("\nThe folder cannot be read: ");
    msg += ec.message();
    msg += '.';
    MessageBox(dialog, msg.c_str(), TitleOf(s), MB_OK | MB_ICONEXCLAMATION);
    FillList(dialog, s);  // what was listed may have changed meanwhile
    return false;
  }
  s.dir = target.string();
  s.entries = std::move(entries);
  // The rows have changed, so a mark no longer points at the folder the user chose.
  s.folder_marked = false;
  ShowEntries(dialog, s);
  return true;
}

// A typed name that does not exist as written stands for the one file of its folder whose name differs only in
// case ("a.zpr" for "A.ZPR"), as names are written without regard to case.
fs::path MatchCase(const fs::path& path) {
  std::error_code ec;
  // A path that exists, or a bare name with no folder, is returned unchanged.
  if (platform::sys::PathExists(path.string()) || !path.has_parent_path()) return path;
  const std::string want = path.filename().string();
  fs::path found;
  for (const platform::sys::FolderEntry& entry : platform::sys::ListFolder(path.parent_path().string(), ec)) {
    const std::string& name = entry.name;
    // Only exact entries of the same length are compared, each character folded to lower case.
    if (!entry.exact || name.size() != want.size() ||
        !std::equal(name.begin(), name.end(), want.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      continue;
    // Example: if "A.ZPR" is wanted and the folder holds both "a.zpr" and "a.Zpr", the typed path
    // is returned as it stands.
    if (!found.empty()) return path;  // two candidates: none is meant more than the other
    found = path.parent_path() / name;
  }
  return found.empty() ? path : found;
}

// "~" and "~/..." name the home folder.
std::string ExpandHome(const std::string& name) {
  // Only "~" and "~/..." are expanded; "~x" is returned as it is.
  if (name.empty() || name[0] != '~' || (name.size() > 1 && name[1] != '/')) return name;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return name;
  const platform::sys::ProgramName home_name = platform::sys::ProgramNameOf(home);
  // A HOME that cannot be held exactly would name another folder, so the name is left unexpanded.
  if (!home_name.exact) return name;
  std::string out = home_name.text;
  // With HOME "/h", "~/docs" becomes "/h/docs" and "~" becomes "/h".
  out += name.substr(1);
  return out;
}

// Returns true only when the dialog ended. The checks run in order: marked folder, pattern,
// folder, default extension, case match, then the existence checks.
bool Finish(HWND dialog, FileDialogState& s) {
  if (s.folder_marked) {
    const int sel = static_cast<int>(SendDlgItemMessage(dialog, kFileList, LB_GETCURSEL, 0, 0));
    if (sel >= 0 && sel < static_cast<int>(s.entries.size()) && s.entries[static_cast<std::size_t>(sel)].folder) {
      ChangeFolder(dialog, s, fs::path(s.dir) / s.entries[static_cast<std::size_t>(sel)].name);
      return false;
    }
  }
  // The edit's text is cut to 1023 characters plus the terminator.
  char text[1024];
  GetDlgItemText(dialog, kFileNameEdit, text, sizeof text);
  // Native runs first, so "~\docs" is expanded as "~/docs".
  std::string name = ExpandHome(Native(text));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(name.begin());
  if (name.empty()) return false;
  fs::path path(name);
  // A relative name is taken from the listed folder.
  if (path.is_relative() && !s.dir.empty()) path = fs::path(s.dir) / path;
  if (RefuseStandIn(dialog, s, path)) return false;
  // A pattern lists the files that match it; a folder (absolute, relative, "..", "~") is gone into.
  if (name.find_first_of("*?") != std::string::npos && name.find('/') == std::string::npos) {
    s.typed_pattern = name;
    FillList(dialog, s);
    return false;
  }
  if (platform::sys::IsFolder(path.string())) {
    // The name is cleared only when the folder could be entered, so a failed attempt keeps what
    // was typed.
    if (ChangeFolder(dialog, s, path)) SetDlgItemText(dialog, kFileNameEdit, "");
    return false;
  }
  DWORD flags = s.ofn->Flags;
  // Example: "notes" with lpstrDefExt "txt" becomes "notes.txt". A name that has an extension is
  // left alone.
  if (!path.has_extension() && s.ofn->lpstrDefExt && *s.ofn->lpstrDefExt) path += std::string(".") + s.ofn->lpstrDefExt;
  path = MatchCase(path);
  // Checked again because the added extension or the case match can name another entry.
  if (RefuseStandIn(dialog, s, path)) return false;
  const char* title = TitleOf(s);
  if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && path.has_parent_path() &&
      !platform::sys::IsFolder(path.parent_path().string())) {
    std::string msg = path.parent_path().string() + LayerText("\nThe path does not exist.");
    MessageBox(dialog, msg.c_str(), title, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if ((flags & OFN_FILEMUSTEXIST) && !platform::sys::PathExists(path.string())) {
    std::string msg = path.string() + LayerText("\nFile not found.");
    MessageBox(dialog, msg.c_str(), title, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Only the save dialog asks before replacing.
  if (s.request.save && (flags & OFN_OVERWRITEPROMPT) && platform::sys::PathExists(path.string())) {
    std::string msg = path.string() + LayerText(" already exists.\nDo you want to replace it?");
    if (MessageBox(dialog, msg.c_str(), title, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return false;
  }
  std::string full = path.string();
  // nMaxFile counts the terminator, so "/d/a" needs at least 5. A buffer that is too small ends
  // the dialog with IDABORT, and RunFileDialog then returns FALSE.
  if (!s.ofn->lpstrFile || full.size() + 1 > s.ofn->nMaxFile) {
    g_error = FNERR_BUFFERTOOSMALL;
    EndDialog(dialog, IDABORT);
    return true;
  }
  std::memcpy(s.ofn->lpstrFile, full.c_str(), full.size() + 1);
  std::size_t slash = full.find_last_of('/');
  // For "/d/a.txt": slash is 2 and the offset is 3.
  std::size_t offset = slash == std::string::npos ? 0 : slash + 1;
  s.ofn->nFileOffset = static_cast<WORD>(offset);
  std::size_t dot = full.find_last_of('.');
  // For "/d/a.txt", dot 4 lies past offset 3, so the extension index is 5. For "/d.x/a" the dot
  // lies before the name, so the index is the length, 6, at the terminator.
  s.ofn->nFileExtension = static_cast<WORD>(dot != std::string::npos && dot > offset ? dot + 1 : full.size());
  if (s.ofn->lpstrFileTitle && s.ofn->nMaxFileTitle > 0) {
    std::string file_title = full.substr(offset);
    // The title is cut to fit, and a terminator is always written.
    std::size_t n = std::min<std::size_t>(s.ofn->nMaxFileTitle - 1, file_title.size());
    std::memcpy(s.ofn->lpstrFileTitle, file_title.data(), n);
    s.ofn->lpstrFileTitle[n] = '\0';
  }
  EndDialog(dialog, IDOK);
  return true;
}

INT_PTR FileDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // Messages that come before WM_INITDIALOG find nothing stored yet. The WM_COMMAND branch checks
  // for null.
  auto* s = reinterpret_cast<FileDialogState*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      s = reinterpret_cast<FileDialogState*>(lparam);
      SetWindowLongPtr(dialog, DWLP_USER, lparam);
      for (const auto& f : s->filters)
        SendDlgItemMessage(dialog, kFileFilterCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.text.c_str()));
      // nFilterIndex counts from 1, and 0 selects the first filter.
      int index = s->ofn->nFilterIndex > 0 ? static_cast<int>(s->ofn->nFilterIndex) - 1 : 0;
      SendDlgItemMessage(dialog, kFileFilterCombo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
      SetDlgItemText(dialog, kFileNameEdit, s->request.proposed.c_str());
      FillList(dialog, *s);
      return TRUE;
    }
    case WM_COMMAND: {
      if (!s) return FALSE;
      int id = LOWORD(wparam);
      int code = HIWORD(wparam);
      if (id == IDOK) {
        Finish(dialog, *s);
      } else if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
      } else if (id == kFileList && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
        int sel = static_cast<int>(SendDlgItemMessage(dialog, kFileList, LB_GETCURSEL, 0, 0));
        if (sel < 0 || sel >= static_cast<int>(s->entries.size())) return TRUE;
        // A copy, because ChangeFolder replaces s->entries while this entry is still in use.
        const ListEntry entry = s->entries[static_cast<std::size_t>(sel)];
        if (entry.folder) {
          // A double click goes into the folder; a single one marks it for Return. The typed name stays.
          s->folder_marked = true;
          if (code == LBN_DBLCLK) ChangeFolder(dialog, *s, fs::path(s->dir) / entry.name);
          return TRUE;
        }
        // Setting the text sends EN_CHANGE, but the list holds the focus then, so the edit branch
        // below leaves folder_marked alone.
        SetDlgItemText(dialog, kFileNameEdit, entry.name.c_str());
        s->folder_marked = false;
        // A double click on a file accepts it at once, with all of Finish's checks.
        if (code == LBN_DBLCLK) Finish(dialog, *s);
      } else if (id == kFileNameEdit && code == EN_CHANGE && GetFocus() == GetDlgItem(dialog, kFileNameEdit)) {
        s->folder_marked = false;  // the user typed a name
      } else if (id == kFileUpButton && code == BN_CLICKED) {
        ChangeFolder(dialog, *s, fs::path(s->dir) / "..");
      } else if (id == kFileHomeButton && code == BN_CLICKED) {
        ChangeFolder(dialog, *s, ExpandHome("~"));
      } else if (id == kFileFilterCombo && code == CBN_SELCHANGE) {
        // Converted back to 1-based and written to the caller's structure, so the filter last
        // chosen is reported.
        s->ofn->nFilterIndex = static_cast<DWORD>(SendDlgItemMessage(dialog, kFileFilterCombo, CB_GETCURSEL, 0, 0) + 1);
        // A new filter ends a typed pattern, so the filter's patterns decide the list again.
        s->typed_pattern.clear();
        FillList(dialog, *s);
      }
      return TRUE;
    }
    default: return FALSE;
  }
}

// Positions in dialog units. LayerItems supplies the copy that is actually built.
constexpr DialogItemTemplate kFileItems[] = {
    {IDC_STATIC, WC_STATIC, "File &name:", SS_LEFT, 7, 7, 60, 8},
    {kFileNameEdit, WC_EDIT, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 17, 150, 12},
    {kFileList, WC_LISTBOX, "", LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 7, 33, 150, 70},
    {IDC_STATIC, WC_STATIC, "Files of &type:", SS_LEFT, 7, 107, 60, 8},
    {kFileFilterCombo, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 7, 117, 150, 60},
    {IDC_STATIC, WC_STATIC, "Folder:", SS_LEFT, 7, 135, 30, 8},
    {kFileDirStatic, WC_STATIC, "", SS_LEFT | SS_NOPREFIX, 37, 135, 180, 8},
    {IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 165, 17, 50, 14},
    {IDCANCEL, WC_BUTTON, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 165, 35, 50, 14},
    {kFileUpButton, WC_BUTTON, "&Up", BS_PUSHBUTTON | WS_TABSTOP, 165, 59, 50, 14},
    {kFileHomeButton, WC_BUTTON, "&Home", BS_PUSHBUTTON | WS_TABSTOP, 165, 77, 50, 14},
};

BOOL RunFileDialog(OPENFILENAME* ofn, bool save) {
  g_error = 0;
  // Only a zero size is refused. The size's value is not checked further.
  if (!ofn || ofn->lStructSize == 0) {
    g_error = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if (ofn->hwndOwner && !IsWindow(ofn->hwndOwner)) {
    g_error = CDERR_INITIALIZATION;
    return FALSE;
  }
  FileDialogState s;
  s.ofn = ofn;
  s.filters = ParseFilter(ofn->lpstrFilter);
  s.request.save = save;
  s.request.owner = ofn->hwndOwner;
  s.request.title = ofn->lpstrTitle ? ofn->lpstrTitle : "";
  // The filter pairs are joined as "Text|*.txt|All|*" for the request.
  for (std::size_t i = 0; i < s.filters.size(); ++i) {
    if (i) s.request.filter += '|';
    s.request.filter += s.filters[i].text + '|' + s.filters[i].patterns;
  }
  s.request.initial_dir = ofn->lpstrInitialDir ? Native(ofn->lpstrInitialDir) : "";
  s.request.default_ext = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";
  s.request.flags = ofn->Flags;
  // strnlen stops at nMaxFile, so a buffer without a terminator is still read within its bounds.
  std::string proposed = ofn->lpstrFile && ofn->nMaxFile ? std::string(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile)) : "";
  proposed = Native(proposed);
  s.dir = s.request.initial_dir;
  // Example: with initial_dir "/w", an absolute "/d/a.txt" lists "/d" and proposes "a.txt". A
  // relative "sub/a.txt" keeps "/w" and proposes only "a.txt".
  std::size_t slash = proposed.find_last_of('/');
  if (slash != std::string::npos) {
    if (s.dir.empty() || fs::path(proposed).is_absolute()) s.dir = proposed.substr(0, slash);
    proposed = proposed.substr(slash + 1);
  }
  // Fallbacks in order: the current folder, then home, then "/". "/" is also used when ExpandHome
  // returned "~" unexpanded.
  if (s.dir.empty()) s.dir = platform::sys::CurrentFolder();
  if (s.dir.empty()) s.dir = ExpandHome("~");
  // Assigned as a character: g++ 12 at -O3 reports a false -Wrestrict overlap for a string assigned from a
  // one-letter literal (GCC bug 105329).
  if (s.dir.empty() || s.dir == "~") s.dir = '/';
  s.request.proposed = proposed;
  const std::vector<DialogItemTemplate> items = LayerItems(kFileItems);
  DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 20, 20, 222, 150, TitleOf(s), items};
  HWND owner = platform::win::SpeakingWindow(ofn->hwndOwner);
  // &s is passed as the WM_INITDIALOG lparam. RunModal returns before s goes out of scope.
  HWND box = platform::win::detail::CreateDialogCore(
      GetModuleHandle(nullptr), &dialog, owner, FileDialogProc, reinterpret_cast<LPARAM>(&s), true,
      save ? platform::win::detail::DialogKind::kFileSave : platform::win::detail::DialogKind::kFileOpen, &s.request);
  if (!box) {
    g_error = CDERR_INITIALIZATION;
    return FALSE;
  }
  // Only Finish ends with IDOK. Cancel and a buffer that is too small give FALSE.
  INT_PTR result = platform::win::detail::RunModal(box, owner);
  return result == IDOK ? TRUE : FALSE;
}

}  // namespace

// The open and save dialogs share one path; the save flag decides the title, the kind of dialog
// and the overwrite question.
BOOL GetOpenFileName(OPENFILENAME* ofn) { return RunFileDialog(ofn, false); }
BOOL GetSaveFileName(OPENFILENAME* ofn) { return RunFileDialog(ofn, true); }

namespace platform::win {

void SetCommonDialogError(DWORD error) { g_error = error; }
DWORD CommonDialogError() { return g_error; }

// Splits on ';' and trims spaces, so "*.txt; *.log" matches "a.LOG". "*.*" matches any name, even
// one without a dot, which Glob alone would refuse. Empty patterns match no file.
bool MatchesFilter(const std::string& name, const std::string& patterns) {
  std::size_t start = 0;
  // Uses <=, so the last segment after a ';', or the single segment of an empty string, is still
  // examined.
  while (start <= patterns.size()) {
    std::size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    std::string p = patterns.substr(start, end - start);
    while (!p.empty() && p.front() == ' ') p.erase(p.begin());
    while (!p.empty() && p.back() == ' ') p.pop_back();
    if (!p.empty() && (p == "*.*" ? true : Glob(p.c_str(), name.c_str()))) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace platform::win
