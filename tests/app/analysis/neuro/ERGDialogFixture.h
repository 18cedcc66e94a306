// A document of electroretinogram sweeps, one block each, and the ERG dialog on it.
#pragma once

#include "../../document/DataFileDocument.h"
#include "../../frame/FrameTestSupport.h"

#include "CDisplayChannel.h"
#include "CERGcalculationsdialog.h"

#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/grid.h>
#include <wx/spinctrl.h>

#include <cmath>
#include <functional>
#include <memory>

namespace zvotest {

// At 1000 samples a second one sample lasts 1 ms, so a sample index in this fixture is also a time
// in milliseconds.
constexpr double ERG_TEST_RATE = 1000.0;
constexpr int64_t ERG_TEST_POINTS = 300;

// Sweep `sweep` of channel 0: a level of sweep / 2 mV before the flash, an a-wave trough
// 40 + sweep mV deep at 25 ms and a b-wave peak 100 + 2 x sweep mV high at 80 ms. Channel 1
// is flat at -5 mV.
inline float ERGTestSignal(int sweep, size_t channel, int64_t i)
{
    // Just index 1 is flat. A sweep recorded with three channels would carry the ERG shape on
    // channel 2 as well as on channel 0.
    if (channel == 1)
        return -5.0f;
    const double t = double(i);
    const double a = 40.0 + sweep;
    const double b = 100.0 + 2.0 * sweep;
    // Both waves ride on the sweep's level. Sweep 4 has a level of 2, a trough of 2 - 44 = -42 at
    // sample 25 and a peak of 2 + 108 = 110 at sample 80. The waves are too narrow to disturb each
    // other's extremes.
    return float(0.5 * sweep - a * std::exp(-std::pow((t - 25.0) / 3.0, 2)) +
                 b * std::exp(-std::pow((t - 80.0) / 5.0, 2)));
}

class ERGDialogTest : public ::testing::Test
{
protected:
    // This runs before the members are destroyed, so the document that the dialog points to is
    // still alive while the dialog goes. Destroy may put off the deletion of a top-level window,
    // so events are settled afterwards.
    void TearDown() override
    {
        if (dialog)
            dialog->Destroy();
        Settle();
    }
    // A block per entry: seconds after the previous block's start, recorded group and
    // place (0 for none), channels and points.
    struct SweepSpec
    {
        double after = 1.0;
        int group = 0;
        int number = 0;
        size_t channels = 2;
        int64_t points = ERG_TEST_POINTS;
    };
    // Sweeps become blocks with their samples saved in their own folders, and the module and
    // document are told once all are in the list. Call it before Open, which fills the dialog from
    // the document.
    void Record(const std::vector<SweepSpec>& sweeps)
    {
        CDataModule& dm = document.Module();
        wxDateTime start(1, wxDateTime::Mar, 2024, 10, 0, 0, 0);
        for (size_t b = 0; b < sweeps.size(); ++b) {
            const SweepSpec& s = sweeps[b];
            // The start time accumulates, so a gap moves all later sweeps too; the first sweep's
            // gap is ignored.
            if (b > 0)
                start += wxTimeSpan::Milliseconds(wxLongLong(int64_t(s.after * 1000.0)));
            auto block = std::make_unique<COnlineBlock>();
            block->m_block_number = int(b);
            RecordedSettings(block->m_acq_settings, ERG_TEST_RATE, s.points, s.channels);
            block->m_acq_settings.m_start_time = start;
            // The group sits in the upper 16 bits and the place in the lower: group 2, place 3
            // gives 0x00020003. Both at 0 give 0, a sweep without a recorded group.
            block->m_acq_settings.m_recording_group = (uint32_t(s.group) << 16) | uint32_t(s.number);
            block->m_block_folder = BlockFolder(dm, int(b));
            // The folder must exist before the channels are saved into it.
            wxFileName::Mkdir(block->m_block_folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            block->SetupDataChannels();
            for (size_t c = 0; c < s.channels; ++c)
                for (int64_t i = 0; i < s.points; ++i)
                    block->m_analog_channels[c].AppendToOfflineDisplayData(ERGTestSignal(int(b), c, i));
            for (CDataChannel* channel : block->m_all_channels)
                channel->SaveChannelData(block->m_block_folder, false);
            // The list takes ownership here, so the block cannot be used after this line.
            CDataModuleTestPeer::m_block_list(dm).push_back(std::move(block));
        }
        // The module's own settings take the fixture's channel count, not that of a sweep, so set
        // that member before recording if the two should agree.
        RecordedSettings(dm.GetAcquisitionSettings(), ERG_TEST_RATE, 0, channels);
        dm.UpdateBlockList();
        dm.OnAcquisitionSettingsChanged(false);
        document.doc.OnAcquisitionSettingsChanged();
        document.doc.SetFileName(wxT("/lab/erg rat 3.zvo"));
    }
    // Twenty sweeps 1 s apart in two bursts 30 s apart, without recorded groups.
    void RecordTwoBursts()
    {
        std::vector<SweepSpec> sweeps(20);
        // The gap counts from the start of sweep 9, at 9 s: the second burst starts at 39 s and
        // runs to 48 s.
        sweeps[10].after = 30.0;
        Record(sweeps);
    }
    CDataModule& Module() { return document.Module(); }
    // This is a reference into the module, so a test can change the stored record through it as
    // well as read it.
    COfflineCalcData& StoredRecord()
    {
        return Module().GetAdvAnalysisTableSettings(CERGcalculationsdialog::ANALYSIS_TYPE);
    }
    CERGcalculationsdialog& Open()
    {
        dialog = new CERGcalculationsdialog(nullptr, &document.doc);
        dialog->UpdateDialogWithData(&document.doc);
        return *dialog;
    }
    void Click(int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(dialog->FindWindow(id));
        dialog->ProcessWindowEvent(event);
    }
    void Spin(wxSpinCtrl* spin, int value)
    {
        // Setting the value in code sends no spin event, so the one a user would cause is built by
        // hand. The dialog must be open, as for the other input helpers.
        spin->SetValue(value);
        wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
        event.SetEventObject(spin);
        event.SetPosition(value);
        dialog->ProcessWindowEvent(event);
    }
    void ListEvent(wxCheckListBox* list, wxEventType type, int item)
    {
        wxCommandEvent event(type, list->GetId());
        event.SetEventObject(list);
        event.SetInt(item);
        dialog->ProcessWindowEvent(event);
    }
    void SelectGroup(int item)
    {
        dialog->m_cycle_list->SetSelection(item);
        ListEvent(dialog->m_cycle_list, wxEVT_LISTBOX, item);
    }
    void ToggleSweep(int row)
    {
        // The box changes before the event goes out, as with a real click, so the handler reads
        // the new state.
        dialog->m_sweep_list->Check(unsigned(row), !dialog->m_sweep_list->IsChecked(unsigned(row)));
        ListEvent(dialog->m_sweep_list, wxEVT_CHECKLISTBOX, row);
    }
    std::vector<wxString> Items(wxCheckListBox* list) const
    {
        std::vector<wxString> items;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            items.push_back(list->GetString(i));
        return items;
    }
    std::vector<bool> Checks(wxCheckListBox* list) const
    {
        std::vector<bool> checks;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            checks.push_back(list->IsChecked(i));
        return checks;
    }

    size_t channels = 2;
    // The order of these members matters: the document is built from the environment's folder, so
    // the environment must be declared first, and it is then destroyed after the document.
    zvotest::ToolkitChooserEnvironment environment;
    TestDocument document{environment.UserFolder()};
    CERGcalculationsdialog* dialog = nullptr;
};

} // namespace zvotest
