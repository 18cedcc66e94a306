// Program-wide constant tables, the error texts and the shared user parameters.
#pragma once

#include "CZvoColour.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <atomic>

// A class with static members only: the tables every window, record and driver indexes
// by number. Text tables hold the English texts; they are also keys of the message
// catalog.
class CPlurimondConstants
{
public:
    CPlurimondConstants() = delete;

    // The message text of a result code (0 success, positive errors, negative warnings),
    // translated through the message catalog active at the time of the call.
    static wxString GetError(int code);

    // ---- Function categories of computed channels and of the analysis, XY and FFT windows.
    static constexpr int NUM_COMP_FN_CATEGORIES = 25;
    static constexpr int NUM_A_FN_CATEGORIES = 4;
    static constexpr int NUM_XY_FN_CATEGORIES = 3;
    static constexpr int NUM_FFT_FN_CATEGORIES = 2;
    // Id of the "..." overflow submenu of the channel function menu.
    static constexpr int COMP_FN_OVERFLOW_MENU_ID = 20098;
    // Id of the "Parameters" item of the analysis-window function menu.
    static constexpr int A_FN_PARAMETERS_MENU_ID = 20100;

    static const wxString m_Comp_fn_Categories[NUM_COMP_FN_CATEGORIES];
    static const wxString m_Comp_fn_Categories_ShortForm[NUM_COMP_FN_CATEGORIES];
    static const int m_Comp_fn_NumSubCategories[NUM_COMP_FN_CATEGORIES];
    static const int m_Comp_fn_MENU_ID_START[NUM_COMP_FN_CATEGORIES + 1];
    static const wxString A_fn_Categories[NUM_A_FN_CATEGORIES];
    static const wxString A_fn_Categories_Help[NUM_A_FN_CATEGORIES];
    static const int A_fn_MENU_ID_START[NUM_A_FN_CATEGORIES + 1];
    static const wxString XY_fn_Categories[NUM_XY_FN_CATEGORIES];
    static const int XY_fn_MENU_ID_START[NUM_XY_FN_CATEGORIES + 1];
    static const wxString FFT_fn_Categories[NUM_FFT_FN_CATEGORIES];
    static const int FFT_fn_MENU_ID_START[NUM_FFT_FN_CATEGORIES + 1];

    // The pieces of a category row: piece 0 is the category name, the rest are its
    // subtypes. A row splits at every ';' and ',' alike; pieces keep their blanks; an
    // empty piece between two separators counts, a separator at the end adds none.
    static wxArrayString SplitCategoryRow(const wxString& row);
    // Decodes a menu command id against a table of first ids with count + 1 entries:
    // true with the category and subtype when the id lies in a category's range.
    static bool DecodeFunctionId(const int* start_ids, int count, int id, int& category, int& subtype);

    // ---- Graph colours, stimulator names, sampling speeds, combo texts.
    static const CZvoColour* GetGraphColour(int i);

    // The stimulator output names and their number before any device reported its own:
    // "Stim 1" to "Stim 32" (catalog keys) and 4. The names the hardware in use gives are
    // the acquisition settings' (CStimulatorNames).
    static constexpr int MAX_NUM_STIMULATORS = 32;
    static const wxString m_StimulatorNames[MAX_NUM_STIMULATORS];
    static constexpr int m_num_stim_available = 4;

    static constexpr int MAX_NUM_SPEEDS = 20;
    static const int m_speed_combo_values[MAX_NUM_SPEEDS];
    static const wxString m_speed_comboStrings[MAX_NUM_SPEEDS];

    static const wxString m_start_comboStrings[5];
    static const wxString m_stop_comboStrings[2];
    static const wxString m_reset_type_comboStrings[5];

    // ---- Channel categories: 0 analog inputs, 1 stimulator outputs, 2 digital inputs,
    // 3 computed channels, with the first mapped channel index of each.
    static const wxString m_ch_type_Strings[4];
    static const int CHANNEL_START_INDEX[4];

    static const wxString m_external_device_name[12];
    static const wxString TimeModeStrings[3];
    static const wxString Data_Separator_String[5];
    static const wchar_t Data_Separator_Char[6];
    static const wxString MainWindow_CV_Strings[7];
    static const wxString EEG_power_label[4];
    // Saturation vapour pressure of water in mmHg, 15 to 40 degrees C in steps of one.
    static const double humidity_table[26];
    // The vapour pressure used by the spirometer volume calculations: 0 below 15 degrees C,
    // the table entry of the whole degree from 15 on, and the 40-degree entry above the table.
    static double GetVapourPressure(double temperature);

    // The normal display scaling, by which windows multiply the fixed pixel sizes of their
    // controls where no window around them scales otherwise (CDisplayScaling).
    static constexpr float m_display_scaling = 1.0f;

private:
    static const CZvoColour GraphColor[32];
};
