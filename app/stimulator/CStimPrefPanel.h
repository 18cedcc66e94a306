// The stimulator page of the preferences.
#pragma once

#include "CChannelUnitsSettings.h"
#include "CDacChannelSettings.h"
#include "CStimPageFields.h"
#include "CStimProtocolPreview.h"
#include "CZvoPanel.h"

#include <cstdint>
#include <map>
#include <vector>

class CAcquisitionSettings;
class CAxisPanel;
class CXYDataChart;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxFlexGridSizer;
class wxGrid;
class wxGridEvent;
class wxSpinCtrl;
class wxSpinCtrlDouble;
class wxSpinDoubleEvent;
class wxSpinEvent;
class wxStaticText;

// Per stimulator output the whole protocol: the protocol type, the time resolution, every
// timing, amplitude and count, the custom table, the three step sizes of the stimulator
// strip and whether the output starts with the recording. The page edits its own copy of
// the outputs; the preferences dialog hands them back to the acquisition settings only on
// OK. The forms show the rows of the chosen protocol with the output's ranges; the preview
// chart below them is drawn by the idle handler. GUI thread only.
class CStimPrefPanel : public CZvoPanel
{
public:
    enum
    {
        ID_OUTPUT = 16362,
        ID_IMPORT = 16363,
        ID_EXPORT = 16364,
        ID_TIME_RESOLUTION = 16365,
        ID_PROTOCOL = 16366,
        ID_BIPOLAR = 16367,
        ID_START_WITH_RECORDING = 16368,
        ID_TB_FREQUENCY = 16369,
        ID_TB_AMPLITUDE = 16370,
        ID_TB_TIME = 16371,
        ID_STATUS = 16372,
        ID_DELAY_LABEL = 16373,
        ID_DELAY = 16374,
        ID_DELAY_UNIT = 16375,
        ID_DELAY_AMPLITUDE_LABEL = 16376,
        ID_DELAY_AMPLITUDE = 16377,
        ID_DELAY_AMPLITUDE_UNIT = 16378,
        ID_AMPLITUDE_LABEL = 16379,
        ID_AMPLITUDE = 16380,
        ID_AMPLITUDE_UNIT = 16381,
        ID_STOP_AMPLITUDE_LABEL = 16382,
        ID_STOP_AMPLITUDE = 16383,
        ID_STOP_AMPLITUDE_UNIT = 16384,
        ID_RISE_TIME_LABEL = 16385,
        ID_RISE_TIME = 16386,
        ID_RISE_TIME_UNIT = 16387,
        ID_PULSES_LABEL = 16388,
        ID_PULSES = 16389,
        ID_PULSES_UNIT = 16390,
        ID_WIDTH_LABEL = 16391,
        ID_WIDTH = 16392,
        ID_WIDTH_UNIT = 16393,
        ID_OFF_TIME_UNIT = 16395,
        ID_OFF_MODE = 16396,
        ID_OFF_AMPLITUDE_LABEL = 16397,
        ID_OFF_AMPLITUDE = 16398,
        ID_OFF_AMPLITUDE_UNIT = 16399,
        ID_OFF_TIME = 16400,
        ID_TRAINS_LABEL = 16401,
        ID_TRAINS = 16402,
        ID_TRAINS_UNIT = 16403,
        ID_INTERTRAIN_LABEL = 16404,
        ID_INTERTRAIN = 16405,
        ID_INTERTRAIN_UNIT = 16406,
        ID_HOLDING_LABEL = 16407,
        ID_HOLDING = 16408,
        ID_HOLDING_UNIT = 16409,
        ID_CHANNEL_LABEL = 16410,
        ID_CHANNEL_UNIT = 16411,
        ID_CHANNEL = 16412,
        ID_PREVIEW = 16413,
        ID_CUSTOM_TABLE = 16414,
        ID_PREVIEW_CHART = 16415,
        ID_DELTA1_LABEL = 16425,
        ID_DELTA1 = 16426,
        ID_DELTA1_UNIT = 16427,
        ID_DELTA2_LABEL = 16428,
        ID_DELTA2 = 16429,
        ID_DELTA2_UNIT = 16430,
        ID_S2_LABEL = 16431,
        ID_S3_LABEL = 16432,
        ID_S2 = 16433,
        ID_S3 = 16434,
        ID_S2_UNIT = 16435,
        ID_S3_UNIT = 16436,
        ID_PREVIEW_AXIS = 13436,
        ID_TABLE_COPY = 13089,
        ID_TABLE_PASTE = 13094,
    };

