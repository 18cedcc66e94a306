// The defaults of a new file: scalars, the online-calculation records, the output-state
// catalogue, the analysis records, the built-in montages and exercise protocols.
#include "CDataModule.h"

#include "CGazePointData.h"

#include <wx/intl.h>

namespace {

// Outputs of each online calculation, in calculation order: the pressure-volume loop,
// the eight blood-pressure bars, breath-by-breath and mixing-chamber metabolic, and the
// vital-signs bar.
const int ONLINE_OUTPUTS[CDataModule::NUM_ONLINE_CALCULATIONS] = {20, 17, 17, 17, 17, 17, 17, 17, 17, 13, 19, 10};

// The output's number, 0 to 31, serves directly as the kind of its states in the catalogue.
const int NUM_STIMULATOR_OUTPUTS = 32;

// Numbered from 1 in the catalogue, because number 0 means all outputs at once.
const int NUM_DIGITAL_OUTPUTS = 32;
const int NUM_MESSAGES = 32;
const int NUM_MARKS = 32;
const int NUM_APPLICATIONS = 16;
const int NUM_WAITS = 4;
// Timeouts share a kind with the event waits, so they are numbered from 100 to stay apart from the
// waits at 0 to 3.
const int FIRST_TIMEOUT = 100;
const int32_t MARK_STATE_VALUE = -1;

// The protocol values a stimulator-output state steps up (even number) or down (odd
// number): numbers 2 to 9 and 12 to 27 in pairs; 10 and 11 have no state.
struct StimulatorStep
{
    // The number of the increasing state; the decreasing one takes the next number, so entries
    // must be at least two apart.
    int number;
    // Kept untranslated: wxTRANSLATE just marks the text for the catalogue, and the lookup happens
    // when the states are built.
    const char* parameter;
};

const StimulatorStep STIMULATOR_STEPS[] = {
    {2, wxTRANSLATE("Pulse Amplitude")},      {4, wxTRANSLATE("Start Amplitude")},
    {6, wxTRANSLATE("Stop Amplitude")},       {8, wxTRANSLATE("Holding Potential")},
    {12, wxTRANSLATE("Num Steps")},           {14, wxTRANSLATE("Num Pulses")},
    {16, wxTRANSLATE("Step Width")},          {18, wxTRANSLATE("Pulse Width")},
    {20, wxTRANSLATE("Frequency")},           {22, wxTRANSLATE("Inter Step Duration")},
    {24, wxTRANSLATE("InterTrain Duration")}, {26, wxTRANSLATE("Num Trains")},
};

// The position in this table is the state's number, so entries can be added at the end but not
// reordered without changing what a number means.
const char* const SEQUENCE_CONTROLS[] = {wxTRANSLATE("Stop Recording"), wxTRANSLATE("Update"),
                                         wxTRANSLATE("Resume Sequence")};

// Numbered by position as well, from 0 for black to 7 for white.
const char* const COLOURS[] = {wxTRANSLATE("Black"), wxTRANSLATE("Blue"),   wxTRANSLATE("Cyan"),
                               wxTRANSLATE("Green"), wxTRANSLATE("Yellow"), wxTRANSLATE("Light Grey"),
                               wxTRANSLATE("Red"),   wxTRANSLATE("White")};

// Media states: random pictures of one type, wildcard media files and paired file
// extensions. The names are not translated.
struct MediaState
{
    int number;
    const wxChar* name;
};

const MediaState RANDOM_MEDIA[] = {
    {999, wxT("Random jpg")}, {998, wxT("Random png")},  {997, wxT("Random gif")},
    {996, wxT("Random bmp")}, {995, wxT("Random tiff")},
};
// Wildcards take 990 to 994 and paired extensions 984 to 988, which keeps both clear of the random
// types at 995 to 999. NUM_WILDCARD_MEDIA sets the length of both ranges; raising it past 5 would
// run the wildcards into the random types.
const int FIRST_WILDCARD_MEDIA = 990;
const int FIRST_PAIRED_EXTENSION = 984;
const int NUM_WILDCARD_MEDIA = 5;

// The built-in incremental work protocols, after the four fixed ones.
struct WattProtocol
{
    MET_PROTOCOL_EQUIPMENT equipment;
    int start;
    int increment;
    // Fractions are allowed: 0.25 is a stage of 15 s and 0.15 one of 9 s.
    float stage_minutes;
    int rest_seconds;
    int stages;
    int warmup_work;
    float warmup_minutes;
};

// The rows are filled by position, so they must follow the field order of WattProtocol. Their
// order here is also their order in the protocol list: the first row lands at index 4, behind the
// four fixed protocols.
const WattProtocol WATT_PROTOCOLS[] = {
    {MET_ERGOMETER, 50, 50, 3, 60, 5, -1, -1}, {MET_ERGOMETER, 25, 25, 3, 60, 5, -1, -1},
    {MET_ERGOMETER, 50, 50, 2, 30, 5, -1, -1}, {MET_ERGOMETER, 25, 25, 2, 30, 5, -1, -1},
    {MET_BIKE, 25, 25, 1, 0, 20, -1, -1},      {MET_BIKE, 100, 20, 3, 0, 17, 80, 2},
    {MET_BIKE, 110, 20, 4, 0, 20, 100, 2},     {MET_BIKE, 120, 20, 3, 0, 20, 100, 2},
    {MET_BIKE, 125, 25, 3, 0, 20, 100, 2},     {MET_BIKE, 150, 25, 3, 0, 20, 130, 2},
    {MET_BIKE, 100, 5, 0.25f, 0, 60, 80, 2},   {MET_BIKE, 140, 5, 0.25f, 0, 60, 100, 2},
    {MET_BIKE, 150, 5, 0.25f, 0, 60, 130, 2},  {MET_BIKE, 120, 5, 0.15f, 0, 80, 100, 2},
    {MET_BIKE, 150, 5, 0.15f, 0, 80, 130, 2},
};

// One state whose text is its name.
void AddState(std::map<int, COutputState>& states, int kind, int number, const wxString& name,
              int32_t mark = COutputState::NO_MARK)
{
    const COutputState state(kind, number, name, name, mark);
    // Assigning by key means that a later state with the same key replaces the earlier one without
    // notice, so numbers within a kind must be unique.
    states[state.GetKey()] = state;
}

wxString Numbered(const char* word, int n)
{
    return wxString::Format(wxT("%s %d"), wxGetTranslation(word), n);
}

} // namespace

