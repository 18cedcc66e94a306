// The engine tests' way into the data module's members.
#pragma once

#include "CDataModule.h"

// CDataModuleTestPeer::m_user_folder(module) and so on: a reference to the member.
#define ZVO_DATA_MODULE_MEMBER(name)                                                                                   \
    static auto& name(CDataModule& module)                                                                             \
    {                                                                                                                  \
        return module.name;                                                                                            \
    }

// Each macro line in here becomes a static function, so no peer object is needed. The functions
// only hand out the member: no setter runs, no listener is told and no lock is taken. A test that
// changes settings or blocks this way must itself call the module's update methods, and must
// itself keep clear of a running worker. The references are good only while the module lives.
struct CDataModuleTestPeer
{
    // The one macro argument serves as both function name and member name, so
    // m_changed_flags(module) gives module.m_changed_flags. Making another member reachable takes
    // one more line, and renaming a member in the module stops every file that includes this
    // header from compiling until its line follows. Callers that want to change a member through a
    // local variable must declare it auto&, since plain auto would make a copy.
    ZVO_DATA_MODULE_MEMBER(m_changed_flags)
    ZVO_DATA_MODULE_MEMBER(m_status)
    ZVO_DATA_MODULE_MEMBER(m_run_state)
    ZVO_DATA_MODULE_MEMBER(m_video_capture_data)
    ZVO_DATA_MODULE_MEMBER(m_macros)
    ZVO_DATA_MODULE_MEMBER(m_imu_settings)
    ZVO_DATA_MODULE_MEMBER(m_stim_resp_settings)
    ZVO_DATA_MODULE_MEMBER(m_segment_export_data)
    ZVO_DATA_MODULE_MEMBER(m_user_name)
    ZVO_DATA_MODULE_MEMBER(m_user_email)
    ZVO_DATA_MODULE_MEMBER(m_local_ip_address)
    ZVO_DATA_MODULE_MEMBER(m_current_max_speed)
    ZVO_DATA_MODULE_MEMBER(m_display_start_time)
    ZVO_DATA_MODULE_MEMBER(m_last_display_time)
    ZVO_DATA_MODULE_MEMBER(m_file_start_time)
    ZVO_DATA_MODULE_MEMBER(m_mark_container)
    ZVO_DATA_MODULE_MEMBER(m_mark_time_vector)
    ZVO_DATA_MODULE_MEMBER(m_last_error)
    ZVO_DATA_MODULE_MEMBER(m_user_folder)
    ZVO_DATA_MODULE_MEMBER(m_sequence_message)
    ZVO_DATA_MODULE_MEMBER(m_mark_type)
    ZVO_DATA_MODULE_MEMBER(m_frame_buffer)
    ZVO_DATA_MODULE_MEMBER(m_frame_capacity)
    ZVO_DATA_MODULE_MEMBER(m_record)
    ZVO_DATA_MODULE_MEMBER(m_total_recorded_time)
    ZVO_DATA_MODULE_MEMBER(m_display_channels)
    ZVO_DATA_MODULE_MEMBER(m_thread)
    ZVO_DATA_MODULE_MEMBER(m_record_request)
    ZVO_DATA_MODULE_MEMBER(m_time_mode)
    ZVO_DATA_MODULE_MEMBER(m_current_file_folder)
    ZVO_DATA_MODULE_MEMBER(m_discarded_folders)
    ZVO_DATA_MODULE_MEMBER(m_display_points)
    ZVO_DATA_MODULE_MEMBER(m_display_paused)
    ZVO_DATA_MODULE_MEMBER(m_preset_marks)
    ZVO_DATA_MODULE_MEMBER(m_display_settings)
    ZVO_DATA_MODULE_MEMBER(m_block_names)
    ZVO_DATA_MODULE_MEMBER(m_sweeps_left)
    ZVO_DATA_MODULE_MEMBER(m_xy_values)
    ZVO_DATA_MODULE_MEMBER(m_online_xy_values)
    ZVO_DATA_MODULE_MEMBER(m_fft_values)
    ZVO_DATA_MODULE_MEMBER(m_audit_trail)
    ZVO_DATA_MODULE_MEMBER(m_audit_reload)
    ZVO_DATA_MODULE_MEMBER(m_num_default_protocols)
    ZVO_DATA_MODULE_MEMBER(m_block_list)
    ZVO_DATA_MODULE_MEMBER(m_output_sequences)
    ZVO_DATA_MODULE_MEMBER(m_output_states)
    ZVO_DATA_MODULE_MEMBER(m_events)
    ZVO_DATA_MODULE_MEMBER(m_dac_start_mask)
    ZVO_DATA_MODULE_MEMBER(m_dac_stop_mask)
    ZVO_DATA_MODULE_MEMBER(m_dac_start_flag)
    ZVO_DATA_MODULE_MEMBER(m_awin_functions)
    ZVO_DATA_MODULE_MEMBER(m_xy_functions)
    ZVO_DATA_MODULE_MEMBER(m_fft_functions)
    ZVO_DATA_MODULE_MEMBER(m_online_xy_functions)
    ZVO_DATA_MODULE_MEMBER(m_max_block_speed)
    ZVO_DATA_MODULE_MEMBER(m_max_block_time)
    ZVO_DATA_MODULE_MEMBER(m_sweep_groups)
    ZVO_DATA_MODULE_MEMBER(m_path_values)
    ZVO_DATA_MODULE_MEMBER(m_current_settings_list)
    ZVO_DATA_MODULE_MEMBER(m_setting_info)
    ZVO_DATA_MODULE_MEMBER(m_find_calculation)
    ZVO_DATA_MODULE_MEMBER(m_file_history)
    ZVO_DATA_MODULE_MEMBER(m_last_setting_path)
    ZVO_DATA_MODULE_MEMBER(m_online_buffer_length)
    ZVO_DATA_MODULE_MEMBER(m_scripting_entries)
    ZVO_DATA_MODULE_MEMBER(m_online_calc_list)
    ZVO_DATA_MODULE_MEMBER(m_online_calcs)
    ZVO_DATA_MODULE_MEMBER(m_ext_devices_available)
    ZVO_DATA_MODULE_MEMBER(m_playback_exercises)
    ZVO_DATA_MODULE_MEMBER(m_loaded_cursor1)
    ZVO_DATA_MODULE_MEMBER(m_loaded_cursor2)
    ZVO_DATA_MODULE_MEMBER(m_display_time_list)
    ZVO_DATA_MODULE_MEMBER(m_audit_filename)
    ZVO_DATA_MODULE_MEMBER(m_os_user_name)
    ZVO_DATA_MODULE_MEMBER(m_offline_calcs)
    ZVO_DATA_MODULE_MEMBER(m_last_find_cursor1)
    ZVO_DATA_MODULE_MEMBER(m_last_find_cursor2)
    ZVO_DATA_MODULE_MEMBER(m_cursor_time_function)
    ZVO_DATA_MODULE_MEMBER(m_eeg_montages)
    ZVO_DATA_MODULE_MEMBER(m_current_montage)
    ZVO_DATA_MODULE_MEMBER(m_num_default_montages)
    ZVO_DATA_MODULE_MEMBER(m_erp_topo_values)
    ZVO_DATA_MODULE_MEMBER(m_erp_topo_setting)
    ZVO_DATA_MODULE_MEMBER(m_image_bitmap)
    ZVO_DATA_MODULE_MEMBER(m_image_name)
    ZVO_DATA_MODULE_MEMBER(m_media_file)
    ZVO_DATA_MODULE_MEMBER(m_display_colour)
    ZVO_DATA_MODULE_MEMBER(m_media_search_paths)
    ZVO_DATA_MODULE_MEMBER(m_metabolic_protocols)
    ZVO_DATA_MODULE_MEMBER(m_metabolic_graph_setup)
    ZVO_DATA_MODULE_MEMBER(m_metabolic_report)
    ZVO_DATA_MODULE_MEMBER(m_image)
    ZVO_DATA_MODULE_MEMBER(m_eye_tracker_enabled)
    ZVO_DATA_MODULE_MEMBER(m_eye_tracker_client)
    ZVO_DATA_MODULE_MEMBER(m_stim_updates)
    ZVO_DATA_MODULE_MEMBER(m_acquisition_module)
    ZVO_DATA_MODULE_MEMBER(m_online_block_template)
    ZVO_DATA_MODULE_MEMBER(m_start_block_number)
    ZVO_DATA_MODULE_MEMBER(m_mark_queue)
    ZVO_DATA_MODULE_MEMBER(m_requests_pending)
    ZVO_DATA_MODULE_MEMBER(m_sweep_watch)
    ZVO_DATA_MODULE_MEMBER(m_last_block_start)
    ZVO_DATA_MODULE_MEMBER(m_progress)

