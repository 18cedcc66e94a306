// Recordings of a block for the tests: a buffer folder of their own, the data module's
// mark list and run-state word, and blocks built from small settings.
#pragma once

#include "../data/BlockFixtures.h"
#include "../data/BufferFileBytes.h"
#include "../display/DisplayChannelTestSupport.h"

#include "CCompChannelSettings.h"
#include "CDisplayChannel.h"
#include "CMark.h"
#include "COnlineBlock.h"
#include "CUserParameters.h"
#include "CZvoMessageHook.h"
#include "ZvoTestSupport.h"
#include "ZvoUiRecorder.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/app.h>
#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zvoacqtest {

// The analog inputs given (slope 2, offset 1 on input 0 so that stored and saved values
// differ), at 1000 samples per second, and with computed one computed channel that copies
// input 0 (slope 1).
inline CAcquisitionSettings RecordingSettings(std::initializer_list<int> analog, bool computed = true)
{
    CAcquisitionSettings s = zvotest::Settings(8, 0, 0, analog);
    s.m_speed = 1000;
    s.m_ain_calibration[0] = zvotest::Units(2, 1);
    if (computed) {
        CCompChannelSettings copy;
        copy.m_function_type = 0;
        copy.m_source_channels[0] = 0;
        copy.m_parameters[0] = s.m_speed;
        s.m_comp_settings.push_back(copy);
        s.m_comp_calibration.push_back(zvotest::Units(1, 0));
    }
    return s;
}

// The marks-file header line as the mark writes it.
inline std::string MarksHeader()
{
    wxMemoryOutputStream bytes;
    {
        wxCLocaleTextOutputStream out(bytes, wxEOL_NATIVE, wxConvUTF8);
        CMark().WriteHeader(out);
    }
    return zvotest::BytesOf(bytes);
}

// Records the message boxes asked for while it lives.
class MessageRecorder
{
public:
    struct Message
    {
        wxString text;
        wxString caption;
        long style;
    };
    MessageRecorder()
    {
        CZvoMessageHook::Install([this](const wxString& text, const wxString& caption, long style) {
            messages.push_back({text, caption, style});
            return static_cast<int>(wxOK);
        });
    }
    ~MessageRecorder() { CZvoMessageHook::Uninstall(); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    std::vector<Message> messages;
};

// A test that records one block: its buffer folder "blk0" in a fresh temporary folder, the
// data module's mark list behind the prepared block's p_mark_vector, and the displays'
// shared state at its start values.
class OnlineBlockTest : public ::testing::Test
{
protected:
    void SetUp() override { zvodisplaytest::ResetSharedState(); }
    void TearDown() override { zvodisplaytest::ResetSharedState(); }

    wxString Folder() const { return dir.File("blk0"); }
    wxString FileIn(const wxString& name) const { return Folder() + wxFILE_SEP_PATH + name; }
    std::vector<double> SavedValues(int mapped_index) const
    {
        return zvotest::FileValues(zvotest::FileBytes(CDataChannel::GetBufferFileName(Folder(), mapped_index)));
    }

    // Sets the block up in mode for a ring of n samples; the run state starts from bits.
    int Prepare(COnlineBlock& block, const CAcquisitionSettings& settings, unsigned n,
                int mode = COnlineBlock::MODE_CHART, int bits = 0)
    {
        run_state = bits;
        block.p_mark_vector = &module_marks;
        block.p_user_parameters = &user_parameters;
        return block.SetupChannels(settings, Folder(), 0, displays, run_state, n, nullptr, mode);
    }

    // Sets the block up as a chart of 8 samples of input 0 that waits for a unit's trigger
    // input (start mode 2), its messages going to ui; the run state starts from 0x1 and ui
    // holds nothing yet.
    int PrepareWaitingForTrigger(COnlineBlock& block, zvotest::UiRecorder& ui)
    {
        CAcquisitionSettings settings = RecordingSettings({0});
        settings.m_start_mode = 2;
        run_state = 0x1;
        const int code =
            block.SetupChannels(settings, Folder(), 0, displays, run_state, 8, &ui, COnlineBlock::MODE_CHART);
        ui.texts.clear();
        return code;
    }

    // Processes what the block queued for the GUI thread.
    static void ProcessQueued()
    {
        if (wxAppConsole::GetInstance())
            wxAppConsole::GetInstance()->ProcessPendingEvents();
    }

    zvotest::TempDir dir;
    std::vector<CMark> module_marks;
    // The data module's user parameters, shared by the prepared block's events.
    CUserParameters user_parameters;
    std::vector<CDisplayChannel> displays;
    int run_state = 0;
};

} // namespace zvoacqtest
