// One recording mode of a module channel as the module classes list them.
#pragma once

#include "CAnalogInChannel.h"
#include "CChannelMode.h"

#include <wx/intl.h>

#include <initializer_list>

// The mode's range, calibration points, mode number and code word, then what the channel
// takes beside them: unit and mode name (looked up in the message catalogue when pushed),
// high-pass and low-pass codes, options word and mode type.
struct CTevraModeRow
{
    Channel_Mode mode;
    const char* unit;
    const char* name;
    int high_pass;
    int low_pass;
    unsigned options;
    int type;

    // A mode with mode number 1 and code word `code`, calibrated by two points.
    static Channel_Mode Linear(float max, float min, float value1, float raw1, float value2, float raw2,
                               unsigned code = 0, int mode_number = 1)
    {
        return {max, min, value1, raw1, value2, raw2, mode_number, wxString(), wxString(), code};
    }

    // Any channel kind: input rows and stimulator-output rows alike.
    void PushTo(CHardwareChannel& channel) const
    {
        channel.PushChannelModeSetting(mode, wxGetTranslation(unit), wxGetTranslation(name), high_pass, low_pass,
                                       options, type);
    }

    // Empties the channel's mode table with room for `room` modes (no filter modes), appends
    // the rows in order (the first is the default) and sets the hardware label.
    static void Fill(CAnalogInChannel& channel, const wxString& label, int room,
                     std::initializer_list<CTevraModeRow> rows)
    {
        channel.SetNumChModes(room, 0);
        for (const CTevraModeRow& row : rows)
            row.PushTo(channel);
        channel.SetLabel(label);
    }
};
