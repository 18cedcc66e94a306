/*
 * Builds a notebook of preference pages chosen by a bit mask and moves settings between those
 * pages and the document. The calls run in a fixed order: construction creates the pages,
 * ReadSettingsFromDocument loads them, and SaveSettingsToDocument collects their results. A page
 * that was not chosen stays a null pointer, and that pointer is the test used before a page is
 * loaded, saved or refreshed. Acquisition settings come in through the constructor, while display
 * settings are read from the document. Macro deletions are passed on to the events, either at once
 * or when saving.
 */
#include "CPrefDialog.h"
#include "CDisplayScaling.h"
#include "CSpinControlWidth.h"

#include "CChPrefPanel.h"
#include "CDsplPrefPanel.h"
#include "CEventPref.h"
#include "CMacroEditModel.h"
#include "CMacroSetupDialog.h"
#include "CPlxDocument.h"
#include "CStimPrefPanel.h"
#include "CTraceLog.h"
#include "CViewEditPanel.h"
#include "CZvoBaseChart.h"
#include "CZvoDialog.h"

#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include <cmath>

namespace {

void TracePrefDialog(const wxString& text)
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(text);
}

// Only positive extents are scaled, so wxDefaultCoord (-1) still asks wxWidgets for its default
// size. At a scaling of 1.25, 601 gives 751.25 and is rounded to 751.
int ScaledPrefExtent(const wxWindow* window, int extent)
{
    return extent > 0 ? static_cast<int>(std::lround(extent * CDisplayScaling::Of(window))) : extent;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CPrefDialog, wxDialog);

wxBEGIN_EVENT_TABLE(CPrefDialog, wxDialog)
    EVT_NOTEBOOK_PAGE_CHANGED(CPrefDialog::ID_PREF_NOTEBOOK, CPrefDialog::OnNotebookPageChanged) wxEND_EVENT_TABLE()

        CPrefDialog::CPrefDialog() = default;