// Puts the document back to a new file's state. The records and lists are rebuilt first and the
// device's settings are taken last, since the rebuild that follows them links to what was set up
// before.
void CDataModule::Reset()
{
    // A new document starts from the default viewing settings of eye-tracker records, which
    // every block made from the template shares.
    m_online_block_template.m_gaze_data.ShareUserSettings(m_eye_tracking_settings);
    // The sharing comes first, so the reset acts on the settings that the blocks will share rather
    // than on a private set.
    m_online_block_template.m_gaze_data.ResetUserSettings();
    m_eye_tracker_enabled = false;
    m_cursor_time_function = 0;
    m_last_find_cursor1 = -1.0;
    m_last_find_cursor2 = -1.0;
    m_loaded_cursor1 = -1;
    m_loaded_cursor2 = -1;
    m_display_time_list.clear();
    m_mark_container.clear();
    m_macros.clear();

    ResetOnlineCalculations();

    m_online_buffer_length = ONLINE_BUFFER_LENGTH;
    m_display_paused = false;
    // Clock offsets of the blocks are measured from this moment until another start time replaces
    // it.
    m_file_start_time = wxDateTime::Now();
    m_time_mode = 0;
    m_display_start_time = 0.0;
    m_last_display_time = 10.0;
    m_run_state = 0;
    m_record_request = 0;
    m_record = 0;
    m_display_points = 1000.0;
    m_total_recorded_time = 0.0;
    m_max_block_speed = 0;
    m_max_block_time = 0;
    m_dac_start_flag = false;
    m_dac_start_mask = 0;
    m_dac_stop_mask = 0;
    m_current_max_speed = 200.0f;

    m_setting_info.Reset();
    m_find_calculation.Reset();
    m_sweeps_left = 0;
    m_status.Reset();

    // The video records live in the blocks.
    m_block_list.clear();
    m_video_capture_data.clear();
    m_frame_capacity = FRAME_CAPACITY;
    ResetOutputStates();

    m_output_sequences.clear();
    m_sweep_groups.clear();
    m_changed_flags = 0;
    m_mark_time_vector.clear();
    m_preset_marks.Clear();
    m_block_names.Clear();
    m_xy_values.Clear();
    m_online_xy_values.Clear();
    m_fft_values.Clear();
    m_awin_functions.clear();
    m_xy_functions.clear();
    m_fft_functions.clear();
    m_online_xy_functions.clear();
    m_audit_filename.clear();

    ResetOfflineCalculations();
    ResetMontages();
    ResetMetabolicProtocols();
    m_events.clear();
    // Selects the first of the montages just rebuilt; an index kept from the old list could point
    // past its end.
    m_current_montage = 0;

    // Must stay after the calls above: when the device's settings are read successfully, this
    // rebuilds the display channels and relinks the online calculations and the montages.
    TakeDeviceAcquisitionSettings();
}

