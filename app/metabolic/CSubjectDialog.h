// The subject and metabolic set-up dialog of the mixing-chamber calculation.
#pragma once

#include "COfflineCalcData.h"
#include "CSubjectTimedData.h"
#include "CZvoDialog.h"
#include "DialogStyles.h"

#include <array>
#include <map>
#include <vector>

class CCompChannelSettings;
class CPlxDocument;
class CSheetGrid;
struct CSubjectFileLines;
class CZvoOnlineCalcData;
class wxChoice;
class wxListBox;
class wxNotebook;
class wxSpinCtrl;
class wxSpinCtrlDouble;
class wxStaticText;
class wxTextCtrl;

// The subject of the exercise test, the channel roles, the averaging and the inhaled
// gases, the outputs shown, the online graph, and with a real gas analyser its hardware
// calibration and pump speed. On OK it writes the online record it is handed, the
// metabolic analysis settings (type 4), the document's graph set-up and, after a subject
// file was loaded here, the document's list of the subject's earlier tests.
class CSubjectDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CSubjectDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_DIALOG = 10000,
        ID_NOTEBOOK = 10001,
        ID_NAME = 10003,
        ID_PROTOCOL = 10004,
        ID_AGE = 10005,
        ID_SEX = 10006,
        ID_HEIGHT_UNIT = 10007,
        ID_HEIGHT = 10008,
        ID_WEIGHT_UNIT = 10009,
        ID_WEIGHT = 10010,
        ID_MAX_HR = 10011,
        ID_SYSTOLIC = 10012,
        ID_DIASTOLIC = 10013,
        ID_CO2_CHANNEL = 10015,
        ID_O2_CHANNEL = 10016,
        ID_VOLUME_CHANNEL = 10017,
        ID_HR_CHANNEL = 10018,
        ID_ENERGY_CHANNEL = 10019,
        ID_RESP_CHANNEL = 10020,
        ID_AVERAGE = 10021,
        ID_O2_INHALED = 10022,
        ID_CO2_INHALED = 10023,
        ID_CALCULATIONS = 10024,
        ID_LOAD_SUBJECT = 10025,
        ID_HARDWARE_GAS_CAL = 10028,
        ID_PUMP_SPEED_BUTTON = 10029,
        ID_PUMP_SPEED = 10030,
        ID_CAL_O2 = 10031,
        ID_CAL_CO2 = 10032,
        ID_CONTROL_EQUIPMENT = 10033,
        ID_GRAPH_SIZE = 10037,
        ID_TEST_DURATION = 10039,
        ID_GRAPH_GRID = 10040,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;
    // The channel lists, in the order of their ids.
    enum Role
    {
        ROLE_CO2,
        ROLE_O2,
        ROLE_VOLUME,
        ROLE_HEART_RATE,
        ROLE_ENERGY,
        ROLE_RESP_RATE,
        NUM_ROLES
    };
    // The entry of "None" in the optional channel lists carries this.
    static constexpr int NO_CHANNEL = 1000;
    // The graph grid's rows stand for the outputs 4 to 18.
    static constexpr int FIRST_GRAPH_OUTPUT = 4;
    static constexpr int NUM_GRAPH_ROWS = 15;

    CSubjectDialog() { Init(); }
    CSubjectDialog(wxWindow* parent, wxWindowID id = ID_DIALOG,
                   const wxString& caption = _("Online Metabolic Setup Dialog"), const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(500, 300), long style = SYMBOL_STYLE);
    bool Create(wxWindow* parent, wxWindowID id = ID_DIALOG,
                const wxString& caption = _("Online Metabolic Setup Dialog"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(500, 300), long style = SYMBOL_STYLE);
    void Init();

    // Fills every page from the document's records for online calculation index.
    void SetupDialogParameters(CPlxDocument* doc, int index);
    // After OK: writes the record, the analysis settings, the graph set-up and (after a
    // load) the subject's tests; a computed channel's sources and extra values when given.
    void GetDataFromDialog(CZvoOnlineCalcData* record, CCompChannelSettings* channel);

    void OnLoadSubject(wxCommandEvent& event);
    void OnAmborHardwareGasCalButtonClick(wxCommandEvent& event);
    void OnAmborPumpSpeedButtonClick(wxCommandEvent& event);

    // The mapped channel of a role's list; -1 for "None" and for a list without a selection.
    int SelectedChannel(Role role) const;
    // Shows which of the CO2, O2 and volume lists hold no channel.
    void ShowMissingChannels();
    bool HasHardwarePage() const;

    wxNotebook* m_notebook = nullptr;
    wxTextCtrl* m_name_text = nullptr;
    wxTextCtrl* m_protocol_text = nullptr;
    wxSpinCtrl* m_age_spin = nullptr;
    wxChoice* m_sex_choice = nullptr;
    wxChoice* m_height_unit_choice = nullptr;
    wxSpinCtrl* m_height_spin = nullptr;
    wxChoice* m_weight_unit_choice = nullptr;
    wxSpinCtrl* m_weight_spin = nullptr;
    wxSpinCtrl* m_max_hr_spin = nullptr;
    wxSpinCtrl* m_systolic_spin = nullptr;
    wxSpinCtrl* m_diastolic_spin = nullptr;
    std::array<wxChoice*, NUM_ROLES> m_channel_choices{};
    // Names the CO2, O2 and volume lists left empty, since no channel is of their kind.
    wxStaticText* m_missing_text = nullptr;
    wxChoice* m_control_equipment_choice = nullptr;
    wxSpinCtrl* m_average_spin = nullptr;
    wxSpinCtrlDouble* m_o2_inhaled_spin = nullptr;
    wxSpinCtrlDouble* m_co2_inhaled_spin = nullptr;
    wxListBox* m_calculations_list = nullptr;
    wxSpinCtrl* m_graph_size_spin = nullptr;
    wxSpinCtrl* m_test_duration_spin = nullptr;
    CSheetGrid* m_graph_grid = nullptr;
    wxTextCtrl* m_cal_o2_text = nullptr;
    wxTextCtrl* m_cal_co2_text = nullptr;
    wxSpinCtrl* m_pump_speed_spin = nullptr;

    int m_index = 0;
    CPlxDocument* m_document = nullptr;
    COfflineCalcData m_table_settings;
    // The earlier tests of the subject files loaded here.
    std::vector<CSubjectTimedData> m_subject_tests;

protected:
    void CreateControls() override;

private:
    wxWindow* CreateSubjectPage();
    wxWindow* CreateSettingsPage();
    wxWindow* CreateGraphsPage();
    wxWindow* CreateHardwarePage();
    void LoadStoredSettings();
    void FillChannelLists(const std::map<int, wxString>& titles, const std::array<int, NUM_ROLES>& roles);
    void FillGraphGrid();
    void StoreGraphSetup();
    void StoreAnalysisSettings(CZvoOnlineCalcData& record);
    // Sets the subject fields that a subject file holds and adds its tests not yet listed.
    void ApplySubjectLines(const CSubjectFileLines& lines);

    // The mapped channel that each entry of a role's list carries.
    std::array<std::vector<int>, NUM_ROLES> m_channel_items;
    bool m_subject_loaded = false;
    // The stored weight in kilograms and how the weight field showed it: OK keeps the
    // stored value when neither the field nor its unit was changed.
    double m_stored_weight_kg = 0;
    int m_shown_weight = -1;
    int m_shown_weight_unit = -1;
};
