// An EEG montage.
#pragma once

#include "CMontageChannelData.h"

#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class CDisplayChannel;

// A titled list of montage channels, top to bottom, with one vertical range for all its
// traces. Type 0 is the user's; types 1 (bipolar), 2 (referential against Cz) and 3
// (referential against the common reference "Ref") are the built-in montages, rebuilt
// from code and never stored. A value type.
class CMontageData
{
public:
    enum
    {
        TYPE_USER = 0,
        TYPE_BIPOLAR = 1,
        TYPE_REFERENTIAL_CZ = 2,
        TYPE_REFERENTIAL_REF = 3,
    };
    static constexpr double DEFAULT_Y_RANGE = 0.5;
    // The mapped channel index that no channel has: the montages have no reference channel.
    static constexpr int32_t NO_REFERENCE = -1;

    CMontageData() { Reset(); }
    CMontageData(const CMontageData&) = default;
    CMontageData& operator=(const CMontageData&) = default;
    virtual ~CMontageData() = default;

    void assign(const CMontageData& other) { *this = other; }
    // Type 0 and Y range 0.5; title and channels stay.
    void Reset();

    // Appends the montage's record: its parameters line, its title line and its channel
    // lines between a begin and an end line. The parameters line carries the reference
    // channel of the montage list the montage belongs to (NO_REFERENCE when there is
    // none). Always true.
    bool WriteFile(wxOutputStream& out, int32_t reference_ch_index = NO_REFERENCE) const;
    // Reads the next montage record. False at the montage entry's end line, or when no
    // channel list follows; values of a parameters line read before stay. A record
    // without a parameters line keeps the title, range and type the montage had. The
    // reference channel its parameters line carries goes to *reference_ch_index when given.
    bool ReadFile(wxInputStream& in, int32_t* reference_ch_index = nullptr);

    // Links every montage channel's electrodes to display channels of the list, in order
    // (the links point into it); "Ref" goes to the display channel of reference_ch_index
    // when there is one.
    void UpdateEEGMontageChannels(const std::vector<CDisplayChannel>* channels,
                                  int32_t reference_ch_index = NO_REFERENCE);
    // The band powers of every montage channel, in order (CMontageChannelData). Always 0.
    int CalculatePower();

    // Each builder overwrites the montage with one built-in montage: title, type, Y range
    // 0.5 and 18 or 16 fresh channels with their electrode labels.
    void CreateMontage_LB_18_1();
    void CreateMontage_LB_18_2();
    void CreateMontage_LB_18_3();
    void CreateMontage_LB_16_1();
    void CreateMontage_LB_16_2();
    void CreateMontage_LB_16_3();
    void CreateMontage_TB_18_1();
    void CreateMontage_TB_18_2();
    void CreateMontage_TB_16_1();
    void CreateMontage_TB_16_2();
    void CreateMontage_TB_16_3();
    void CreateMontage_R_18_1();
    void CreateMontage_R_18_2();
    void CreateMontage_R_18_3();
    void CreateMontage_R_16_1();
    void CreateMontage_R_16_2();
    void CreateMontage_R_16_3();
    void CreateMontage_R_18_1_Ref();
    void CreateMontage_R_18_2_Ref();
    void CreateMontage_R_18_3_Ref();
    void CreateMontage_R_16_1_Ref();
    void CreateMontage_R_16_2_Ref();
    void CreateMontage_R_16_3_Ref();

    wxString m_title;
    double m_y_range = DEFAULT_Y_RANGE;
    std::vector<CMontageChannelData> m_channels;
    int32_t m_montage_type = TYPE_USER;

private:
    // Overwrites the montage with row `row` of the built-in table.
    void CreateBuiltIn(int row);
};