// The settings are cleared before Reset, which attaches the online calculation list to them and
// fills them from the device. The other way round, the values just taken from the device would be
// wiped.
void CDataModule::SetDefaultSettings()
{
    m_acquisition_settings.Reset();
    Reset();
}

// Resets the records and lists them again in calculation order. A record's index is its type
// number minus one, and the data string methods find their record by that rule.
void CDataModule::ResetOnlineCalculations()
{
    m_online_calc_list.clear();
    for (int k = 0; k < NUM_ONLINE_CALCULATIONS; ++k) {
        m_online_calcs[k].Reset();
        m_online_calcs[k].PresetData(ONLINE_OUTPUTS[k]);
        // The list holds addresses of members of this module, so it owns nothing and the records
        // must stay in place.
        m_online_calc_list.push_back(&m_online_calcs[k]);
    }
    // The settings get a pointer to the module's list, not a copy, so later changes to the list
    // show through them.
    m_acquisition_settings.m_online_calc_list = &m_online_calc_list;
}

// Builds the catalogue of output states anew. The names are translated at this point, so they keep
// the language in force at the time of the call.
void CDataModule::ResetOutputStates()
{
    std::map<int, COutputState>& states = m_output_states;
    states.clear();
    const wxString on = wxGetTranslation(wxT("On"));
    const wxString off = wxGetTranslation(wxT("Off"));
    AddState(states, COutputState::KIND_DIGITAL_ON, 0, wxString::Format(wxGetTranslation(wxT("All %s")), on));
    AddState(states, COutputState::KIND_DIGITAL_OFF, 0, wxString::Format(wxGetTranslation(wxT("All %s")), off));
    for (int n = 1; n <= NUM_DIGITAL_OUTPUTS; ++n) {
        // State number 1 is named D0 and number 32 is D31; the shift by one leaves number 0 for
        // the "All" states above.
        AddState(states, COutputState::KIND_DIGITAL_ON, n, wxString::Format(wxT("D%d %s"), n - 1, on));
        AddState(states, COutputState::KIND_DIGITAL_OFF, n, wxString::Format(wxT("D%d %s"), n - 1, off));
    }
    for (int n = 0; n < static_cast<int>(WXSIZEOF(SEQUENCE_CONTROLS)); ++n)
        AddState(states, COutputState::KIND_SEQUENCE_CONTROL, n, wxGetTranslation(SEQUENCE_CONTROLS[n]));

    const wxString increase = wxGetTranslation(wxT("Inc. "));
    const wxString decrease = wxGetTranslation(wxT("Dec. "));
    for (int output = 0; output < NUM_STIMULATOR_OUTPUTS; ++output) {
        AddState(states, output, 0, wxGetTranslation(wxT("Fire")));
        AddState(states, output, 1, wxGetTranslation(wxT("Stop")));
        // Twelve parameters, up and down, join Fire and Stop, which makes 26 states for an output.
        for (const StimulatorStep& step : STIMULATOR_STEPS) {
            const wxString parameter = wxGetTranslation(step.parameter);
            // "Inc. " ends in a blank and the pattern adds one, so two blanks separate them.
            AddState(states, output, step.number, wxString::Format(wxT("%s %s"), increase, parameter));
            // For the frequency, for instance, number 20 steps up and 21 steps down.
            AddState(states, output, step.number + 1, wxString::Format(wxT("%s %s"), decrease, parameter));
        }
    }

    // The number counts from 0 and the name from 1, so number 0 is "Message 1".
    for (int n = 0; n < NUM_MESSAGES; ++n)
        AddState(states, COutputState::KIND_MESSAGE, n, Numbered("Message", n + 1));
    for (const MediaState& media : RANDOM_MEDIA)
        AddState(states, COutputState::KIND_MEDIA, media.number, media.name);
    for (int k = 0; k < NUM_WILDCARD_MEDIA; ++k) {
        AddState(states, COutputState::KIND_MEDIA, FIRST_WILDCARD_MEDIA + k,
                 wxString::Format(wxT("Wildcard media%d"), k + 1));
        AddState(states, COutputState::KIND_MEDIA, FIRST_PAIRED_EXTENSION + k,
                 wxString::Format(wxT("Paired File Extension.%d"), k + 1));
    }
    for (int n = 0; n < static_cast<int>(WXSIZEOF(COLOURS)); ++n)
        AddState(states, COutputState::KIND_COLOUR, n, wxGetTranslation(COLOURS[n]));
    const wxString application = wxGetTranslation(wxT("Application"));
    for (int n = 0; n < NUM_APPLICATIONS; ++n) {
        // Built without AddState because the name and the text differ: "Application 1" is shown,
        // while the text is "Application1.exe".
        const COutputState state(COutputState::KIND_APPLICATION, n, wxString::Format(wxT("%s %d"), application, n + 1),
                                 wxString::Format(wxT("%s%d.exe"), application, n + 1));
        states[state.GetKey()] = state;
    }
    for (int n = 0; n < NUM_WAITS; ++n) {
        AddState(states, COutputState::KIND_WAIT, n, Numbered("Wait for Event", n + 1));
        // "Timeout(s) 1" gets number 100, next to "Wait for Event 1" at number 0.
        AddState(states, COutputState::KIND_WAIT, FIRST_TIMEOUT + n, Numbered("Timeout(s)", n + 1));
    }
    AddState(states, COutputState::KIND_EYE_TRACKER, 0, wxGetTranslation(wxT("Enable Gazepoint Messages")));
    for (int n = 0; n < NUM_MARKS; ++n)
        AddState(states, COutputState::KIND_MARK, n, Numbered("Mark", n + 1), MARK_STATE_VALUE);
}

