// Reads and sets the main frame's private state in the GUI tests.
#pragma once

#include "CMainFrame.h"

#include <wx/cmndata.h>

// Reaches into CMainFrame's private members through static functions, so no peer object is made.
// The setters assign fields and run none of the frame's own code: menus, tool bars and views do
// not follow a changed mode or recording flag by themselves. Functions that return a pointer hand
// out the frame's current object, while PrintData and PageSetupData dereference theirs and need it
// to exist. FireMacroTimer is the one function here that runs a frame handler.
class CMainFrameTestPeer
{
public:
    static void SetWindowMode(CMainFrame& frame, int mode) { frame.m_window_mode = mode; }
    static wxPrintData& PrintData(CMainFrame& frame) { return *frame.m_print_data; }
    static wxPageSetupDialogData& PageSetupData(CMainFrame& frame) { return *frame.m_page_setup_data; }
    static bool PageSetupDone(const CMainFrame& frame) { return frame.m_page_setup_done; }
    static void SetRecording(CMainFrame& frame, bool recording) { frame.m_is_recording = recording; }
    static void SetExperimentPages(CMainFrame& frame, bool available)
    {
        frame.m_experiment_pages_available = available;
    }
    static void SetFileNames(CMainFrame& frame, const wxString& data_file, const wxString& settings_file)
    {
        frame.m_file_name = data_file;
        frame.m_settings_file_name = settings_file;
    }
    static void StartMultipleChart(CMainFrame& frame, const wxString& base_name)
    {
        // Part 0 goes with the new base name, so numbering does not carry on from an earlier
        // series.
        frame.m_multiple_chart_base_name = base_name;
        frame.m_multiple_chart_part = 0;
    }
    static int ExperimentMenuIndex(const CMainFrame& frame) { return frame.m_experiment_menu_index; }
    static int AdvancedMenuIndex(const CMainFrame& frame) { return frame.m_advanced_menu_index; }
    static CHtmlMsgDialog* MacroMessage(const CMainFrame& frame) { return frame.m_macro_message_dialog; }
    static wxTimer* MacroTimer(const CMainFrame& frame) { return frame.m_macro_timer; }
    static zvoImageDisplay* ImageDisplay(const CMainFrame& frame) { return frame.m_image_display; }
    static wxTimer* PlaybackTimer(const CMainFrame& frame) { return frame.m_playback_timer; }
    static wxTimer* ExtDeviceTimer(const CMainFrame& frame) { return frame.m_ext_device_timer; }
    static wxSize ImagePaneBorder(const CMainFrame& frame)
    {
        return wxSize(frame.m_image_pane_border[0], frame.m_image_pane_border[1]);
    }
    // The macro timer's news, as the one-shot timer sends it when it has run out.
    static void FireMacroTimer(CMainFrame& frame)
    {
        // Stopped first, so that a timer still running cannot send the same news again later.
        frame.m_macro_timer->Stop();
        wxTimerEvent event(*frame.m_macro_timer);
        frame.OnMacroTimer(event);
    }
};
