// The message dialogs of the catalogue on the window layer: the dialog procedure of templates 2, 3 and 4
// (exported by name) and the presenter that the program installs for the model's message functions.
#pragma once

#include "model/message_presenter.h"
#include "platform/sys/wintypes.h"

namespace app {

// WM_INITDIALOG takes a MessageDialogStart (lparam): sizes and places the dialog for its text and title and sets
// both; a command from button 1 or 2 ends a modal dialog with that button's number.
INT_PTR MessageDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

struct MessageDialogStart {
  const model::MessageDialogRequest* request = nullptr;
  bool notice = false;  // the modeless notice
};

// The presenter on the window layer: modal dialogs, the modeless notice and the message box.
model::MessagePresenter& WindowMessagePresenter();

// Makes the window presenter the one the model's message functions use (done at the program's start).
void InstallWindowMessagePresenter();

}  // namespace app
