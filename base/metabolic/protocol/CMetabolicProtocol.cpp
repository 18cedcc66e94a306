/*
 * Fills protocol records with the built-in tests and turns stages into text. A generator resets
 * the whole record first, then sets type, name and equipment, then appends stages with AddStage,
 * so a Reset after the first AddStage would lose them. Stage times are running totals, not
 * lengths, both in the tables and in the computed work protocol. Numbers bound for names and stage
 * lines pass through FormatNumber, so they carry a point in every locale and the stage lines can
 * be parsed back.
 */
#include "CMetabolicProtocol.h"

#include <wx/intl.h>

#include <charconv>
#include <iterator>

namespace {

// A number as printf formats it in the C locale, whatever the user's locale: "%g" for
// the protocol names, "%.2f" for the stage lines.
wxString FormatNumber(double value, std::chars_format format, int precision)
{
    // The callers pass widened floats. The largest float in fixed format takes a sign, 39 digits,
    // a point and two decimals, 43 characters, so it fits; a double near its maximum would not.
    char text[64];
    const auto result = std::to_chars(std::begin(text), std::end(text), value, format, precision);
    // std::to_chars writes no terminating null, so the length must come from result.ptr.
    return wxString::FromAscii(text, static_cast<size_t>(result.ptr - text));
}

wxString FormatGeneral(double value)
{
    return FormatNumber(value, std::chars_format::general, 6);
}

wxString FormatTwoDecimals(double value)
{
    return FormatNumber(value, std::chars_format::fixed, 2);
}

// A treadmill stage table: elapsed minutes, gradient, speed.
struct TreadmillStage
{
    int32_t number;
    // Counted from the start of the test: BRUCE's 3, 6, 9 are three stages of three minutes each.
    float elapsed;
    float gradient;
    float speed;
};

const TreadmillStage BRUCE[] = {
    {1, 3, 10, 1.7f},  {2, 6, 12, 2.5f},  {3, 9, 14, 3.4f},  {4, 12, 16, 4.2f}, {5, 15, 18, 5.0f},
    {6, 18, 20, 5.5f}, {7, 21, 22, 6.0f}, {8, 24, 24, 6.5f}, {9, 27, 26, 7.0f}, {10, 30, 28, 7.5f},
};

// The number 0 appears twice, so it cannot serve as a key. From the third row on, gradients and
// speeds repeat BRUCE's first seven rows, six minutes later.
const TreadmillStage MODIFIED_BRUCE[] = {
    {0, 3, 0, 1.7f},   {0, 6, 5, 1.7f},   {1, 9, 10, 1.7f},  {2, 12, 12, 2.5f}, {3, 15, 14, 3.4f},
    {4, 18, 16, 4.2f}, {5, 21, 18, 5.0f}, {6, 24, 20, 5.5f}, {7, 27, 22, 6.0f},
};

// The first stage lasts three minutes and the later ones a minute each. Speeds in these tables are
// mph, since Reset leaves m_speed_units at 0.
const TreadmillStage GERKIN[] = {
    {0, 3, 0, 3.5f},    {1, 4, 0, 4.5f},    {2, 5, 2, 4.5f},    {3, 6, 2, 5.0f},    {4, 7, 4, 5.0f},
    {5, 8, 4, 5.5f},    {6, 9, 6, 5.5f},    {7, 10, 6, 6.0f},   {8, 11, 8, 6.0f},   {9, 12, 8, 6.5f},
    {10, 13, 10, 6.5f}, {11, 14, 10, 7.0f}, {12, 15, 12, 7.0f}, {13, 16, 12, 7.5f}, {14, 17, 14, 7.5f},
};

} // namespace

// wxTRANSLATE only marks the text for the catalogs, so a reader has to translate an entry when
// showing it. MET_BIKE_CADENCE is 4, one past the end, and must be mapped to the bike entry before
// indexing.
const wxString CMetabolicProtocol::MET_EQUIPMENT_LIST[CMetabolicProtocol::NUM_EQUIPMENT_NAMES] = {
    wxTRANSLATE("Treadmill"),
    wxTRANSLATE("Bike"),
    wxTRANSLATE("Ergometer"),
    wxTRANSLATE("None"),
};

wxString CMetabolicProtocolStage::GetOutputString() const
{
    // The first Bruce stage gives "1^3.00^10.00^1.70".
    return wxString::Format(wxT("%d^%s^%s^%s\n"), m_stage_number, FormatTwoDecimals(m_elapsed_time),
                            FormatTwoDecimals(m_param1), FormatTwoDecimals(m_param2));
}

