// The preferences notebook: channel, stimulator, views, macros, options and events pages.
#pragma once

#include "CAcquisitionSettings.h"
#include "CDisplaySettings.h"

#include <wx/dialog.h>

#include <vector>

class CChPrefPanel;
class CDsplPrefPanel;
class CEventPref;
class CMacroSetupDialog;
class CPlxDocument;
class CStimPrefPanel;
class CViewEditPanel;
class wxBookCtrlEvent;
class wxNotebook;

// The page mask chooses the pages: 0x01 Channel, 0x04 Stimulator (left out without a
// stimulator output), 0x08 Options, 0x10 Macros, 0x20 Events, 0x80 Views. The pages edit
// the dialog's copies of the acquisition and display settings; ReadSettingsFromDocument
// fills them, and only SaveSettingsToDocument, called after OK, writes into the document.
class CPrefDialog : public wxDialog
{
public:
    enum
    {
        ID_PREF_NOTEBOOK = 16037,
        ID_CHANNEL_PAGE = 16038,
        ID_OPTIONS_PAGE = 16039,
        ID_STIMULATOR_PAGE = 16040,
        ID_MACROS_PAGE = 16041,
        ID_EVENTS_PAGE = 16042,
        ID_VIEWS_PAGE = 16457
    };
    static constexpr int CHANNEL_PAGE_BIT = 0x01;
    static constexpr int STIMULATOR_PAGE_BIT = 0x04;
    static constexpr int OPTIONS_PAGE_BIT = 0x08;
    static constexpr int MACROS_PAGE_BIT = 0x10;
    static constexpr int EVENTS_PAGE_BIT = 0x20;
    static constexpr int CLEARED_PAGE_BIT = 0x40;
    static constexpr int VIEWS_PAGE_BIT = 0x80;

    CPrefDialog();
    CPrefDialog(wxWindow* parent, int page_mask, const CAcquisitionSettings& settings, wxWindowID id,
                const wxString& caption, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // The pages that work in the document's folders (the macro page's file buttons) are
    // given `document`; the others get it from ReadSettingsFromDocument.
    CPrefDialog(wxWindow* parent, CPlxDocument* document, int page_mask, const CAcquisitionSettings& settings,
                wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    CPrefDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~CPrefDialog() override;

    // The size is scaled by the program's display scaling before the window is made.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void ReadSettingsFromDocument(CPlxDocument* document);
    void SaveSettingsToDocument(CPlxDocument* document);
    void OnNotebookPageChanged(wxBookCtrlEvent& event);
    static bool ShowToolTips();

    int m_page_mask = 0;
    CDsplPrefPanel* m_options_page = nullptr;
    CChPrefPanel* m_channel_page = nullptr;
    CStimPrefPanel* m_stimulator_page = nullptr;
    CAcquisitionSettings m_acquisition_settings;
    CDisplaySettings m_display_settings;
    CViewEditPanel* m_views_page = nullptr;
    CMacroSetupDialog* m_macros_page = nullptr;
    CEventPref* m_events_page = nullptr;
    wxNotebook* m_notebook = nullptr;

private:
    void ClearPages();
    // Events run macros by position: a macro deleted on the macros page moves the events'
    // macro actions, on the events page's copy at once, or on the document's list after
    // OK when that page is not in the dialog.
    void OnMacroDeleted(int deleted);

    CPlxDocument* m_document = nullptr;
    std::vector<int> m_deleted_macros;

    wxDECLARE_DYNAMIC_CLASS(CPrefDialog);
    wxDECLARE_EVENT_TABLE();
};