    static void SetDelayedSaveCount(CDataModule& module) { module.SetDelayedSaveCount(); }
    // Passes the module's return code on unchanged. A class derived from the module can call this
    // in its own destructor, as CountingDataModule does, so that the worker is gone before the
    // members the worker reaches through an override are destroyed.
    static int EndWorker(CDataModule& module)
    {
        // The module's method needs a flag to be passed; it ends with this call, so callers see
        // the return code alone.
        bool devices_stopped = false;
        return module.EndWorker(devices_stopped);
    }

    // Writes the preferences block by itself, without a whole data file around it. The stream
    // stays the caller's: SavedPreferences passes one in memory and then takes its bytes.
    static void SavePreferencesPiece(CDataModule& module, wxOutputStream& stream)
    {
        module.SavePreferencesPiece(stream);
    }
    // The reading side of SavePreferencesPiece. Nothing is returned, so a test judges the outcome
    // by the module's members or by the state of the stream.
    static void LoadPreferencesPiece(CDataModule& module, wxInputStream& stream)
    {
        module.LoadPreferencesPiece(stream);
    }

    // The test chooses the block and the record value itself, and the call runs on the test's own
    // thread, so its effects can be checked as soon as it returns.
    static void ApplyQueuedRequests(CDataModule& module, COnlineBlock& block, int record)
    {
        module.ApplyQueuedRequests(block, record);
    }

    // The one function here without a module argument: the method behind it is static, so an
    // address can be looked up before any module exists.
    static wxString LocalAddressTowards(const wxString& host, unsigned short port, int seconds)
    {
        return CDataModule::LocalAddressTowards(host, port, seconds);
    }
};

#undef ZVO_DATA_MODULE_MEMBER
