// The stimulator strip at the top of the main recording window.
#pragma once

#include "CChannelUnitsSettings.h"
#include "CDacChannelSettings.h"
#include "CZvoPanel.h"

#include <wx/string.h>

#include <vector>

class CDecimalSpinCtrl;
class mmMultiButton;
class wxComboBox;
class wxSpinCtrl;
class wxStaticText;
struct CStimFieldSetting;
struct CStimTimeBounds;

// One row of controls: the apply button (16590) with its drop-down menu, the output selector
// (16572), the protocol selector (16573) and the few fields of the chosen protocol. It holds
// its own copy of the document's stimulator output records: edits go into the copy only when
// a command collects the fields (UpdateDACSettings), and the main recording window hands the
// copy to the document. The button's click and the menu's entries travel on to that window,
// which carries them out. Created hidden by the window; empty until its first
// SetDacSettings. GUI thread only.
class CStimToolBarPanel : public CZvoPanel
{
public:
    enum
    {
        ID_APPLY_BUTTON = 16590,
        ID_OUTPUT_SELECTOR = 16572,
        ID_PROTOCOL_SELECTOR = 16573,
        ID_AMPLITUDE_LABEL = 16574,
        ID_AMPLITUDE = 16575,
        ID_AMPLITUDE2_LABEL = 16576,
        ID_AMPLITUDE2 = 16577,
        ID_RISE_TIME_LABEL = 16385,
        ID_RISE_TIME = 16386,
        ID_COUNT_LABEL = 16578,
        ID_COUNT = 16579,
        ID_WIDTH_LABEL = 16580,
        ID_WIDTH = 16581,
        ID_OFF_TIME_LABEL = 16582,
        ID_OFF_TIME = 16583,
        ID_REPEAT_LABEL = 16584,
        ID_REPEAT = 16585,
        ID_INTERVAL_LABEL = 16586,
        ID_INTERVAL = 16587,
        ID_S2_TIME_LABEL = 16597,
        ID_S2_TIME = 16599,
        ID_S2_COUNT_LABEL = 16601,
        ID_S2_COUNT = 16604,
        ID_S3_TIME_LABEL = 16598,
        ID_S3_TIME = 16600,
        ID_S3_COUNT_LABEL = 16602,
        ID_S3_COUNT = 16603,
        ID_HOLDING_LABEL = 16588,
        ID_HOLDING = 16589,
        // The apply menu's entries, carried out by the main recording window.
        ID_STOP = 16591,
        ID_APPLY_ALL = 16592,
        ID_STOP_ALL = 16593,
        ID_APPLY_NOW = 16594,
        ID_APPLY_ALL_NOW = 16595,
        ID_EDIT = 16596,
    };

    // One entry of the apply menu.
    struct MenuEntry
    {
        int id;
        wxString text;
    };

    CStimToolBarPanel();
    CStimToolBarPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~CStimToolBarPanel() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // ---- Filling, loading, collecting (CStimToolBarPanel.cpp).
    // Takes copies of the outputs and of their channel-units records and lists the outputs
    // whose protocol is not "Off", each named by its channel label ("Stim <n>" without one).
    // False when no output is on (one entry for output 0 is listed then) or there is none.
    bool SetDacSettings(std::vector<CDacChannelSettings> outputs, std::vector<CChannelUnitsSettings> units);
    // The output chosen in the selector becomes the current one: its offered protocols are
    // listed and its fields laid out and filled. False when that output is not in the copy.
    bool LoadFromAcqSettings();
    // Lays the fields out for the protocol chosen in the protocol selector; the form may
    // write the protocol type into `record` and check it.
    void StimProtocolChanged(CDacChannelSettings* record);
    // The record's values into the fields. `full` also sets the ranges and increments and
    // fills hidden fields; otherwise only the shown fields change.
    void UpdateDialogValues(const CDacChannelSettings* record, bool full);
    // The fields into the current output's record of the copy; returns the whole copy.
    std::vector<CDacChannelSettings>& UpdateDACSettings();
    // A macro or an output sequence changed the outputs: the copy is replaced; the fields are
    // refreshed when the current output keeps its protocol type, else its form is rebuilt.
    void StimChangedBySeq(std::vector<CDacChannelSettings> outputs);
    // The entry of the selected output, or empty without a valid selection.
    wxString GetStimulatorName() const;
    // "Fire" while a recording or preview runs, "Apply" otherwise.
    void ChangeRecordingMode(bool recording);

    // The output index of the selector's chosen entry; -1 without one.
    int GetSelectedOutput() const;
    // Chooses the output's entry as the user would and loads it; false when it is not listed.
    bool SelectOutput(int output);
    // The output the fields show and the commands address; -1 before any output is loaded.
    int GetCurrentOutput() const { return m_current_output; }
    const std::vector<CDacChannelSettings>& GetOutputs() const { return m_outputs; }

    // The apply menu for `records` outputs when the current output has the capability bits
    // `capabilities`: "Stop", with more than one record "Apply All" and "Stop All", with
    // bit 3 "Apply Now" (and "Apply All Now" with more than one record), then "Edit...".
    static std::vector<MenuEntry> ApplyMenuEntries(size_t records, unsigned capabilities);

