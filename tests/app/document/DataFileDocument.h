// A document as a user leaves it before saving, for the data-file tests and the probe of
// the outside checks.
#pragma once

#include "../../base/datamodule/RecordedBlocks.h"
#include "CPlxDocument.h"
#include "DocumentUiRecorder.h"
#include "PlurimondDefines.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <memory>
#include <string>

namespace zvotest {

// Not plain ASCII, so its entry carries the UTF-8 flag.
inline wxString MediaName()
{
    return wxString::FromUTF8("Gr\xc3\xbc\xc3\x9f"
                              "e.png");
}
inline const std::string MEDIA_BYTES = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(300, '\x7f');
inline const wxString SHEET_NAME = wxT("protocol sheet.csv");
inline const std::string SHEET_BYTES = "step,time\n1,10\n2,20\n";
inline const std::string JOURNAL_BYTES = "<?xml version=\"1.0\"?>\n<richtext>lab notes</richtext>\n";
inline const std::string JOURNAL_TABLE_BYTES = "row1\tcol\n";

inline void WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

// A document with a recording user interface, working in its own user folder.
struct TestDocument
{
    explicit TestDocument(const wxString& user_folder)
    {
        auto recorder = std::make_unique<DocumentUiRecorder>();
        ui = recorder.get();
        doc.SetUi(std::move(recorder));
        UseUserFolder(doc.DataModule(), user_folder);
        doc.SetUserFolder(user_folder);
    }
    CDataModule& Module() { return doc.DataModule(); }

    CPlxDocument doc;
    DocumentUiRecorder* ui = nullptr;
};

// Two blocks (1000 samples per second, two channels with three marks out of time order;
// 250 samples per second, three channels without marks), a media file, a macro sheet, the
// journal and its table, one audit line, the file's information, two views and the values
// kept with them, in user_folder.
inline void FillDocument(CPlxDocument& doc, const wxString& user_folder)
{
    CDataModule& dm = doc.DataModule();
    UseUserFolder(dm, user_folder);
    doc.SetUserFolder(user_folder);
    AddRecordedBlock(dm, 0, 1000, 3000, 2, {2500, 10, 400});
    AddRecordedBlock(dm, 1, 250, 700, 3, {});
    RecordedSettings(dm.GetAcquisitionSettings(), 250, 0, 3);
    dm.UpdateBlockList();
    dm.OnAcquisitionSettingsChanged(false);
    doc.OnAcquisitionSettingsChanged();
    doc.CreateNewView();
    doc.MainWindowViews().back().m_view_name = wxT("Breathing");
    doc.MainWindowViews().back().m_chart_channels.resize(1);
    doc.MainWindowViews().back().m_chart_channels[0].m_ch_index = 2;
    doc.SetCurrentViewIndex(1);
    doc.SetDisplayStart(1.5);
    doc.SetToolbarVisibility(0x11 | (uint64_t{1} << 40));
    doc.SetVoltmeterPanelSize(321);
    doc.SetExportIndices(CPlxDocument::ECG_EXPORT, 0x5);
    dm.SetTimeMode(2);
    CSettingInfo& info = CDataModuleTestPeer::m_setting_info(dm);
    info.m_author = wxT("Lab team");
    info.m_aim = wxT("Heart rate at rest.\nAnd after exercise.\n");
    info.m_notes = wxT("Electrodes on both wrists.\n");
    info.m_difficulty = 4;
    WriteBytes(dm.GetMediaFolder() + wxFILE_SEP_PATH + MediaName(), MEDIA_BYTES);
    WriteBytes(dm.GetMacroSheetFolder() + wxFILE_SEP_PATH + SHEET_NAME, SHEET_BYTES);
    WriteBytes(user_folder + wxFILE_SEP_PATH + JOURNAL_FILE, JOURNAL_BYTES);
    WriteBytes(user_folder + wxFILE_SEP_PATH + JOURNAL_TABLE_FILE, JOURNAL_TABLE_BYTES);
    dm.WriteAuditData(0, wxT("Recording Started: Chartmode"));
}

} // namespace zvotest
