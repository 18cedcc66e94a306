/*
 * Turns each drop into an AddSweepsToGroup call on the dialog.
 */
#include "DnDText.h"

#include "CSweepManagerDlg.h"

DnDText::DnDText(CSweepManagerDlg* dialog)
    : CPointDropTarget([dialog](const wxPoint& point) { dialog->AddSweepsToGroup(true, point); })
{
}
