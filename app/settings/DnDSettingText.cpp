#include "DnDSettingText.h"

#include "CSettingManagerDlg.h"

DnDSettingText::DnDSettingText(CSettingManagerDlg* dialog)
    : CPointDropTarget([dialog](const wxPoint& point) { dialog->AddSettingsToGroup(point); })
{
}