    // ---- The protocol forms (CStimToolBarPanelForms.cpp). Each shows the fields of its
    // protocol and, given a record, sets their ranges and unit-dependent values.
    void HideAll();
    void PulseMode(CDacChannelSettings* record);
    void TrainMode(CDacChannelSettings* record);
    void HVC_TrainMode(CDacChannelSettings* record);
    void ConstantMode(CDacChannelSettings* record);
    void StepMode(CDacChannelSettings* record);
    void RampMode(CDacChannelSettings* record);
    void TriangleMode(CDacChannelSettings* record);
    void CustomVoltTimeMode(CDacChannelSettings* record);
    void S1S2Mode(CDacChannelSettings* record);
    void SineWaveMode(CDacChannelSettings* record);
    void SquareWaveMode(CDacChannelSettings* record);
    void BurstPacingMode(CDacChannelSettings* record);
    void CustomMode(CDacChannelSettings* record);
    void StimOff(CDacChannelSettings* record);
    void BufferADCMode();

    // The row keeps the width its shown controls need even when the host window is
    // narrower: the controls past the window's edge are cut off rather than squeezed below
    // the size the toolkit can draw them at.
    bool Layout() override;

private:
    friend class CStimToolBarPanelTestPeer;

    void Init();
    void CreateControls() override;
    // The record of the current output in the copy; null when the output is not in it.
    CDacChannelSettings* CurrentRecord();
    // The type of the protocol selector's chosen entry, or of its first; -1 for an empty list.
    int ShownProtocol() const;
    void SelectProtocol(int protocol);
    void ListProtocols(const CDacChannelSettings& record);
    static wxString OutputName(size_t output, const std::vector<CChannelUnitsSettings>& units);
    // After an outside change of the same protocol type: the time fields that are shown take
    // the record's values, as the plain fields do.
    void RefreshShownTimes(const CDacChannelSettings& record);
    void Relayout();

    // ---- Form helpers (CStimToolBarPanelForms.cpp).
    static void ShowPair(wxWindow* label, wxWindow* field);
    static void SetHelp(wxWindow* control, const wxString& text);
    static void ShowAndHelp(wxWindow* label, wxWindow* field, const wxString& text);
    // The same, the label then reading `caption`.
    static void ShowAndHelp(wxWindow* label, wxWindow* field, const wxString& text, const wxString& caption);
    // The amplitude, count, width and off-time pairs of the pulse forms, every other field
    // hidden.
    void ShowPulseFields();
    static void Apply(CDecimalSpinCtrl* field, const CStimFieldSetting& setting);
    void WidthBlock(const CDacChannelSettings& record, const CStimTimeBounds& bounds, float longest);
    void OffTimeBlock(const CDacChannelSettings& record, const CStimTimeBounds& bounds, float longest);
    // The interval label names the unit: `in_seconds` or `in_ms`.
    void IntervalBlock(const CDacChannelSettings& record, const CStimTimeBounds& bounds, const wxString& in_seconds,
                       const wxString& in_ms);
    void WaveForm(CDacChannelSettings& record, int protocol, double periods);

    // ---- Handlers of the static event table.
    void OnStimulatorChanged(wxCommandEvent& event);
    void OnProtocolChanged(wxCommandEvent& event);
    void OnApplyButtonClick(wxCommandEvent& event);
    void OnStimApplyMenu(wxCommandEvent& event);

    mmMultiButton* m_apply_button;
    wxComboBox* m_output_selector;
    wxComboBox* m_protocol_selector;
    wxStaticText* m_amplitude_label;
    CDecimalSpinCtrl* m_amplitude;
    wxStaticText* m_amplitude2_label;
    CDecimalSpinCtrl* m_amplitude2;
    wxStaticText* m_rise_time_label;
    CDecimalSpinCtrl* m_rise_time;
    wxStaticText* m_count_label;
    wxSpinCtrl* m_count;
    wxStaticText* m_width_label;
    CDecimalSpinCtrl* m_width;
    wxStaticText* m_off_time_label;
    CDecimalSpinCtrl* m_off_time;
    wxStaticText* m_repeat_label;
    wxSpinCtrl* m_repeat;
    wxStaticText* m_interval_label;
    CDecimalSpinCtrl* m_interval;
    wxStaticText* m_s2_time_label;
    CDecimalSpinCtrl* m_s2_time;
    wxStaticText* m_s2_count_label;
    wxSpinCtrl* m_s2_count;
    wxStaticText* m_s3_time_label;
    CDecimalSpinCtrl* m_s3_time;
    wxStaticText* m_s3_count_label;
    wxSpinCtrl* m_s3_count;
    wxStaticText* m_holding_label;
    CDecimalSpinCtrl* m_holding;

    int m_current_output = 0;
    std::vector<CDacChannelSettings> m_outputs;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CStimToolBarPanel);
    wxDECLARE_EVENT_TABLE();
};
