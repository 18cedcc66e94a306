// A document holding recorded ECG blocks, and the ECG analysis dialog bound to it.
#pragma once

#include "../document/DataFileDocument.h"
#include "../frame/FrameTestSupport.h"

#include "CDataModule.h"
#include "CECGcalculationsdialog.h"
#include "CMainFrame.h"
#include "MainFrameIds.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/spinctrl.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace zvotest {

using Signal = std::function<float(size_t channel, int64_t i)>;

// A recorded block of the given channel titles and values, and the same channels as the data
// module's current inputs; the display then shows [0, seconds). A later block follows the
// earlier ones: number is its place, start its clock time.
inline void AddEcgRecording(CPlxDocument& document, double speed, int64_t points, const std::vector<wxString>& titles,
                            const Signal& signal, double seconds, int number = 0, wxDateTime start_time = {})
{
    CDataModule& dm = document.DataModule();
    auto block = std::make_unique<COnlineBlock>();
    block->m_block_number = number;
    zvotest::RecordedSettings(block->m_acq_settings, speed, points, titles.size());
    if (start_time.IsValid())
        block->m_acq_settings.m_start_time = start_time;
    for (size_t c = 0; c < titles.size(); ++c)
        block->m_acq_settings.m_ain_calibration[c].SetTitle(titles[c]);
    block->m_block_folder = zvotest::BlockFolder(dm, number);
    wxFileName::Mkdir(block->m_block_folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    block->SetupDataChannels();
    for (size_t c = 0; c < titles.size(); ++c)
        for (int64_t i = 0; i < points; ++i)
            block->m_analog_channels[c].AppendToOfflineDisplayData(signal(c, i));
    for (CDataChannel* channel : block->m_all_channels)
        channel->SaveChannelData(block->m_block_folder, false);
    CAcquisitionSettings settings = block->m_acq_settings;
    CDataModuleTestPeer::m_block_list(dm).push_back(std::move(block));
    ASSERT_EQ(dm.SetAcquisitionSettings(settings, false), 0);
    dm.UpdateBlockList();
    double start = 0;
    double time = seconds;
    dm.GetDataToDisplay(start, time);
}

inline float EcgTestWave(size_t channel, int64_t i)
{
    // A spike every 200 samples on a slow wave; channel 1 is its half.
    const float beat = (i % 200) < 4 ? 1.5f : 0.0f;
    const float value = beat + 0.2f * float(std::sin(double(i) * 0.01));
    return channel == 1 ? 0.5f * value : value;
}

class ECGDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = zvotest::NewMainFrame(wxGetApp(), wxSize(800, 600));
        document.doc.SetFileName(wxT("/lab/rat 7.zvo"));
    }
    void TearDown() override
    {
        delete frame;
        zvotest::Settle();
    }
    void Record(const std::vector<wxString>& titles, const Signal& signal = EcgTestWave)
    {
        AddEcgRecording(document.doc, 1000, 3000, titles, signal, 2.0);
    }
    using Dialog = CECGcalculationsdialog;

    Dialog* Open()
    {
        auto* dialog =
            new Dialog(frame, Dialog::DIALOG_ID, wxT("ECG Calculations Dialog :"), wxDefaultPosition, wxSize(800, 600),
                       wxCAPTION | wxSYSTEM_MENU | wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        frame->SetAnalysisDialog(Dialog::ANALYSIS_TYPE, dialog);
        dialog->UpdateDialogWithData(&document.doc);
        return dialog;
    }
    // The dialog's parameters calculated over the whole ECG, averaging `average` cycles a group.
    void CalculateWholeEcg(Dialog* d, int average)
    {
        document.doc.GetDisplayWindow().SetCursorPositions(0, long(d->m_ecg_data.size()) - 1);
        d->m_average_spin->SetValue(average);
        d->m_classifier_changed = true;
        d->CalculateECGParameters();
    }
    void Store(const std::vector<double>& numbers, std::vector<int32_t> channels = {})
    {
        COfflineCalcData record;
        record.m_parameters = numbers;
        record.m_channels = std::move(channels);
        document.Module().SetAdvAnalysisTableSettings(Dialog::ANALYSIS_TYPE, record);
    }

    zvotest::AppEnvironment environment;
    zvotest::TestDocument document{environment.UserFolder()};
    CMainFrame* frame = nullptr;
};

} // namespace zvotest
