// The stimulus-response measurement: the stimuli, the responses and what is measured.
#pragma once

#include "CStimRespWorkingCopy.h"
#include "CZvoDialog.h"

#include <wx/string.h>

#include <map>

class wxChoice;
class wxComboBox;
class wxListBox;
class wxNotebook;
class wxSpinCtrlDouble;
class wxStaticText;
class wxTextCtrl;

// The caller fills it with SendDataToDialog and, after OK ("Calculate"), takes
// GetDataFromDialog. The dialog edits a working copy (CStimRespWorkingCopy): the fields of
// the current stimulus or response reach it only when stored ("Save", "Add", another line
// chosen); the marker values are taken on every stimulus store, on "Save Template" and by
// GetDataFromDialog. Templates (.zvosrt) hold one settings record. GUI thread only.
class CStimulusResponseDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CStimulusResponseDialog);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr int DIALOG_ID = 10000;
    enum
    {
        ID_NOTEBOOK = 10001,
        ID_STIM_LIST,
        ID_STIM_ADD,
        ID_STIM_REMOVE,
        ID_STIM_SAVE,
        ID_STIM_NAME,
        ID_STIM_MASK,
        ID_STIM_CHANNEL,
        ID_MARKER_CHANNEL,
        ID_MARKER_THRESHOLD_LABEL,
        ID_MARKER_THRESHOLD,
        ID_MAX_OFFSET,
        ID_RESP_LIST,
        ID_RESP_ADD,
        ID_RESP_REMOVE,
        ID_RESP_SAVE,
        ID_RESP_NAME,
        ID_RESP_CHANNEL,
        ID_RESP_MEASUREMENT,
        ID_RESP_THRESHOLD_LABEL,
        ID_RESP_THRESHOLD,
        ID_RESP_FROM,
        ID_RESP_TO,
        ID_LOAD_TEMPLATE,
        ID_SAVE_TEMPLATE,
    };

    CStimulusResponseDialog();
    CStimulusResponseDialog(wxWindow* parent, wxWindowID id = DIALOG_ID,
                            const wxString& caption = _("Stimulus Response Dialog"),
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 500),
                            long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = DIALOG_ID, const wxString& caption = _("Stimulus Response Dialog"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 500),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    // Copies of the titles (mapped channel index -> title) and the settings; refreshes
    // every control.
    void SendDataToDialog(const std::map<int, wxString>& titles, const CStimRespMeasurementSettings& settings);
    // The marker values from their controls, then the working copy.
    CStimRespMeasurementSettings GetDataFromDialog();

    // The template file's filter.
    static wxString TemplateWildcard();

protected:
    void CreateControls() override;

private:
    void Init();
    wxWindow* CreateStimulusPage(wxNotebook* book);
    wxWindow* CreateResponsePage(wxNotebook* book);

    void UpdateDialogwithData();
    void FillChannels();
    void LoadStimulus();
    void SaveStimulus();
    void AddNewStimulus();
    void LoadResponse();
    void SaveResponse();
    void AddNewResponse();
    void SaveOtherParameters();
    void RefillLists();
    // Shows the threshold for measurements 5 and 6 and the channel for all but 6.
    void ShowMeasurementFields(int measurement);

    void OnStimListboxSelected(wxCommandEvent& event);
    void OnAddStimButtonClick(wxCommandEvent& event);
    void OnStimDeleteButtonClick(wxCommandEvent& event);
    void OnSaveStimButtonClick(wxCommandEvent& event);
    void OnResponseListboxSelected(wxCommandEvent& event);
    void OnAddRespButtonClick(wxCommandEvent& event);
    void OnDeleteRespButtonClick(wxCommandEvent& event);
    void OnSaveRespButtonClick(wxCommandEvent& event);
    void OnLoadTemplateButtonClick(wxCommandEvent& event);
    void OnSaveTemplateButtonClick(wxCommandEvent& event);
    void OnRespParamChoiceSelected(wxCommandEvent& event);

    wxListBox* m_stim_list;
    wxTextCtrl* m_stim_name;
    wxTextCtrl* m_stim_mask;
    wxChoice* m_stim_channel;
    wxComboBox* m_marker_channel;
    wxStaticText* m_marker_threshold_label;
    wxSpinCtrlDouble* m_marker_threshold;
    wxSpinCtrlDouble* m_max_offset;
    wxListBox* m_resp_list;
    wxTextCtrl* m_resp_name;
    wxChoice* m_resp_channel;
    wxChoice* m_resp_measurement;
    wxStaticText* m_resp_threshold_label;
    wxSpinCtrlDouble* m_resp_threshold;
    wxSpinCtrlDouble* m_resp_from;
    wxSpinCtrlDouble* m_resp_to;

    std::map<int, wxString> m_titles;
    CStimRespWorkingCopy m_copy;
};
