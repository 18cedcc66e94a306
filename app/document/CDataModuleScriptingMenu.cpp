// The data module's scripting items of the Advanced menu. Defined here, with the
// application's windows, because the engine links no window library.
#include "CDataModule.h"

#include "CTraceLog.h"

#include <wx/menu.h>

void CDataModule::GetScriptingMenu(wxMenu* menu, int firstId, int capacity)
{
    if (!menu)
        return;
    for (size_t i = 0; i < m_scripting_entries.size(); ++i) {
        const CScriptingInfo& entry = m_scripting_entries[i];
        if (static_cast<int>(i) >= capacity) {
            if (CTraceLog::IsEnabled())
                CTraceLog::Append(
                    wxString::Format(wxT("CDataModule::GetScriptingMenu: entry %d left out, the menu holds %d: "),
                                     static_cast<int>(i) + 1, capacity) +
                    entry.m_menu_text + wxT("\n"));
            continue;
        }
        menu->Append(firstId + static_cast<int>(i), entry.m_menu_text, wxString(), wxITEM_NORMAL);
    }
}
