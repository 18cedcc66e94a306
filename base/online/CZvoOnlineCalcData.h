// One online-calculation record.
#pragma once

#include "CZvoPublishedRow.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

class CChannelUnitsSettings;

// The settings and latest results of one online calculation that runs while a block is
// recorded. A value type: copying copies every member (lists by content, the units
// records as pointers) but the published row, which a copy starts without.
//
// Threads. The GUI thread edits the settings. While a recording runs, the record's
// calculator works on copies of the settings it took when it was built, writes its rows
// into m_values (whose size and storage nothing else changes meanwhile) and publishes each
// one; the GUI reads rows only through ReadPublishedRow.
class CZvoOnlineCalcData
{
public:
    // Calculation types: 1 pressure-volume loop, 2 to 9 the blood-pressure bars (bar n is
    // type 2 + n), 10 breath-by-breath metabolic, 11 mixing chamber, 12 vital signs.
    enum
    {
        TYPE_NONE = 0,
        TYPE_PV_LOOP = 1,
        TYPE_BP_FIRST = 2,
        TYPE_BP_LAST = 9,
        TYPE_METABOLIC = 10,
        TYPE_MIXING_CHAMBER = 11,
        TYPE_VITAL_SIGNS = 12,
        NUM_TYPES = 12,
    };

    // Empty lists, no units records, disabled; then Reset.
    CZvoOnlineCalcData();
    CZvoOnlineCalcData(const CZvoOnlineCalcData&) = default;
    CZvoOnlineCalcData& operator=(const CZvoOnlineCalcData&) = default;
    virtual ~CZvoOnlineCalcData() = default;

    // Empties the channel, parameter and result lists; type and export mode 0, no first
    // units record, 200 samples per second, averaging 1, no export file. The widths, the
    // shown outputs, the second units record and the enabled state stay.
    void Reset();
    // n outputs: n zero results, the widths resized to n (new ones 50), outputs 0 .. n-1
    // shown in order. A negative n counts as 0. Reset and PresetData also withdraw the
    // published row.
    void PresetData(int n);
    // Copies every member of other but the results and the published row: what a set-up
    // may change while the record's calculator runs.
    void CopySettings(const CZvoOnlineCalcData& other);

    // ---- The row hand-over: the calculator publishes each row it writes; the GUI thread
    // copies the latest whole row (at most capacity values) and gets the number copied, 0
    // before the first row.
    void PublishRow(const double* values, int count) { m_published.Publish(values, count); }
    int ReadPublishedRow(double* row, int capacity) const { return m_published.Read(row, capacity); }

    std::vector<int32_t> m_channels;    // mapped channel indices of the inputs
    std::vector<double> m_params;       // numeric settings, by position
    std::vector<double> m_values;       // the latest row of results, by output number
    std::vector<int32_t> m_widths;      // value-bar column width of each output, pixels
    std::vector<int32_t> m_values_used; // the outputs shown, in column order
    // Units records of the inputs whose display ranges percent thresholds refer to; not owned.
    CChannelUnitsSettings* m_units1 = nullptr;
    CChannelUnitsSettings* m_units2 = nullptr;
    // Samples per second of the inputs; the calculators turn times in seconds into sample
    // counts with it.
    double m_sampling_rate = 200.0;
    int32_t m_type = TYPE_NONE;
    // 0 no export, 1 each new row goes to the journal, 2 each new row is appended to m_export_file.
    int32_t m_export_mode = 0;
    // 0 off, 1 on, 2 on with the export file's header line written.
    int32_t m_enabled = 0;
    // 1 or more: cycles per row; 0 or less: minus the seconds per row.
    int32_t m_average = 1;
    wxString m_export_file;
    CZvoPublishedRow m_published;

    // The caloric equivalent of one litre of oxygen in kcal for RER 0.70, 0.71, ... 1.00.
    static constexpr int NUM_RER_CALORIC_EQUIVALENTS = 31;
    static const double RER_CALORIC_EQ_TABLE[NUM_RER_CALORIC_EQUIVALENTS];
    // The table row of a RER: trunc((RER - 0.70) * 100 + 0.5), limited to 0 ... 30; 0 for a
    // RER that is not a number, infinite or too large for the row to fit 32 bits.
    static int RerCaloricIndex(double rer);
    // The share of fat in the energy in percent at a RER: (1 - RER) * 100 / 0.3 limited to
    // 0 ... 100 by two comparisons, so that a RER that is not a number gives one; the
    // carbohydrates' share is 100 minus it.
    static double FatShare(double rer);

    // ---- Parameter catalogs, indexed by parameter number; a parameter's number is its
    // identity in every result row, results column, column mask and value-bar column.
    // Built once at program load with their English texts; nothing writes to them
    // afterwards, and a reader that needs other texts changes its own copy.

    // The pressure-volume loop: the 31 per-beat parameters of the online calculation
    // (0 to 19) and of the offline analysis (all). Long labels name them in lists and
    // menus, short labels head value-bar columns and the computed channels fed by the
    // online calculation, decimals give the digits after the point of a shown value.
    static constexpr int NUM_PVLOOP_PARAMETERS = 31;
    static const std::vector<wxString> Online_PVLOOP_Long_Labels;
    static const std::vector<wxString> Online_PVLOOP_Short_Labels;
    static const std::vector<wxString> Online_PVLOOP_Units;
    static const std::vector<int32_t> PVLOOP_Decimal_Resolution;