    CStimPrefPanel();
    CStimPrefPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~CStimPrefPanel() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // ---- With the preferences dialog (CStimPrefPanel.cpp).
    // The start mask, the channel titles and copies of the outputs and their units records.
    void SetAcquisitionSettings(CAcquisitionSettings* settings);
    // On OK: the controls into the current output, the outputs and the start mask into
    // `settings`.
    void GetAcquisitionSettings(CAcquisitionSettings* settings);
    // The page became visible: the preview chart is shown.
    void ActivateGraph();

    // ---- Loading and storing (CStimPrefPanel.cpp). Every one always answers true.
    bool SetDacSettings(std::vector<CDacChannelSettings> outputs, std::vector<CChannelUnitsSettings> units);
    void LoadFromAcqSettings();
    void LoadDacSettingstoDialog();
    void UpdateAcquisitionSettings();
    void StimulatorNumberChanged();
    void StimProtocolChanged();
    void UpdateGraph();

    // ---- The protocol forms (CStimPrefPanelForms.cpp).
    void HideAll();
    void StimOff();
    void CustomMode();
    void PulseMode();
    void TrainMode();
    void ConstantMode();
    void StepMode();
    void RampMode();
    void TriangleMode();
    void CustomVoltOnlyMode();
    void HVC_TrainMode();
    void CustomVoltTimeMode();
    void S1S2Mode();
    void BufferADCMode();
    void SineWaveMode();
    void SquareWaveMode();
    void BurstPacingMode();
    void AudioMode();

    const std::vector<CDacChannelSettings>& GetOutputs() const { return m_outputs; }
    int GetCurrentIndex() const { return m_current_index; }
    bool IsRedrawPending() const { return m_redraw; }

private:
    friend class CStimPrefPanelTestPeer;

    // One parameter row of the grid: label, value field, unit text or choice.
    struct Row
    {
        wxStaticText* label = nullptr;
        wxWindow* field = nullptr;
        wxWindow* unit = nullptr;
    };

    void Init();
    void CreateControls() override;
    void CreateHeader(wxSizer* column);
    void CreateParameterRows(wxFlexGridSizer* grid);
    void CreatePreview(wxSizer* page);

    // ---- Form helpers (CStimPrefPanelForms.cpp).
    static void ShowRow(const Row& row, bool show = true);
    void ShowAllRows();
    void HideRows(std::initializer_list<const Row*> rows);
    void SetUnit(const Row& row, const wxString& text);
    // The row's label and unit text set; ShowLabelledRow shows the row as well.
    void LabelRow(const Row& row, const wxString& label, const wxString& unit);
    void ShowLabelledRow(const Row& row, const wxString& label, const wxString& unit);
    // The delay amplitude row where the output offers it.
    void ShowDelayAmplitude();
    // That, and the off amplitude row and the bipolar box, each where the output offers it.
    void ShowOfferedPulseRows();
    void AmplitudeUnits(const wxString& text);
    // The time-resolution choice's index into the current record (forms that choose it).
    void ResolutionFirst();
    double Scale() const;
    double Step() const;
    static void ApplyRange(wxSpinCtrlDouble* field, const CStimPageFields::Range& range);
    void DelayRule();
    void WidthRule(double longest);
    void FrequencyRule(double longest);
    void OffTimeRule(double shortest, double longest);
    void InterTrainRule();
    void DeltaRule(wxSpinCtrlDouble* field, double longest);
    void PulseLikeRules(double longest, double shortest_off);
    void FrequencyOnly();
    void SetUpCustomTable(int rows);
    // Custom_Voltage: each row's time, read-only, and the stored voltages.
    void FillVoltageTable();
    void ListAnalogChannels();

    // ---- Loading and storing helpers (CStimPrefPanel.cpp).
    void ListProtocols();
    void ListResolutions();
    int ChoiceData(const wxChoice* choice) const;
    static void SelectByData(wxChoice* choice, int value);
    void ShowValues();
    void FillCustomTable();
    void ReadCustomTable();
    void CommitTableEdit();
    bool HasCurrent() const { return m_current != nullptr; }

