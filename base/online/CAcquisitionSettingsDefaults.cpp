// The default definition of a new computed channel, built from the menu command alone. It
// lives with the online calculations, whose catalogs name and give units to the channels of
// their menu ranges: the acquisition settings themselves stay below them (the ground floor).
#include "CAcquisitionSettings.h"

#include "CPlurimondConstants.h"
#include "CZvoOnlineCalcData.h"

#include <wx/intl.h>

#include <vector>

namespace {

// How a default row sets the units of the new channel.
enum class Units
{
    SOURCE,        // the source's units stay
    FIXED,         // a units word, looked up in the message catalog
    AS_IS,         // a units text used unchanged
    SOURCE_PLUS,   // the source's units followed by a suffix from the message catalog
    SQUARED,       // the source's units times themselves
    DEFAULT_AS_IS, // only the default units change, to a text used unchanged
};

// Parameter 1 of the FIR filter and power functions is half the sampling speed.
const bool HALF_SPEED = true;

struct DefaultRow
{
    int type;
    int first_subtype;
    int last_subtype;
    double parameters[4]; // parameters 1 to 4
    std::vector<double> extra;
    Units units;
    const char* text;
    bool half_speed = false; // parameter 1 becomes half the sampling speed
};

// The first row that matches a function type and subtype gives its defaults; a function
// without a row keeps parameters 0, 0, 0, 0 and the source's units.
const DefaultRow DEFAULT_ROWS[] = {
    {1, 0, 0, {0, 0, 60, 3}, {}, Units::FIXED, wxTRANSLATE("bpm")},
    {1, 1, 1, {0, 0, 60, 3}, {}, Units::FIXED, wxTRANSLATE("Hz")},
    {1, 2, 2, {0, 0, 60, 3}, {}, Units::FIXED, wxTRANSLATE("sec")},
    {1, 6, 8, {0, 0, 60, 3}, {}, Units::SOURCE_PLUS, wxTRANSLATE("/s")},
    {1, 11, 11, {0, 0, 60, 3}, {}, Units::DEFAULT_AS_IS, "#"},
    {1, 12, 14, {0, 0, 60, 3}, {}, Units::FIXED, wxTRANSLATE("msec")},
    {1, 15, 15, {0, 0, 60, 3}, {}, Units::DEFAULT_AS_IS, "%"},
    {1, 0, 16, {0, 0, 60, 3}, {}, Units::SOURCE, nullptr},
    {2, 0, 3, {0, 0, 0, 0}, {}, Units::SOURCE_PLUS, wxTRANSLATE(".s")},
    {3, 0, 0, {0, 0, 0, 0}, {}, Units::SOURCE_PLUS, wxTRANSLATE("/s")},
    {4, 0, 2, {-1, 0, 5, 0.45}, {760, 0, 0, 0}, Units::FIXED, wxTRANSLATE("liters")},
    {4, 7, 7, {-1, 0, 5, 0.45}, {760, 0, 0, 0}, Units::FIXED, wxTRANSLATE("liters")},
    {4, 8, 8, {-1, 0, 5, 0.45}, {760, 0, 0, 1}, Units::FIXED, wxTRANSLATE("liters")},
    {4, 3, 3, {0, 0, 50, 2}, {100, 21}, Units::FIXED, wxTRANSLATE("L/min/kg")},
    {4, 4, 4, {0, 0, 50, 2}, {100, 0.04}, Units::FIXED, wxTRANSLATE("L/min/kg")},
    {4, 5, 5, {10, 50, 8, 0}, {}, Units::AS_IS, "#"},
    {4, 6, 6, {0, 0, 0, 0}, {}, Units::FIXED, wxTRANSLATE("Watts")},
    {4, 9, 9, {0, 0, 0, 0}, {}, Units::FIXED, wxTRANSLATE("Liters/min")},
    {6, 0, 0, {0, 0, 0, 0}, {}, Units::SOURCE, nullptr},
    {7, 0, 0, {0, 0, 51, 0}, {}, Units::SOURCE, nullptr, HALF_SPEED},
    {7, 1, 1, {60, 1, 0, 0}, {}, Units::SOURCE, nullptr},
    {8, 0, 0, {1, 0, 3, 0}, {}, Units::SOURCE, nullptr},
    {10, 0, 0, {0, 0, 51, 2}, {}, Units::SOURCE, nullptr, HALF_SPEED},
    {11, 5, 7, {0, 0, 60, 3}, {}, Units::FIXED, wxTRANSLATE("ms.ms")},
    {11, 0, 8, {0, 0, 60, 3}, {}, Units::SOURCE, nullptr},
    {12, 0, 0, {12, 8, 51, 0}, {}, Units::SOURCE, nullptr},
    {12, 1, 1, {40, 12, 51, 0}, {}, Units::SOURCE, nullptr},
    {12, 2, 2, {7, 4, 51, 0}, {}, Units::SOURCE, nullptr},
    // The single-precision 0.1 of the band's lower edge, widened.
    {12, 3, 3, {3, static_cast<double>(0.1f), 51, 0}, {}, Units::SOURCE, nullptr},
    {12, 4, 4, {15, 12, 51, 0}, {}, Units::SOURCE, nullptr},
    {12, 5, 5, {18, 15, 51, 0}, {}, Units::SOURCE, nullptr},
    {12, 6, 6, {40, 18, 51, 0}, {}, Units::SOURCE, nullptr},
    {12, 7, 15, {0, 0, 51, 0}, {}, Units::SQUARED, nullptr},
    {12, 16, 16, {0, 0, 51, 0}, {}, Units::AS_IS, "#"},
    {14, 0, 6, {0, 0, 0, 0}, {}, Units::AS_IS, "#"},
    {17, 0, 1, {0, 1, 1, 1}, {1, 1, 4}, Units::FIXED, wxTRANSLATE("uL")},
    {17,
     2,
     2,
     {120000, 0, 1635, 2345},
     {500, 4, 1000, 3, 2000, 2, 3000, 1, 4000, 0.5, 5000, 0.5, 25, 4.5, 2},
     Units::FIXED,
     wxTRANSLATE("uL")},
    {17,
     3,
     4,
     {120000, 0, 1635, 2345},
     {500, 4, 1000, 3, 2000, 2, 3000, 1, 4000, 0.5, 5000, 0.5, 25, 4.5, 2},
     Units::FIXED,
     wxTRANSLATE("uS")},
    {17, 5, 5, {0, 0, 0, 0}, {}, Units::FIXED, wxTRANSLATE("uL")},
    {19, 0, 3, {0, 0, 0, 0}, {}, Units::AS_IS, "#"},
    {19, 4, 4, {500, 100, 0, 0}, {}, Units::FIXED, wxTRANSLATE("msec")},
    {20, 0, 0, {0, 0, 0, 0}, {}, Units::FIXED, wxTRANSLATE("ml")},
    {21, 0, 2, {0, 1, 0, 0}, {}, Units::FIXED, wxTRANSLATE("degC")},
    {22, 0, 0, {0, 0, 0, 0}, {}, Units::FIXED, wxTRANSLATE("mmHg")},
    {23, 0, 0, {0, 0, 0, 0}, {}, Units::FIXED, wxTRANSLATE("pixel/sec")},
    {23, 1, 1, {0, 0, 0, 0}, {}, Units::FIXED, wxTRANSLATE("#")},
    {23, 2, 2, {0, 0, 0, 0}, {}, Units::FIXED, wxTRANSLATE("pixel")},
};

const DefaultRow* FindDefaultRow(int type, int subtype)
{
    for (const DefaultRow& row : DEFAULT_ROWS) {
        if (row.type == type && row.first_subtype <= subtype && subtype <= row.last_subtype)
            return &row;
    }
    return nullptr;
}

// The four id ranges of the online calculations, with their label and units tables.
struct OnlineRange
{
    int first_id;
    int last_id;
    int type;
    const std::vector<wxString>* labels;
    const std::vector<wxString>* units;
};

const OnlineRange ONLINE_RANGES[] = {
    {22212, 22230, 100, &CZvoOnlineCalcData::Online_PVLOOP_Short_Labels, &CZvoOnlineCalcData::Online_PVLOOP_Units},
    {22233, 22248, 101, &CZvoOnlineCalcData::Online_BP_Short_Labels, &CZvoOnlineCalcData::Online_BP_Units},
    {22251, 22262, 102, &CZvoOnlineCalcData::Online_MB_Short_Labels, &CZvoOnlineCalcData::Online_MB_Units},
    {22265, 22282, 103, &CZvoOnlineCalcData::Online_MC_Short_Labels, &CZvoOnlineCalcData::Online_MC_Units},
};

// Entry index of a catalog table, or an empty text while the table does not hold it.
wxString TableEntry(const std::vector<wxString>& table, int index)
{
    return index >= 0 && static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)] : wxString();
}