void CDataModule::ResetOfflineCalculations()
{
    for (int type = 0; type < NUM_OFFLINE_ANALYSES; ++type) {
        m_offline_calcs[type].Reset();
        // Set after Reset so that it cannot be overwritten; the slot's index and its analysis type
        // must stay equal.
        m_offline_calcs[type].m_analysis_type = type;
    }
}

void CDataModule::ResetMontages()
{
    using Builder = void (CMontageData::*)();
    // The order fixes each built-in montage's index in the list, so an index held elsewhere
    // changes meaning if entries are moved.
    static const Builder BUILDERS[] = {
        &CMontageData::CreateMontage_LB_18_1,    &CMontageData::CreateMontage_LB_18_2,
        &CMontageData::CreateMontage_LB_18_3,    &CMontageData::CreateMontage_LB_16_1,
        &CMontageData::CreateMontage_LB_16_2,    &CMontageData::CreateMontage_LB_16_3,
        &CMontageData::CreateMontage_TB_18_1,    &CMontageData::CreateMontage_TB_18_2,
        &CMontageData::CreateMontage_TB_16_1,    &CMontageData::CreateMontage_TB_16_2,
        &CMontageData::CreateMontage_TB_16_3,    &CMontageData::CreateMontage_R_18_1,
        &CMontageData::CreateMontage_R_18_2,     &CMontageData::CreateMontage_R_18_3,
        &CMontageData::CreateMontage_R_16_1,     &CMontageData::CreateMontage_R_16_2,
        &CMontageData::CreateMontage_R_16_3,     &CMontageData::CreateMontage_R_18_1_Ref,
        &CMontageData::CreateMontage_R_18_2_Ref, &CMontageData::CreateMontage_R_18_3_Ref,
        &CMontageData::CreateMontage_R_16_1_Ref, &CMontageData::CreateMontage_R_16_2_Ref,
        &CMontageData::CreateMontage_R_16_3_Ref,
    };
    m_eeg_montages.clear();
    // One object serves all builders and a copy is stored after each. Whatever a builder does not
    // set would carry over from the one before, so a new builder has to fill in or clear all it
    // relies on.
    CMontageData montage;
    for (Builder build : BUILDERS) {
        (montage.*build)();
        m_eeg_montages.push_back(montage);
    }
    // Taken while the list holds just the built-in montages, 23 of them, so it marks where later
    // additions begin.
    m_num_default_montages = static_cast<int>(m_eeg_montages.size());
}

// Builds the four fixed protocols and then the table's rows into one list, reusing a single object
// just as ResetMontages does.
void CDataModule::ResetMetabolicProtocols()
{
    m_metabolic_protocols.clear();
    CMetabolicProtocol protocol;
    for (void (CMetabolicProtocol::*build)() :
         {&CMetabolicProtocol::CreateRMRProtocol, &CMetabolicProtocol::CreateBruceProtocol,
          &CMetabolicProtocol::CreateModifiedBruceProtocol, &CMetabolicProtocol::CreateGerkinProtocol}) {
        (protocol.*build)();
        m_metabolic_protocols.push_back(protocol);
    }
    for (const WattProtocol& p : WATT_PROTOCOLS) {
        protocol.CreateWattProtocol(p.equipment, p.start, p.increment, p.stage_minutes, p.rest_seconds, p.stages,
                                    p.warmup_work, p.warmup_minutes);
        m_metabolic_protocols.push_back(protocol);
    }
    // The count of built-in protocols, 4 + 15 = 19, read from the list so that new table rows are
    // included without a change here.
    m_num_default_protocols = static_cast<int>(m_metabolic_protocols.size());
}
