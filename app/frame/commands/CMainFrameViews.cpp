// The frame's view commands: new, copy, rename, delete, save and choose a view, the views
// label's menu, and the edit of one meter tile of the current view.
#include "CMainFrame.h"

#include "AppResources.h"
#include "CDataModule.h"
#include "CMainWinChView.h"
#include "CPlxDocument.h"
#include "CTraceLog.h"
#include "MainFrameIds.h"
#include "zvoVoltText.h"

#include <wx/menu.h>

#include <memory>

namespace {

// Meter tiles 0 to 31 of a view.
constexpr int VIEW_METER_LIMIT = 31;
// Of the views toolbar's radio tools only the first sixteen name views.
constexpr int VIEW_TOOL_COUNT = 16;

} // namespace

// The event names the tile by its window id; one that names no tile (below the first
// tile's id, or past the view's meters) edits nothing.
void CMainFrame::EditMeter(wxCommandEvent& event)
{
    CTraceLog::Append(wxT("CMainFrame::EditMeter entered\n"));
    const int n = event.GetInt() - ID_METER_TILE_FIRST;
    if (!MakeCurrentViewEditable())
        return;
    m_current_view = &m_document->GetCurrentView();
    if (n < 0 || n > VIEW_METER_LIMIT || n >= static_cast<int>(m_current_view->m_voltmeter_channels.size()))
        return;
    wxString title;
    AppResources::GetVoltmeterSettings(m_document, this, m_current_view->m_voltmeter_channels[static_cast<size_t>(n)],
                                       title);
    m_document->UpdateCurrentView();
    UpdateVoltmeterVisibility();
    CTraceLog::Append(wxT("CMainFrame::EditMeter exited\n"));
}

wxMenu* CMainFrame::CreateViewLabelMenu()
{
    auto* menu = new wxMenu;
    if (m_document->DataModule().GetRecordFlags() & CDataModule::RECORD_LIVE)
        return menu;
    menu->AppendSeparator();
    menu->Append(ID_VIEW_EDIT, _("Edit View"));
    menu->Append(ID_VIEW_SAVE_PERSPECTIVE, _("Save View"));
    if (m_document->CurrentViewIndex() > 0)
        menu->Append(ID_VIEW_DELETE, _("Delete View"));
    return menu;
}

void CMainFrame::OnViewLabelClick(wxCommandEvent&)
{
    std::unique_ptr<wxMenu> menu(CreateViewLabelMenu());
    AppResources::ShowPopupMenu(this, *menu);
}

void CMainFrame::OnViewCreateNew(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnViewCreateNew\n"));
    m_document->CreateNewView();
    RenameView();
    ViewChanged();
}

void CMainFrame::OnViewCreateNewCopy(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnViewCreateNewCopy\n"));
    m_document->DuplicateView();
    RenameView();
    UpdateViewToolBar();
    ViewChanged();
}

void CMainFrame::OnViewDelete(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnViewDelete\n"));
    m_document->DeleteCurrentView();
    UpdateViewToolBar();
    ViewChanged();
}

void CMainFrame::OnViewRename(wxCommandEvent&)
{
    RenameView();
}

void CMainFrame::OnViewSavePerspective(wxCommandEvent&)
{
    SaveViewPerspective();
}

void CMainFrame::OnSetView(wxCommandEvent& event)
{
    const int k = event.GetId() - ID_VIEW_FIRST;
    if (k < 0 || k >= VIEW_TOOL_COUNT)
        return;
    CTraceLog::Append(wxString::Format(wxT("CMainFrame::OnSetView %d\n"), k));
    m_document->SetCurrentView(k);
    ViewChanged();
}
