// Records a block of three analog inputs and one computed channel into the buffer folder
// given as the only argument (its parent must exist), with marks from the recording and
// a pause of the display in between.
//
// Frame t holds input j's raw value j x 1000 + t / 4 - 100; the recording runs for 5000
// frames in passes of 100 at 1000 samples per second. The marks: "Stim^A1^C1" at 500,
// "Note^X5" on input 2 at 1000, "Grüße^S1" at the current sample (2000) and a text that
// tries to forge fields at 3000.
#include "CAcquisitionSettings.h"
#include "CDisplayChannel.h"
#include "COnlineBlock.h"

#include <wx/init.h>

#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    wxInitializer initializer;
    if (!initializer.IsOk())
        return 1;

    CAcquisitionSettings settings;
    settings.m_speed = 1000;
    settings.m_ain_used.reset();
    settings.m_dac_used.reset();
    settings.m_din_used.reset();
    settings.m_ain_calibration.resize(3);
    for (int j = 0; j < 3; ++j) {
        settings.m_ain_used.set(static_cast<size_t>(j));
        settings.m_ain_calibration[static_cast<size_t>(j)].m_slope = 0.5 + j;
        settings.m_ain_calibration[static_cast<size_t>(j)].m_offset = -3.0 * j;
    }
    CCompChannelSettings copy;
    copy.m_function_type = 0;
    copy.m_source_channels[0] = 1;
    settings.m_comp_settings.push_back(copy);

    std::vector<CMark> module_marks;
    std::vector<CDisplayChannel> displays;
    COnlineBlock block;
    block.p_mark_vector = &module_marks;
    block.m_block_number = 0;
    int state = COnlineBlock::RUN_SAVING;
    if (block.SetupChannels(settings, wxString::FromUTF8(argv[1]), 0, displays, state, 1000, nullptr,
                            COnlineBlock::MODE_CHART) != 0)
        return 1;

    constexpr int FRAMES = 100;
    std::vector<float> buffer(3 * FRAMES);
    int64_t count = 0;
    for (int pass = 0; pass < 50; ++pass) {
        for (int f = 0; f < FRAMES; ++f) {
            const int t = pass * FRAMES + f;
            for (int j = 0; j < 3; ++j)
                buffer[static_cast<size_t>(3 * f + j)] = static_cast<float>(j * 1000 + t / 4.0 - 100);
        }
        block.SaveOnlineData(buffer.data(), FRAMES, count, state, -1);
        if (pass == 9)
            block.PauseData();
        if (pass == 14)
            block.ResumeData();
        if (pass == 5)
            block.AddOnlineMark(wxT("Stim^A1^C1"), -1, 500, false, MARK_REMOTE);
        if (pass == 12)
            block.AddOnlineMark(wxT("Note^X5"), 2, 1000, false, MARK_REMOTE);
        if (pass == 19)
            block.AddOnlineMark(wxString::FromUTF8("Grüße^S1"), -1, -1, false, MARK_IMAGE);
        if (pass == 30)
            block.AddOnlineMark(wxT("forged\x1D"
                                    "0\x1D"
                                    "7\nline"),
                                -1, 3000, false, MARK_EVENT);
    }
    block.Stop(displays);
    return count == 5000 && module_marks.size() == 5 ? 0 : 1;
}