void CMetabolicProtocol::Reset()
{
    m_name = wxGetTranslation(wxT("Protocol"));
    m_baseline_seconds = 10;
    m_baseline_message.clear();
    m_prestart_message = wxGetTranslation(wxT("Disconnect the large tubing connected to the mask from the mixing "
                                              "chamber \n When the counter reaches zero\n Reconnect the large tubing "
                                              "to the mixing chamber"));
    m_type = 0;
    m_equipment = MET_TREADMILL;
    m_stages.clear();
    m_recovery_value = 0.0;
    m_speed_units = 0;
}

void CMetabolicProtocol::StartBuiltIn(const wxString& name, MET_PROTOCOL_EQUIPMENT equipment)
{
    // Must come first: Reset sets type 0, the default name and an empty stage list.
    Reset();
    m_type = 1;
    m_name = wxGetTranslation(name);
    m_equipment = equipment;
}

void CMetabolicProtocol::AddStage(int32_t number, float elapsed, float param1, float param2)
{
    CMetabolicProtocolStage stage;
    stage.m_stage_number = number;
    stage.m_elapsed_time = elapsed;
    stage.m_param1 = param1;
    stage.m_param2 = param2;
    m_stages.push_back(stage);
}

void CMetabolicProtocol::CreateRMRProtocol()
{
    StartBuiltIn(wxT("RMR"), MET_NO_EQUIPMENT);
    AddStage(0, 15, 0, 3.5f);
}

void CMetabolicProtocol::CreateBruceProtocol()
{
    StartBuiltIn(wxT("Bruce"), MET_TREADMILL);
    for (const TreadmillStage& stage : BRUCE)
        AddStage(stage.number, stage.elapsed, stage.gradient, stage.speed);
}

void CMetabolicProtocol::CreateModifiedBruceProtocol()
{
    StartBuiltIn(wxT("Mod. Bruce"), MET_TREADMILL);
    for (const TreadmillStage& stage : MODIFIED_BRUCE)
        AddStage(stage.number, stage.elapsed, stage.gradient, stage.speed);
}

void CMetabolicProtocol::CreateGerkinProtocol()
{
    StartBuiltIn(wxT("Gerkin"), MET_TREADMILL);
    for (const TreadmillStage& stage : GERKIN)
        AddStage(stage.number, stage.elapsed, stage.gradient, stage.speed);
}

void CMetabolicProtocol::CreateWattProtocol(MET_PROTOCOL_EQUIPMENT equipment, int start, int increment,
                                            float stageMinutes, int restSeconds, int stages, int warmupWork,
                                            float warmupMinutes)
{
    Reset();
    m_type = 1;
    m_baseline_seconds = 10;
    m_equipment = equipment;

    static const wxChar* const NAME_PATTERNS[] = {wxT("Treadmill %g-%d-%d"), wxT("Bike %g-%d-%d"),
                                                  wxT("Rowing %g-%d-%d"), wxT("Misc %g-%d-%d"), wxT("Bike %g-%d-%d")};
    // The range check also guards the array index below, which equals the equipment value.
    if (equipment >= MET_TREADMILL && equipment <= MET_BIKE_CADENCE) {
        const bool bike = equipment == MET_BIKE || equipment == MET_BIKE_CADENCE;
        // The stage minutes go in as text, formatted with a point in every locale.
        wxString pattern = wxGetTranslation(NAME_PATTERNS[equipment]);
        pattern.Replace(wxT("%g"), wxT("%s"), false);
        // A bike with 2.5 minutes, increment 25 and start 50 becomes "Bike 2.5-25-50" when
        // untranslated.
        m_name = wxString::Format(pattern, FormatGeneral(stageMinutes), increment, bike ? start : restSeconds);
    }

    // Incremented before use, so work stages start at 0 without a warm-up and at 1 after one.
    int32_t number = -1;
    float elapsed = 0;
    if (warmupWork > 0 && warmupMinutes > 0) {
        number = 0;
        elapsed = warmupMinutes;
        AddStage(number, elapsed, static_cast<float>(warmupWork), -1);
    }
    if (stages <= 0)
        return;
    // Whole minutes only: 90 seconds give a rest of 1 minute.
    const int rest_minutes = restSeconds / 60;
    int work = start + increment;
    for (int k = 0; k < stages; ++k) {
        ++number;
        elapsed += stageMinutes;
        AddStage(number, elapsed, static_cast<float>(work), -1);
        // With start 50, increment 25, 3 minutes, 60 seconds' rest, 2 stages and a warm-up of 20 W
        // for 2 minutes, the list is 20 W to minute 2, 75 W to 5, 0 to 6, 100 W to 9 and 0 to 10.
        // The last work stage gets a rest too.
        if (restSeconds >= 60) {
            ++number;
            elapsed += static_cast<float>(rest_minutes);
            AddStage(number, elapsed, 0, -1);
        }
        work += increment;
    }
}