    // ---- Handlers (CStimPrefPanel.cpp, CStimPrefPanelFiles.cpp).
    void OnStimChanged(wxCommandEvent& event);
    void OnStimProtocolChanged(wxCommandEvent& event);
    void OnTimeResChanged(wxCommandEvent& event);
    void OnFreqTimeoffModeChanged(wxCommandEvent& event);
    void OnStimOntimeUnitChanged(wxCommandEvent& event);
    void OnStimOfftimeUnitChanged(wxCommandEvent& event);
    void OnStimIntertrainDurationChanged(wxCommandEvent& event);
    void OnUpdateGraph(wxCommandEvent& event);
    void OnStimprefImportButtonClick(wxCommandEvent& event);
    void OnStimprefSaveButtonClick(wxCommandEvent& event);
    void OnTableRightClickMenu(wxGridEvent& event);
    void OnTableCopy(wxCommandEvent& event);
    void OnTablePaste(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);
    // ---- The preview (CStimPrefPanel.cpp).
    // The points, or a cleared chart, and the axis and status line of one redraw.
    void ShowPreview(const CStimProtocolPreview::Result& preview);
    void RewriteCustomCells();
    // The points joined by one line of the thinnest pen.
    static constexpr int PREVIEW_LINE_STYLE = 2;

    // The custom table's cells as text, and back.
    std::vector<std::vector<wxString>> SelectedCells() const;
    void PasteCells(const std::vector<std::vector<wxString>>& cells);

    wxChoice* m_output_choice;
    wxButton* m_import;
    wxButton* m_export;
    wxChoice* m_protocol_choice;
    wxCheckBox* m_bipolar;
    wxCheckBox* m_start_with_recording;
    wxChoice* m_resolution_choice;
    wxStaticText* m_tb_amplitude_label;
    wxSpinCtrlDouble* m_tb_frequency;
    wxSpinCtrlDouble* m_tb_amplitude;
    wxSpinCtrlDouble* m_tb_time;
    wxButton* m_preview_button;
    wxFlexGridSizer* m_grid;
    Row m_delay_row, m_delay_amplitude_row, m_amplitude_row, m_stop_amplitude_row, m_rise_time_row, m_pulses_row,
        m_width_row, m_off_row, m_off_amplitude_row, m_trains_row, m_intertrain_row, m_delta1_row, m_s2_row,
        m_delta2_row, m_s3_row, m_holding_row, m_channel_row;
    wxSpinCtrlDouble* m_delay;
    wxSpinCtrlDouble* m_delay_amplitude;
    wxSpinCtrlDouble* m_amplitude;
    wxSpinCtrlDouble* m_stop_amplitude;
    wxSpinCtrlDouble* m_rise_time;
    wxSpinCtrl* m_pulses;
    wxSpinCtrlDouble* m_width;
    wxChoice* m_width_unit;
    wxChoice* m_off_mode;
    wxSpinCtrlDouble* m_off_time;
    wxChoice* m_off_time_unit;
    wxSpinCtrlDouble* m_off_amplitude;
    wxSpinCtrl* m_trains;
    wxSpinCtrlDouble* m_intertrain;
    wxChoice* m_intertrain_unit;
    wxSpinCtrlDouble* m_delta1;
    wxSpinCtrl* m_s2;
    wxSpinCtrlDouble* m_delta2;
    wxSpinCtrl* m_s3;
    wxSpinCtrlDouble* m_holding;
    wxChoice* m_channel;
    wxGrid* m_custom_table;
    wxStaticText* m_status;
    CAxisPanel* m_preview_axis;
    CXYDataChart* m_preview_chart;

    std::vector<CDacChannelSettings> m_outputs;
    int m_current_index = 0;
    CDacChannelSettings* m_current = nullptr;
    unsigned m_capabilities = 0;
    std::map<int, wxString> m_ch_titles;
    uint64_t m_start_mask = 0;
    bool m_redraw = false;
    // The chart draws these points; they live as long as the page.
    std::vector<wxPoint2DDouble> m_preview_points;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CStimPrefPanel);
    wxDECLARE_EVENT_TABLE();
};