    // The offline analysis modules' catalogs, which no online calculation reads. The spike
    // (NEURO) and lymphatic-contraction (LC) catalogs have no short labels: their modules
    // head their columns with the long labels. Dose response (DR) has no units. Index 0 of
    // every catalog is the row's running number; index 1 of the action-potential (AP) and
    // respiratory (RESP) catalogs is the cycle's time in seconds.
    static constexpr int NUM_NEURO_PARAMETERS = 12;
    static const std::vector<wxString> Online_NEURO_Long_Labels;
    static const std::vector<wxString> Online_NEURO_Units;
    static const std::vector<int32_t> NEURO_Decimal_Resolution;

    static constexpr int NUM_LC_PARAMETERS = 13;
    static const std::vector<wxString> Online_LC_Long_Labels;
    static const std::vector<wxString> Online_LC_Units;
    static const std::vector<int32_t> LC_Decimal_Resolution;

    static constexpr int NUM_AP_PARAMETERS = 16;
    static const std::vector<wxString> Online_AP_Long_Labels;
    static const std::vector<wxString> Online_AP_Short_Labels;
    static const std::vector<wxString> Online_AP_Units;
    static const std::vector<int32_t> AP_Decimal_Resolution;

    static constexpr int NUM_DR_PARAMETERS = 7;
    static const std::vector<wxString> Online_DR_Long_Labels;
    static const std::vector<wxString> Online_DR_Short_Labels;
    static const std::vector<int32_t> DR_Decimal_Resolution;

    static constexpr int NUM_RESP_PARAMETERS = 14;
    static const std::vector<wxString> Online_RESP_Long_Labels;
    static const std::vector<wxString> Online_RESP_Short_Labels;
    static const std::vector<wxString> Online_RESP_Units;
    static const std::vector<int32_t> RESP_Decimal_Resolution;

    // The blood-pressure analysis: 138 per-beat parameters, of which 0 to 16 are the outputs
    // of the online blood-pressure calculation. Rows 8 to 33 measure pressure channel 1,
    // the three blocks after them channels 2 to 4; rows 112 to 136 are values taken at
    // marks and row 137 the mark.
    static constexpr int NUM_BP_PARAMETERS = 138;
    static const std::vector<wxString> Online_BP_Long_Labels;
    static const std::vector<wxString> Online_BP_Short_Labels;
    static const std::vector<wxString> Online_BP_Units;
    static const std::vector<int32_t> BP_Decimal_Resolution;

    // The breath-by-breath (MB) and mixing-chamber (MC) metabolic calculations; the last row
    // of each is the mark, whose unit is empty. The MC catalog also gives the default top
    // and bottom of each parameter's Y axis in the online graphs.
    static constexpr int NUM_MB_PARAMETERS = 21;
    static const std::vector<wxString> Online_MB_Long_Labels;
    static const std::vector<wxString> Online_MB_Short_Labels;
    static const std::vector<wxString> Online_MB_Units;
    static const std::vector<int32_t> MB_Decimal_Resolution;

    static constexpr int NUM_MC_PARAMETERS = 20;
    static const std::vector<wxString> Online_MC_Long_Labels;
    static const std::vector<wxString> Online_MC_Short_Labels;
    static const std::vector<wxString> Online_MC_Units;
    static const std::vector<int32_t> MC_Decimal_Resolution;
    static const std::vector<float> Online_MC_YMAX;
    static const std::vector<float> Online_MC_YMIN;

    // The calcium-transient (CA), ECG, evoked-potential (ERP) and electroretinogram (ERG)
    // catalogs. ERP has only long labels and ERG only short labels: those modules use the
    // one list for both roles. ECG and ERP have no units.
    static constexpr int NUM_CA_PARAMETERS = 19;
    static const std::vector<wxString> Online_CA_Long_Labels;
    static const std::vector<wxString> Online_CA_Short_Labels;
    static const std::vector<wxString> Online_CA_Units;
    static const std::vector<int32_t> CA_Decimal_Resolution;

    static constexpr int NUM_ECG_PARAMETERS = 36;
    static const std::vector<wxString> Online_ECG_Long_Labels;
    static const std::vector<wxString> Online_ECG_Short_Labels;
    static const std::vector<int32_t> ECG_Decimal_Resolution;

    static constexpr int NUM_ERP_PARAMETERS = 18;
    static const std::vector<wxString> Online_ERP_Long_Labels;
    static const std::vector<int32_t> ERP_Decimal_Resolution;

    static constexpr int NUM_ERG_PARAMETERS = 29;
    static const std::vector<wxString> Online_ERG_Short_Labels;
    static const std::vector<wxString> Online_ERG_Units;
    static const std::vector<int32_t> ERG_Decimal_Resolution;

    // ---- The algorithm description pages: one whole HTML document per analysis module,
    // shown by the module's "Algorithms" button; English in every interface language.
    static const wxString ECG_Algorithms;
    static const wxString PV_Algorithms;
    static const wxString AP_Algorithms;
    static const wxString ERG_Algorithms;
    static const wxString MB_Algorithms; // breath by breath
    static const wxString MC_Algorithms; // mixing chamber
    static const wxString DR_Algorithms; // an empty body
    static const wxString SPIKE_Algorithms;
    static const wxString CA_Algorithms;
    static const wxString RESP_Algorithms;
    static const wxString BP_Algorithms;
    static const wxString ERP_Algorithms;
    static const wxString LC_Algorithms;
};
