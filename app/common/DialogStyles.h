// The window styles that many of the program's dialogs share.
#pragma once

#include <wx/dialog.h>

// A dialog with a caption, a system menu and a close box that the user may resize.
constexpr long RESIZABLE_DIALOG_STYLE = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;
// The same, with the Tab key moving between its controls.
constexpr long RESIZABLE_TAB_DIALOG_STYLE = RESIZABLE_DIALOG_STYLE | wxTAB_TRAVERSAL;