// What a command id stands for: the function type and subtype with the short label of
// the new channel; type -1 for an id that stands for no function.
struct FunctionChoice
{
    int type = -1;
    int subtype = 0;
    wxString label;
    const OnlineRange* online = nullptr;
};

FunctionChoice DecodeCommand(int command_id)
{
    FunctionChoice choice;
    if (command_id <= CPlurimondConstants::COMP_FN_OVERFLOW_MENU_ID) {
        int category = 0;
        int subtype = 0;
        if (!CPlurimondConstants::DecodeFunctionId(CPlurimondConstants::m_Comp_fn_MENU_ID_START,
                                                   CPlurimondConstants::NUM_COMP_FN_CATEGORIES, command_id, category,
                                                   subtype))
            return choice;
        choice.type = category;
        choice.subtype = subtype;
        // Piece 0 of the category row is its name, the pieces after it the subtypes' short
        // names; a row with fewer pieces gives its last one.
        const wxArrayString pieces =
            CPlurimondConstants::SplitCategoryRow(CPlurimondConstants::m_Comp_fn_Categories_ShortForm[category]);
        const size_t wanted = static_cast<size_t>(subtype) + 1;
        if (!pieces.empty())
            choice.label = pieces[wanted < pieces.size() ? wanted : pieces.size() - 1];
        return choice;
    }
    for (const OnlineRange& range : ONLINE_RANGES) {
        if (range.first_id <= command_id && command_id <= range.last_id) {
            choice.type = range.type;
            choice.subtype = command_id - range.first_id + 1;
            choice.label = TableEntry(*range.labels, choice.subtype);
            choice.online = &range;
            return choice;
        }
    }
    return choice;
}

