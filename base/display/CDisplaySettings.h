// The user's display preferences and their text block.
#pragma once

#include "CZvoColour.h"
#include "CZvoFont.h"

#include <wx/stream.h>
#include <wx/string.h>

#include <bitset>

// A plain value type with public fields: channel bar colours, chart background and grid,
// cursors, separators and mark lines, meter fonts, value precision, export separator,
// display point limits, language, offered function categories, start-up options and a
// few main-window choices. Stored as the block "BEGIN_DISPLAY_SETTINGS" ...
// "END_DISPLAY_SETTINGS" at the head of the user preferences file and as the whole of a
// display theme file.
class CDisplaySettings
{
public:
    static constexpr int NUM_VISIBLE_FUNCTIONS = 25;
    // Journal column count written in place of a count below 1.
    static constexpr long DEFAULT_JOURNAL_COLUMNS = 10;

    CDisplaySettings();
    CDisplaySettings(const CDisplaySettings& other);
    CDisplaySettings& operator=(const CDisplaySettings& other);
    virtual ~CDisplaySettings() = default;

    // Copies every field but the current-background selection.
    void assign(const CDisplaySettings& other);
    void Reset();

    // Writes the text block; returns 0. A journal column count below 1 is first set to 10.
    int WriteFile(wxOutputStream& stream);
    // Reads one block from the stream's current position and leaves the stream after its
    // end line; returns 0.
    int ReadFile(wxInputStream& stream);

    // 0 teaching set, negative minimal set, positive all categories.
    void SetTeachingMode(int mode);
    void SetCurrentBackGroundColor(bool normal);
    const CZvoColour& GetCurrentBackGroundColor() const { return this->*m_current_background_color; }
    bool IsNormalBackgroundCurrent() const
    {
        return m_current_background_color == &CDisplaySettings::m_graph_background_color;
    }
    void SetLastUsedHardware(const wxString& name) { m_last_used_hardware = name; }

    CZvoColour m_raw_ch_bar_color;
    CZvoColour m_comp_ch_bar_color;
    CZvoColour m_dac_ch_bar_color;
    CZvoColour m_din_ch_bar_color;
    CZvoColour m_graph_background_color;
    CZvoColour m_graph_disabled_background_color;
    // Which of the two background colours above charts paint now.
    CZvoColour CDisplaySettings::*m_current_background_color = &CDisplaySettings::m_graph_background_color;
    CZvoColour m_grid_color;
    int m_num_divisions = 8;
    int m_num_time_divisions = 8;
    int m_num_minor_divisions = 2;
    int m_num_minor_time_divisions = 0;
    long m_display_scaling = 100;
    CZvoColour m_cursor_color;
    int m_cursor_width = 1;
    int m_cursor_click_width = 5;
    CZvoColour m_block_separator_color;
    int m_block_separator_width = 3;
    CZvoColour m_mark_line_color;
    int m_mark_line_width = 1;
    CZvoFont m_voltmeter_font1;
    CZvoFont m_voltmeter_font2;
    int m_voltmeter_setting = 1;
    long m_num_journal_sheet_columns = 26;
    int m_data_precision = 3;
    std::bitset<NUM_VISIBLE_FUNCTIONS> m_visible_functions;
    int m_data_separator = 1;
    // The text between the fields of a journal row; an index outside the table gives the tab.
    wxString DataSeparatorText() const;
    int m_graph_line_width = 1;
    long m_max_display_length = 300000;
    long m_max_online_display_length = 300000;
    int m_language = 1;
    bool m_show_tips_at_startup = true;
    bool m_startup_option1 = true;
    long m_startup_tip_index = 0;
    bool m_startup_option2 = false;
    wxString m_last_used_hardware;
    long m_analysis_button_index = 0;
    long m_metabolic_analysis_type = 0;
    long m_socket_server_port = 0;

private:
    class CReader;
};