// The mask and settings are set in the initializer list because Create runs CreateControls, which
// already reads both to decide on the pages.
CPrefDialog::CPrefDialog(wxWindow* parent, int page_mask, const CAcquisitionSettings& settings, wxWindowID id,
                         const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : m_page_mask(page_mask), m_acquisition_settings(settings)
{
    Create(parent, id, caption, pos, size, style);
}

// The document too has to be stored before Create, since CreateControls hands it to the macros
// page.
CPrefDialog::CPrefDialog(wxWindow* parent, CPlxDocument* document, int page_mask, const CAcquisitionSettings& settings,
                         wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : m_page_mask(page_mask), m_acquisition_settings(settings), m_document(document)
{
    Create(parent, id, caption, pos, size, style);
}

// The mask stays 0 here, so the notebook comes up without pages, above the OK and Cancel buttons.
CPrefDialog::CPrefDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

CPrefDialog::~CPrefDialog() = default;

// Only forgets the pointers and destroys no window; the pages belong to the notebook, and the
// notebook to the dialog.
void CPrefDialog::ClearPages()
{
    m_options_page = nullptr;
    m_channel_page = nullptr;
    m_stimulator_page = nullptr;
    m_views_page = nullptr;
    m_macros_page = nullptr;
    m_events_page = nullptr;
    m_notebook = nullptr;
}

bool CPrefDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    ClearPages();
    // Validation would otherwise stop at the dialog's direct children, and the pages' controls sit
    // deeper, inside the notebook.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    // Scaled by the parent's display, as this dialog has no window of its own yet.
    const wxSize scaled(ScaledPrefExtent(parent, size.x), ScaledPrefExtent(parent, size.y));
    wxDialog::Create(parent, id, caption, pos, scaled, style, wxT("dialog"));
    CreateControls();
    // Follows CreateControls so that the pages' controls exist by now.
    CSpinControlWidth::Widen(this);
    Centre(wxBOTH);
    return true;
}

void CPrefDialog::CreateControls()
{
    TracePrefDialog(wxT("CPrefDialog::CreateControls entered\t"));
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    // The bit is cleared in the mask itself and not just skipped: 0x05 becomes 0x01, and later
    // tests of the mask agree with the pages really made.
    if (m_acquisition_settings.m_num_dac_available < 1)
        m_page_mask &= ~STIMULATOR_PAGE_BIT;
    m_notebook = new wxNotebook(this, ID_PREF_NOTEBOOK, wxDefaultPosition, wxDefaultSize, wxBK_TOP, wxT("notebook"));
    const wxPoint at = wxDefaultPosition;
    const wxSize extent = wxDefaultSize;
    // Tabs appear in the order of these blocks, not in the order of the bits.
    // OnNotebookPageChanged counts on Stimulator following Channel, at index 1.
    if (m_page_mask & CHANNEL_PAGE_BIT) {
        m_channel_page = new CChPrefPanel(m_notebook, ID_CHANNEL_PAGE, at, extent, wxTAB_TRAVERSAL);
        m_notebook->AddPage(m_channel_page, _("Channel"));
    }
    TracePrefDialog(wxT("Ch_pref\t"));
    if (m_page_mask & STIMULATOR_PAGE_BIT) {
        m_stimulator_page = new CStimPrefPanel(m_notebook, ID_STIMULATOR_PAGE, at, extent, wxTAB_TRAVERSAL);
        m_notebook->AddPage(m_stimulator_page, _("Stimulator"));
    }
    TracePrefDialog(wxT("stim_pref\t"));
    // No page belongs to this bit. Left in, a mask of 0x44 would fail the test for a lone
    // Stimulator page in ReadSettingsFromDocument; cleared, it is 0x04 and passes.
    m_page_mask &= ~CLEARED_PAGE_BIT;
    if (m_page_mask & VIEWS_PAGE_BIT) {
        m_views_page = new CViewEditPanel(m_notebook, ID_VIEWS_PAGE, at, extent, wxTAB_TRAVERSAL);
        m_notebook->AddPage(m_views_page, _("Views"));
    }
    TracePrefDialog(wxT("view_pref\t"));
    if (m_page_mask & MACROS_PAGE_BIT) {
        m_macros_page = new CMacroSetupDialog(m_notebook, m_document, ID_MACROS_PAGE, at, extent, wxTAB_TRAVERSAL);
        // The events page is not made yet at this point. OnMacroDeleted looks at its pointer only
        // when a macro is deleted, so the order of creation does not matter.
        m_macros_page->SetMacroDeletedHandler([this](int deleted) { OnMacroDeleted(deleted); });
        m_notebook->AddPage(m_macros_page, _("Macros"));
    }
    TracePrefDialog(wxT("macro_pref\t"));
    if (m_page_mask & OPTIONS_PAGE_BIT) {
        m_options_page = new CDsplPrefPanel(m_notebook, ID_OPTIONS_PAGE, at, extent, wxTAB_TRAVERSAL);
        m_notebook->AddPage(m_options_page, _("Options"));
    }
    TracePrefDialog(wxT("user_pref\t"));
    if (m_page_mask & EVENTS_PAGE_BIT) {
        m_events_page = new CEventPref(m_notebook, ID_EVENTS_PAGE, at, extent, wxTAB_TRAVERSAL);
        m_notebook->AddPage(m_events_page, _("Events"));
    }
    TracePrefDialog(wxT("event_pref\t"));
    column->Add(m_notebook, 1, wxEXPAND | wxALL, 5);
    CZvoDialog::AddButtonRow(this, column, wxALIGN_RIGHT | wxALL, {wxID_OK, wxID_CANCEL});
    TracePrefDialog(wxT("exit\n"));
}

// Must run after Create, because it fills only pages that exist, and before
// SaveSettingsToDocument, which would otherwise write display settings never loaded from the
// document.
void CPrefDialog::ReadSettingsFromDocument(CPlxDocument* document)
{
    TracePrefDialog(wxT("CPrefDialog::ReadSettingsFromDocument entered\n"));
    CDataModule& module = document->DataModule();
    // Copied before the channel and options pages get its address, so they load the document's
    // values and not the defaults.
    m_display_settings = module.GetDisplaySettings();
    if (m_channel_page)
        m_channel_page->SetAcquisitionSettings(
            document, &m_acquisition_settings, static_cast<float>(document->DisplayTime()), &m_display_settings,
            document->MainWindowViews().empty() ? CMainWinChView() : document->MainWindowViews().front());
    TracePrefDialog(wxT("CPrefDialog::ReadSettingsFromDocument : CHANNEL_PREFERENCES exited\n"));
    if (m_options_page)
        m_options_page->SetDisplaySettings(&m_display_settings);
    TracePrefDialog(wxT("CPrefDialog::ReadSettingsFromDocument : USER_PREFERENCES exited\n"));
    if (m_stimulator_page)
        m_stimulator_page->SetAcquisitionSettings(&m_acquisition_settings);
    TracePrefDialog(wxT("CPrefDialog::ReadSettingsFromDocument : STIMULATOR_PREFERENCES exited\n"));
    if (m_views_page) {
        m_views_page->SetDocument(document);
        m_views_page->SetSettings(&m_acquisition_settings, document->MainWindowViews(), document->CurrentViewIndex());
    }
    TracePrefDialog(wxT("CPrefDialog::ReadSettingsFromDocument : VIEW_PREFERENCES exited\n"));
    if (m_macros_page)
        m_macros_page->SetDialogParameters(document);
    TracePrefDialog(wxT("CPrefDialog::ReadSettingsFromDocument : OUTPUT_SEQ_PREFERENCES exited\n"));
    // The macros page pointer may be null here, when that page is not in the dialog.
    if (m_events_page)
        m_events_page->SetEventVector(module.GetEventVector(), m_macros_page, &m_acquisition_settings,
                                      document->GetDisplayChPointerVector());
    TracePrefDialog(wxT("CPrefDialog::ReadSettingsFromDocument : EVENTS_PREFERENCES exited\n"));
    // A lone Stimulator page never sees a change of tab, so its graph is activated here. The
    // comparison is for equality: 0x05 fails it and leaves the job to OnNotebookPageChanged.
    if (m_page_mask == STIMULATOR_PAGE_BIT && m_stimulator_page)
        m_stimulator_page->ActivateGraph();
    TracePrefDialog(wxT("CPrefDialog::ReadSettingsFromDocument : STIMULATOR_PREFERENCES exited\n"));
    Layout();
    // Comes after Layout, once the sizers have given the page its size.
    if (m_channel_page)
        m_channel_page->UpdateChBars();
}

// Pages first write into the dialog's copies or straight into the document; the collected
// acquisition settings follow near the end, when each page has added its part.
void CPrefDialog::SaveSettingsToDocument(CPlxDocument* document)
{
    TracePrefDialog(wxT("CPrefDialog::SaveSettingsToDocument entered\n"));
    CDataModule& module = document->DataModule();
    // Without a channel page the document simply gets this same time back below.
    double display_time = document->DisplayTime();
    if (m_views_page)
        document->SetViews(m_views_page->GetSettings(&m_acquisition_settings));
    TracePrefDialog(wxT("CPrefDialog::SaveSettingsToDocument : VIEW_PREFERENCES exited\n"));
    if (m_channel_page)
        m_channel_page->UpdateAcquisitionSettings(display_time);
    TracePrefDialog(wxT("CPrefDialog::SaveSettingsToDocument : CHANNEL_PREFERENCES exited\n"));
    if (m_options_page)
        m_options_page->GetNewDisplaySettings(&m_display_settings);
    TracePrefDialog(wxT("CPrefDialog::SaveSettingsToDocument : USER_PREFERENCES exited\n"));
    if (m_stimulator_page)
        m_stimulator_page->GetAcquisitionSettings(&m_acquisition_settings);
    TracePrefDialog(wxT("CPrefDialog::SaveSettingsToDocument : STIMULATOR_PREFERENCES exited\n"));
    if (m_macros_page)
        m_macros_page->GetDialogParameters(document);
    TracePrefDialog(wxT("CPrefDialog::SaveSettingsToDocument : OUTPUT_SEQ_PREFERENCES exited\n"));
    if (m_events_page) {
        std::vector<CEvent> events = m_events_page->GetEventVector();
        // Selection 0 and wxNOT_FOUND (-1) both store false. This must precede
        // SetAcquisitionSettings, which carries the flag into the document.
        m_acquisition_settings.m_advanced_event_setup = m_events_page->m_event_mode->GetSelection() > 0;
        module.SetEventVector(std::move(events));
    } else if (!m_deleted_macros.empty()) {
        // Deletions are replayed in the order they happened, because each position refers to the
        // list left by the one before. Position 2 deleted twice, for example, means the macros
        // that first stood at 2 and 3.
        std::vector<CEvent> events = module.GetEventVector();
        for (const int deleted : m_deleted_macros)
            CMacroEditModel::RenumberEventActions(events, deleted);
        module.SetEventVector(std::move(events));
    }
    TracePrefDialog(wxT("CPrefDialog::SaveSettingsToDocument : EVENTS_PREFERENCES exited\n"));
    document->SetDisplayTimeValue(display_time);
    module.GetDisplaySettings() = m_display_settings;
    TracePrefDialog(wxT("CPrefDialog::SaveSettingsToDocument : SetDisplaySettings exited\n"));
    document->SetAcquisitionSettings(m_acquisition_settings, true, true);
    TracePrefDialog(wxT("CPrefDialog::SaveSettingsToDocument exited\n"));
    // The display window holds display settings of its own, which the assignment to the data
    // module does not change.
    document->GetDisplayWindow().m_display_settings = m_display_settings;
}

void CPrefDialog::OnMacroDeleted(int deleted)
{
    // The page's own list is renumbered, since it may hold edits not saved yet and replaces the
    // document's list on saving.
    if (m_events_page) {
        CMacroEditModel::RenumberEventActions(m_events_page->m_events, deleted);
        // The shown event's action list still names the removed macro.
        m_events_page->UpdateSequenceandChTitle();
    } else
        m_deleted_macros.push_back(deleted);
}

void CPrefDialog::OnNotebookPageChanged(wxBookCtrlEvent& event)
{
    // Done on each change of tab, because macros or channels may have been edited on the page just
    // left.
    if (m_events_page)
        m_events_page->UpdateSequenceandChTitle();
    if (event.GetSelection() == 1 && m_stimulator_page)
        m_stimulator_page->ActivateGraph();
}

bool CPrefDialog::ShowToolTips()
{
    return true;
}
