// The print dialog: the groups to print with their page estimates, the two options, the printer and its setup;
// and the small abort dialog that shows the page being printed.
#include "app/templates/print_templates.h"

namespace app {
namespace {

// Style of every group and option check box; WS_GROUP is added where a new tab group starts.
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
// x of the page estimates: right of the 184-unit check boxes, which start at x 12 and so end at
// 196.
constexpr int kEstimateX = 200;

// The group check boxes are 12 units apart from y 16, each with its estimate one unit lower at
// kEstimateX, all inside the group box spanning y 4 to 130; the options, printer row, note and
// buttons follow below it.
constexpr DialogItemTemplate kPrintItems[] = {
    {-1, WC_BUTTON, "selection of groups", BS_GROUPBOX, 6, 4, 276, 126},
    {kPrintGroupTarget, WC_BUTTON, "P.. Target of project", kCheck | WS_GROUP, 12, 16, 184, 10},
    {-1, WC_STATIC, "ca. 1/4 page", SS_LEFT, kEstimateX, 17, 76, 8},
    {kPrintGroupDisplay, WC_BUTTON, "E.. Display values (device info)", kCheck, 12, 28, 184, 10},
    {-1, WC_STATIC, "ca. 1/2 page", SS_LEFT, kEstimateX, 29, 76, 8},
    {kPrintGroupComments, WC_BUTTON, "K.. Comments", kCheck, 12, 40, 184, 10},
    {-1, WC_STATIC, "up to 1/2 page", SS_LEFT, kEstimateX, 41, 76, 8},
    {kPrintGroupSet1, WC_BUTTON, "parameter set 1 + A.. Inverter", kCheck, 12, 52, 184, 10},
    {-1, WC_STATIC, "ca. 1,5 pages", SS_LEFT, kEstimateX, 53, 76, 8},
    {kPrintGroupSet2, WC_BUTTON, "parameter set 2", kCheck, 12, 64, 184, 10},
    {-1, WC_STATIC, "ca. 1 page", SS_LEFT, kEstimateX, 65, 76, 8},
    {kPrintGroupFaults, WC_BUTTON, "S.. Malf.memory a. Z.. Malf.counter", kCheck, 12, 76, 184, 10},
    {-1, WC_STATIC, "ca. 1 page", SS_LEFT, kEstimateX, 77, 76, 8},
    {kPrintGroupMenuSkip, WC_BUTTON, "M.. Menu skip, Menu jumptargets", kCheck, 12, 88, 184, 10},
    {-1, WC_STATIC, "up to 5 pages", SS_LEFT, kEstimateX, 89, 76, 8},
    {kPrintGroupScope, WC_BUTTON, "ZPR-Scope-recording", kCheck, 12, 100, 184, 10},
    {-1, WC_STATIC, "1 or 2 pages", SS_LEFT, kEstimateX, 101, 76, 8},
    {kPrintGroupPositioning, WC_BUTTON, "I.. Posi.machine a. J.. Posi.command", kCheck, 12, 112, 184, 10},
    {-1, WC_STATIC, "ca. 1 page", SS_LEFT, kEstimateX, 113, 76, 8},
    {kPrintNoFrame, WC_BUTTON, "printout without frame line", kCheck | WS_GROUP, 12, 136, 184, 10},
    {kPrintOnlyDiffering, WC_BUTTON, "print only 'not default values'", kCheck, 12, 148, 184, 10},
    {-1, WC_STATIC, "selected printer:", SS_LEFT, 12, 166, 64, 8},
    {kPrintSetup, WC_BUTTON, "&Setup", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 232, 163, 50, 14},
    // The whole row below, three lines, so that a long path shows whole (broken at its separators).
    {kPrintPrinterField, WC_EDIT, "standard printer", ES_LEFT | ES_MULTILINE | ES_READONLY | WS_BORDER, 12, 180,
     270, 28},
    {-1, WC_STATIC,
     "(Instead of printing always to paper, you can also select menu command File/Export to print this pages "
     "into a texfile for taking over in any editor or textprocessing.)",
     SS_LEFT, 12, 214, 270, 26},
    {IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 86, 246, 50, 14},
    {IDCANCEL, WC_BUTTON, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 152, 246, 50, 14},
};

// 288 by 268 dialog units; the lowest items, OK and Cancel, end at 246 + 14 = 260.
constexpr DialogTemplate kPrintDialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 288, 268, "Print",
                                      kPrintItems};

// A centred status text at kAbortText above a single Cancel button, which is also the default
// button.
constexpr DialogItemTemplate kAbortItems[] = {
    {kAbortText, WC_STATIC, "Printing!", SS_CENTER, 10, 10, 120, 10},
    {IDCANCEL, WC_BUTTON, "&Cancel", BS_DEFPUSHBUTTON | WS_TABSTOP, 45, 28, 50, 14},
};

// Unlike the print dialog, this template carries WS_VISIBLE, so the dialog shows as soon as it is
// created, and it has no system menu.
constexpr DialogTemplate kAbortDialog{WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME, 0, 0, 140, 50, "ZPR-Tool",
                                      kAbortItems};

}  // namespace

// Both return references to namespace-scope constants, which live for the whole run of the
// program.
const DialogTemplate& AbortDialogTemplate() { return kAbortDialog; }
const DialogTemplate& PrintDialogTemplate() { return kPrintDialog; }

}  // namespace app