void ApplyUnits(const DefaultRow& row, const wxString& source_units, CChannelUnitsSettings& units)
{
    switch (row.units) {
    case Units::SOURCE:
        return;
    case Units::FIXED:
        units.m_units = wxGetTranslation(wxString::FromUTF8(row.text));
        break;
    case Units::AS_IS:
        units.m_units = wxString::FromUTF8(row.text);
        break;
    case Units::SOURCE_PLUS:
        units.m_units = source_units + wxGetTranslation(wxString::FromUTF8(row.text));
        break;
    case Units::SQUARED:
        units.m_units = source_units + wxT("*") + source_units;
        break;
    case Units::DEFAULT_AS_IS:
        units.m_default_units = wxString::FromUTF8(row.text);
        return;
    }
    units.m_default_units = units.m_units;
}

} // namespace

CCompChannelSettings CAcquisitionSettings::GetCompChannelSettings(int command_id, int source_channel,
                                                                  CChannelUnitsSettings* units) const
{
    // With no analog record at all, a default record stands in for the source.
    const CChannelUnitsSettings fallback;
    const CChannelUnitsSettings* source = GetChannelUnitsSettings(source_channel);
    if (!source)
        source = m_ain_calibration.empty() ? &fallback : &m_ain_calibration.front();
    // Copies: the record to fill may be the source record itself.
    const wxString source_title = source->GetTitle();
    const wxString source_units = source->m_units;

    CChannelUnitsSettings scratch;
    CChannelUnitsSettings& target = units ? *units : scratch;

    CCompChannelSettings settings;
    for (int& channel : settings.m_source_channels)
        channel = source_channel;
    settings.m_parameters[0] = m_speed;

    const FunctionChoice choice = DecodeCommand(command_id);
    settings.m_function_type = choice.type;
    settings.m_subtype = choice.subtype;
    settings.m_title = choice.label + wxT("(") + source_title + wxT(")");
    settings.m_expression = wxT("A");

    if (&target != source)
        target.m_units = source_units;
    target.m_default_units = target.m_units;

    if (choice.online) {
        target.m_units = TableEntry(*choice.online->units, choice.subtype);
        target.m_default_units = target.m_units;
        return settings;
    }
    if (const DefaultRow* row = FindDefaultRow(choice.type, choice.subtype)) {
        for (int i = 0; i < 4; ++i)
            settings.m_parameters[i + 1] = row->parameters[i];
        if (row->half_speed)
            settings.m_parameters[1] = m_speed / 2;
        settings.m_extra_parameters = row->extra;
        ApplyUnits(*row, source_units, target);
    }
    // Channel Math starts with the source index in each of its four extra parameters.
    if (choice.type == 6)
        settings.m_extra_parameters.assign(4, static_cast<double>(source_channel));
    return settings;
}
