/*
 * Routes catalogue messages to the active presenter. ShowMessage builds the text from group and
 * number, fills in the insert and passes it to ShowMessageText, which picks a dialog template by
 * kind, runs a modal dialog or opens or closes the notice, and maps the button pressed to the
 * caller's return code. Module state holds the instance and owner window stamped on every request,
 * the set and installed presenters, and a flag that blocks nested modal dialogs. Requests carry
 * null instance and owner until SetMessageOwner runs.
 */
#include "model/message_show.h"

#include "model/message_presenter.h"
#include "model/message_text.h"

namespace model {
namespace {

HINSTANCE g_instance = nullptr;
HWND g_owner = nullptr;
MessagePresenter* g_presenter = nullptr;
MessagePresenter* g_installed = nullptr;
// True only while a ModalGuard lives around RunModal; MessageDialogActive reports it and
// ShowMessageText refuses a second modal dialog while it is set.
bool g_modal_open = false;

// Clears the flag in its destructor, so it drops again even when RunModal leaves by an exception.
class ModalGuard {
 public:
  ModalGuard() { g_modal_open = true; }
  ~ModalGuard() { g_modal_open = false; }
  ModalGuard(const ModalGuard&) = delete;
  ModalGuard& operator=(const ModalGuard&) = delete;
};

// Dialogs pass true to BuildMessageTitle where the message box passes false.
MessageDialogRequest MakeRequest(int dialog_template, std::int8_t group, const std::string& text) {
  MessageDialogRequest request;
  request.dialog_template = dialog_template;
  request.title = BuildMessageTitle(group, true);
  request.text = text;
  request.instance = g_instance;
  request.owner = g_owner;
  return request;
}

// Where no user interface is installed: nothing is shown, every question is answered as cancelled.
class SilentPresenter final : public MessagePresenter {
 public:
  // -1 counts as a failed dialog: a question then comes back as kQuestionNo, since only button 1
  // means yes.
  int RunModal(const MessageDialogRequest&) override { return -1; }
  bool NoticeOpen() override { return false; }
  void OpenNotice(const MessageDialogRequest&) override {}
  void CloseNotice() override {}
  int ShowMessageBox(HWND, const std::string&, const std::string&, MessageBoxKind) override {
    return kMessageAnswerCancel;
  }
};

}  // namespace

void InstallMessagePresenter(MessagePresenter* presenter) { g_installed = presenter; }

void SetMessagePresenter(MessagePresenter* presenter) { g_presenter = presenter; }

// Precedence is the presenter set for tests, then the installed one, then the function-local
// silent one, built on first use.
MessagePresenter& ActiveMessagePresenter() {
  static SilentPresenter silent;
  if (g_presenter != nullptr) return *g_presenter;
  return g_installed != nullptr ? *g_installed : silent;
}

std::uint8_t ShowMessage(std::uint8_t kind, std::int8_t group, std::int32_t number, const char* insert) {
  // The insert is filled in here only; the message box path shows the catalogue text with its "%s"
  // left in place.
  return ShowMessageText(kind, group, SubstituteMessageInsert(BuildMessageText(group, number), insert));
}

std::uint8_t ShowMessageText(std::uint8_t kind, std::int8_t group, const std::string& text) {
  MessagePresenter& presenter = ActiveMessagePresenter();
  switch (kind) {
    case kShowModal:
    case kShowQuestion:
    case kShowFault: {
      // A refused nested call returns 0 even for kShowFault, not the 3 it returns after a dialog
      // ran.
      if (g_modal_open) return kind == kShowQuestion ? kQuestionNo : 0;
      // kShowModal uses the one-button template 2, kShowQuestion template 4, kShowFault template
      // 3.
      const int dialog_template = kind == kShowModal      ? kMessageTemplateOneButton
                                  : kind == kShowQuestion ? kMessageTemplateQuestion
                                                          : kMessageTemplateModal;
      const MessageDialogRequest request = MakeRequest(dialog_template, group, text);
      int button;
      {
        // The guard is scoped to the RunModal call alone, so the flag is already clear when the
        // result is mapped.
        ModalGuard guard;
        button = presenter.RunModal(request);
      }
      // Button 1 gives 3; button 2, or -1 from a failed dialog, gives 1.
      if (kind == kShowQuestion) return button == 1 ? kQuestionYes : kQuestionNo;
      return kind == kShowFault ? 3 : 0;
    }
    case kShowNotice:
      // While a notice is open a further notice request is dropped, text included, and the open
      // one keeps its text.
      if (!presenter.NoticeOpen()) presenter.OpenNotice(MakeRequest(kMessageTemplateOneButton, group, text));
      return 0;
    case kShowCloseNotice:
      presenter.CloseNotice();
      return 0;
    default:
      return 0;
  }
}

int MessageBoxByNumber(HWND owner, std::uint8_t kind, std::int8_t group, std::int32_t number) {
  return MessageBoxText(owner, kind, group, BuildMessageText(group, number));
}

int MessageBoxText(HWND owner, std::uint8_t kind, std::int8_t group, const std::string& text) {
  // Kind 2 asks yes/no/cancel and kind 3 warns; any other kind, 0 or 1 for example, informs.
  const MessageBoxKind box = kind == 2   ? MessageBoxKind::kQuestionYesNoCancel
                             : kind == 3 ? MessageBoxKind::kExclamation
                                         : MessageBoxKind::kInformation;
  return ActiveMessagePresenter().ShowMessageBox(owner, text, BuildMessageTitle(group, false), box);
}

void SetMessageOwner(HINSTANCE instance, HWND owner) {
  g_instance = instance;
  g_owner = owner;
}

// The same setter with its arguments in the other order.
void SetMessageOwner(HWND owner, HINSTANCE instance) { SetMessageOwner(instance, owner); }

HWND MessageOwner() { return g_owner; }
HINSTANCE MessageInstance() { return g_instance; }
bool MessageDialogActive() { return g_modal_open; }

}  // namespace model
