// The names that tie the program's files together: entries of data and settings files,
// block-folder entries, files and folders of the user's and the working folder.
#pragma once

#include <wx/intl.h>
#include <wx/string.h>

// File-dialog wildcards. The texts are catalog keys but are built before any catalog is
// loaded, so they hold the English text in every language.
inline const wxString SETTING_IMPORT_STRING = wxTRANSLATE("Data file (*.zvodata)|*.zvodata|Settings(*.zvoset)|*.zvoset");
inline const wxString STIMULATOR_IMPORT_STRING = wxTRANSLATE("Stimulator Settings(*.zvostim)|*.zvostim");

// Outside endpoints. Empty: the program contacts no outside host unless one is set.
inline const wxString WEBVIDEOS = wxT("");
inline const wxString CONTACT_EMAIL = wxT("");

// Document-wide entries of data and settings files. Readers find an entry by searching
// its path for one of these names, so no name contains another.
inline const wxString INFO_FILE = wxT("info.txt");
inline const wxString VIEWS_FILE = wxT("Views.txt");
inline const wxString ACQ_SETTING_FILE = wxT("acq_setting.txt");
inline const wxString JOURNAL_FILE = wxT("journal.xml");
inline const wxString JOURNAL_TABLE_FILE = wxT("jrnl_table.txt");
inline const wxString AUDIT_FILE = wxT("audit.txt");
inline const wxString OUT_SEQ_FILE = wxT("out_seq.txt");
inline const wxString EEG_MONTAGE_FILE = wxT("eeg_montage.txt");
inline const wxString MET_PROTOCOL_FILE = wxT("metabolic_protocol.txt");
inline const wxString MET_ONLINE_GRAPH_DATA_FILE = wxT("met_graphdata.txt");
inline const wxString MACRO_DATA_FILE = wxT("macro.txt");
inline const wxString EVENT_FILE = wxT("event.txt");
inline const wxString ERG_STIMULATOR_FILE = wxT("erg_setting.txt");
inline const wxString PLAYBACK_FILE = wxT("playback.txt");

// Folders of the working folder and of the data file.
inline const wxString CURRENT_TEMP_FILE_FOLDER = wxT("cur_file");
// Beside it in the user folder: old working copies moved out of its way, being deleted.
inline const wxString DISCARDED_FILE_FOLDER = wxT("cur_file_old");
inline const wxString MEDIA = wxT("Media");
inline const wxString MACROFILE = wxT("MacroFile");

// A block folder of a data file is named "blk" and the block's position from 0.
inline const wxString BLOCK_FOLDER_PREFIX = wxT("blk");

// Entries of a block folder, tested in this order by the block reader.
inline const wxString BLK_SETTING_FILE = wxT("blk_setting.txt");
inline const wxString MARK_FILE = wxT("marks.txt");
inline const wxString DATA_FILE = wxT("data.txt");
inline const wxString CH_DATA_FILE_EXT = wxT(".dat");
inline const wxString VIDEOCAPTURE_FILE = wxT("pmvideo.mp4");
inline const wxString VIDEOCAPTURE_DATA_FILE = wxT("videocapture.txt");

// Files of the user's folder.
inline const wxString CONFIG_FILE = wxT("plurimond.ini");
inline const wxString CURSET_FILE = wxT("cur_set.zvoset");

// Reserved names: no writer or reader of the program uses them.
inline const wxString BINARY_DATA_FILE = wxT("data.bin");
inline const wxString GAZEPOINT_FILE = wxT("gazepoint.txt");
inline const wxString GAZEPOINT_BIN_FILE = wxT("gazepoint.gzbindata");
inline const wxString ONLINE_FOLDER = wxT("online");
inline const wxString EXERCISE_PLAYBACK_FILE = wxT("exercise.txt");

// Labels of the outputs of the online cardio-respiratory (OSB) calculation.
inline const wxString Online_OSB_Long_Labels[10] = {
    wxTRANSLATE("#"),          wxTRANSLATE("Time (min)"), wxTRANSLATE("Heart Rate"),     wxTRANSLATE("RR (msec)"),
    wxTRANSLATE("ETCO2"),      wxTRANSLATE("SPO2"),       wxTRANSLATE("Pulse Amp."),     wxTRANSLATE("Resp. Rate"),
    wxTRANSLATE("HRV Low(mWatt)"), wxTRANSLATE("HRV High(mWatt)"),
};
inline const wxString Online_OSB_Short_Labels[10] = {
    wxTRANSLATE("#"),          wxTRANSLATE("Time(min)"),  wxTRANSLATE("Heart Rate"),     wxTRANSLATE("RR (msec)"),
    wxTRANSLATE("ETCO2"),      wxTRANSLATE("SPO2"),       wxTRANSLATE("Pulse Amp."),     wxTRANSLATE("Resp. Rate"),
    wxTRANSLATE("HRV Low (mWatt)"), wxTRANSLATE("HRV High (mWatt)"),
};
