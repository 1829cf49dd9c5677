// The message dialogs on the window layer: templates 2, 3 and 4, their dialog procedure, the modeless notice
// and the message box.
#include "app/common/message_dialog.h"

#include <array>
#include <string>

#include "model/message_dialog_layout.h"
#include "model/message_presenter.h"
#include "platform/gdi/text.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/message_box.h"
#include "platform/win/metrics.h"
#include "platform/win/owner_chain.h"
#include "platform/win/window.h"

namespace app {
namespace {

using model::kMessageTemplateModal;
using model::kMessageTemplateOneButton;
using model::kMessageTemplateQuestion;
using model::kMessageTextControl;
using model::MessageBoxKind;
using model::MessageDialogRequest;
using model::MessageDialogMetrics;
using model::MessageDialogLayout;
using model::LayoutMessageDialog;
using model::ShapeOfMessageText;

// All three templates share this popup frame; their captions are left empty because Start sets the
// title from the request.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// SS_NOPREFIX shows an ampersand in a message as itself instead of underlining the next letter.
constexpr DWORD kTextStyle = SS_LEFT | SS_NOPREFIX;
// Button 1 of every template is the default push button, so Return presses it; WS_GROUP starts its
// tab group.
constexpr DWORD kDefaultButton = BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP;

// Sizes in dialog units; MessageDlgProc fits dialog, text and button positions to the text on every start.
constexpr DialogItemTemplate kOneButtonItems[] = {
    {kMessageTextControl, "STATIC", "", kTextStyle, 10, 8, 140, 24},
    {1, "BUTTON", "OK", kDefaultButton, 55, 40, 50, 14},
};
constexpr DialogItemTemplate kModalItems[] = {
    {kMessageTextControl, "STATIC", "", kTextStyle, 10, 8, 180, 32},
    {1, "BUTTON", "OK", kDefaultButton, 75, 48, 50, 14},
};
// Button ids are the answers: MessageDlgProc ends the dialog with the id, so Yes returns 1 and No
// returns 2.
constexpr DialogItemTemplate kQuestionItems[] = {
    {kMessageTextControl, "STATIC", "", kTextStyle, 10, 8, 180, 32},
    {1, "BUTTON", "&Yes", kDefaultButton, 40, 48, 50, 14},
    {2, "BUTTON", "&No", BS_PUSHBUTTON | WS_TABSTOP, 110, 48, 50, 14},
};

// These sizes are only starting values; Start moves and resizes the dialog, its text and its
// buttons from LayoutMessageDialog.
const DialogTemplate kOneButtonTemplate{kDialogStyle, 0, 0, 160, 62, "", kOneButtonItems};
const DialogTemplate kModalTemplate{kDialogStyle, 0, 0, 200, 70, "", kModalItems};
const DialogTemplate kQuestionTemplate{kDialogStyle, 0, 0, 200, 70, "", kQuestionItems};

// Called by both RunModal and OpenNotice just before opening, so the request's instance has all
// three templates when the dialog is looked up by number.
void RegisterTemplates(HINSTANCE instance) {
  platform::win::RegisterDialogTemplate(instance, MAKEINTRESOURCE(kMessageTemplateOneButton), &kOneButtonTemplate);
  platform::win::RegisterDialogTemplate(instance, MAKEINTRESOURCE(kMessageTemplateModal), &kModalTemplate);
  platform::win::RegisterDialogTemplate(instance, MAKEINTRESOURCE(kMessageTemplateQuestion), &kQuestionTemplate);
}

// Gives 0 by 0 when GetWindowRect fails, because r starts zeroed.
SIZE WindowSize(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// Runs once from WM_INITDIALOG. It measures the text and title with the dialog's DC and collects
// the button size, frame, screen and owner rectangle. It hands these to LayoutMessageDialog and
// applies the result.
void Start(HWND dialog, const MessageDialogStart& start) {
  const MessageDialogRequest& request = *start.request;
  // MessageDlgProc reads this flag: with 1 it ignores buttons 1 and 2, so a notice never ends
  // itself through EndDialog.
  SetWindowLongPtr(dialog, DWLP_USER, start.notice ? 1 : 0);

  MessageDialogMetrics m;
  // Without a DC, text_extent and title_width keep their MessageDialogMetrics defaults.
  if (HDC dc = GetDC(dialog)) {
    SIZE title{};
    GetTextExtentPoint32(dc, request.text.c_str(), static_cast<int>(request.text.size()), &m.text_extent);
    GetTextExtentPoint32(dc, request.title.c_str(), static_cast<int>(request.title.size()), &title);
    m.title_width = title.cx;
    ReleaseDC(dialog, dc);
  }
  HWND button1 = GetDlgItem(dialog, 1);
  HWND button2 = GetDlgItem(dialog, 2);
  if (button1) m.button = WindowSize(button1);
  // Only the question template has a button 2; has_button2 tells the layout to place two buttons.
  m.has_button2 = button2 != nullptr;
  m.notice = start.notice;
  m.frame_width = GetSystemMetrics(SM_CXFRAME);
  m.screen_width = GetSystemMetrics(SM_CXSCREEN);
  m.screen_height = GetSystemMetrics(SM_CYSCREEN);
  m.present_height = WindowSize(dialog).cy;
  // With no owner, or when its rectangle cannot be read, the layout works against the whole
  // screen, for example RECT{0, 0, 1024, 768}.
  if (!request.owner || !GetWindowRect(request.owner, &m.owner)) m.owner = RECT{0, 0, m.screen_width, m.screen_height};

  const MessageDialogLayout l = LayoutMessageDialog(ShapeOfMessageText(request.text), m);
  SetWindowPos(dialog, nullptr, l.dialog.left, l.dialog.top, l.dialog.right - l.dialog.left,
               l.dialog.bottom - l.dialog.top, SWP_NOZORDER);
  // SWP_NOSIZE keeps each button's template size; only its position changes.
  if (button1) SetWindowPos(button1, nullptr, l.button1.x, l.button1.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  if (button2) SetWindowPos(button2, nullptr, l.button2.x, l.button2.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // The notice takes no answer: its button would do nothing.
  if (start.notice && button1) ShowWindow(button1, SW_HIDE);
  if (HWND text = GetDlgItem(dialog, kMessageTextControl)) {
    SetWindowPos(text, nullptr, l.text.left, l.text.top, l.text.right - l.text.left, l.text.bottom - l.text.top,
                 SWP_NOZORDER);
  }
  // Title and text are set last, once the dialog has its final size.
  SetWindowText(dialog, request.title.c_str());
  SetDlgItemText(dialog, kMessageTextControl, request.text.c_str());
}

// Implements the model's presenter with Win32 dialogs and remembers the handle of the modeless
// notice.
class WindowPresenter final : public model::MessagePresenter {
 public:
  // Returns DialogBoxParam's result: the id passed to EndDialog (1 or 2), or -1 when the dialog
  // cannot be created.
  int RunModal(const MessageDialogRequest& request) override {
    RegisterTemplates(request.instance);
    // The message speaks for the window the user works in (a page, an owned window, the dialog that asked),
    // not only for the main window the catalogue names: it is owned by that window, above it and centred on it.
    MessageDialogRequest asked = request;
    // The copy keeps the caller's request unchanged while the owner is replaced.
    asked.owner = platform::win::SpeakingWindow(request.owner);
    // start can live on the stack because DialogBoxParam does not return until the dialog has
    // ended.
    MessageDialogStart start{&asked, false};
    return static_cast<int>(DialogBoxParam(asked.instance, MAKEINTRESOURCE(asked.dialog_template), asked.owner,
                                           MessageDlgProc, reinterpret_cast<LPARAM>(&start)));
  }

  // IsWindow covers a notice whose window was destroyed without CloseNotice.
  bool NoticeOpen() override { return notice_ != nullptr && IsWindow(notice_); }

  void OpenNotice(const MessageDialogRequest& request) override {
    RegisterTemplates(request.instance);
    // CreateDialogParam sends WM_INITDIALOG before it returns, so the stack-held start is not read
    // after this call. The notice keeps request.owner as given.
    MessageDialogStart start{&request, true};
    notice_ = CreateDialogParam(request.instance, MAKEINTRESOURCE(request.dialog_template), request.owner,
                                MessageDlgProc, reinterpret_cast<LPARAM>(&start));
    if (notice_) {
      ShowWindow(notice_, SW_SHOWNORMAL);
      UpdateWindow(notice_);
    }
  }

  void CloseNotice() override {
    // The handle is cleared even when the window was already gone.
    if (NoticeOpen()) DestroyWindow(notice_);
    notice_ = nullptr;
  }

  // The beep matches the box's icon, and the information kind uses the default MB_OK sound.
  // Returns MessageBox's result, such as IDYES, IDNO or IDCANCEL.
  int ShowMessageBox(HWND owner, const std::string& text, const std::string& title, MessageBoxKind kind) override {
    UINT type = MB_OK | MB_ICONINFORMATION;
    UINT beep = MB_OK;
    if (kind == MessageBoxKind::kQuestionYesNoCancel) {
      type = MB_YESNOCANCEL | MB_ICONQUESTION;
      beep = MB_ICONQUESTION;
    } else if (kind == MessageBoxKind::kExclamation) {
      type = MB_OK | MB_ICONEXCLAMATION;
      beep = MB_ICONEXCLAMATION;
    }
    MessageBeep(beep);
    return MessageBox(owner, text.c_str(), title.c_str(), type);
  }

 private:
  HWND notice_ = nullptr;
};

}  // namespace

INT_PTR MessageDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto* start = reinterpret_cast<const MessageDialogStart*>(lparam);
      // Without a start, the dialog keeps its template layout and empty texts.
      if (start != nullptr && start->request != nullptr) Start(dialog, *start);
      // TRUE lets the system give focus to the first tab stop, the default button.
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      // DWLP_USER 0 marks a modal dialog. Escape arrives as IDCANCEL (2), so in the question
      // template it answers No, and in a one-button dialog it also ends with 2. Other commands are
      // left to the default handling.
      if ((id == 1 || id == 2) && GetWindowLongPtr(dialog, DWLP_USER) == 0) {
        EndDialog(dialog, id);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

model::MessagePresenter& WindowMessagePresenter() {
  // One presenter for the process, built on the first call.
  static WindowPresenter presenter;
  return presenter;
}

void InstallWindowMessagePresenter() { model::InstallMessagePresenter(&WindowMessagePresenter()); }

}  // namespace app
