// An exercise-test protocol of the metabolic cart.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

// The exercise equipment a protocol runs on.
enum MET_PROTOCOL_EQUIPMENT : int32_t
{
    MET_TREADMILL = 0,
    MET_BIKE = 1,
    MET_ERGOMETER = 2,
    MET_NO_EQUIPMENT = 3,
    // A bike with a cadence for each stage.
    MET_BIKE_CADENCE = 4,
};

// One stage: it ends at an elapsed test time and holds two set values.
struct CMetabolicProtocolStage
{
    // The stage line "number^elapsed^param1^param2" and a line feed, the three values
    // with two fraction digits and a point in every locale.
    wxString GetOutputString() const;
    // Fills the stage from a stage line: a whole number and three decimal numbers with a
    // point, fields after the fourth ignored. False at the first field that does not
    // parse; the fields before it are taken already.
    bool ParseString(const wxString& line);

    // A label only; the position in the list gives the order.
    int32_t m_stage_number = 0;
    // Minutes from the start of the first stage at which the stage ends.
    float m_elapsed_time = 0;
    // Treadmill: gradient in percent; other equipment: power in watts.
    float m_param1 = 0;
    // Treadmill: speed; bike with cadence: revolutions per minute; otherwise -1.
    float m_param2 = -1;
};

// The script of a metabolic exercise test: a name, the messages and baseline before it,
// the equipment and the stages. Type 1 marks the built-in protocols, which the
// generators here make. A value type.
class CMetabolicProtocol
{
public:
    // The display names of the equipment values 0 to 3 ("Treadmill", "Bike", "Ergometer",
    // "None"); a bike with a cadence is shown as "Bike". Fixed before any message catalog
    // is loaded.
    static constexpr int NUM_EQUIPMENT_NAMES = 4;
    static const wxString MET_EQUIPMENT_LIST[NUM_EQUIPMENT_NAMES];

    CMetabolicProtocol() { Reset(); }
    CMetabolicProtocol(const CMetabolicProtocol&) = default;
    CMetabolicProtocol& operator=(const CMetabolicProtocol&) = default;
    virtual ~CMetabolicProtocol() = default;

    void assign(const CMetabolicProtocol& other) { *this = other; }
    // Every field to its default; no stages.
    void Reset();

    // Appends the protocol's block; messages are written with "~" for each line feed.
    // 0, or 28 when the stream is not usable (nothing is written) or failed while the
    // block was written.
    int WriteFile(wxOutputStream& out) const;
    // Resets the record and reads the next protocol block: 0 when one was read or the
    // stream ended, -1 at the line "End_of_Protocols_Created", 29 when the stream is not
    // usable at the start (the record is left as it was). found_block, when given, tells
    // whether a name line began a block: text without one gives the default record.
    int ReadFile(wxInputStream& in, bool* found_block = nullptr);

    // Each generator overwrites the whole record with one built-in protocol.
    void CreateRMRProtocol();
    void CreateBruceProtocol();
    void CreateModifiedBruceProtocol();
    void CreateGerkinProtocol();
    // An incremental work protocol: an optional warm-up stage (when both warm-up values
    // are above 0), then `stages` stages of `stageMinutes` whose work rises by
    // `increment` from start + increment, each followed by a rest at work 0 of
    // restSeconds / 60 whole minutes when restSeconds is 60 or more. Named by the
    // equipment's pattern with the stage minutes, the increment and the start (bikes)
    // or the rest seconds (the others); an unknown equipment keeps the default name.
    void CreateWattProtocol(MET_PROTOCOL_EQUIPMENT equipment, int start, int increment, float stageMinutes,
                            int restSeconds, int stages, int warmupWork, float warmupMinutes);

    wxString m_name;
    int32_t m_baseline_seconds = 10;
    // May hold line feeds.
    wxString m_baseline_message;
    wxString m_prestart_message;
    // 1 built-in, 0 the user's.
    int32_t m_type = 0;
    MET_PROTOCOL_EQUIPMENT m_equipment = MET_TREADMILL;
    std::vector<CMetabolicProtocolStage> m_stages;
    // Treadmill: the recovery speed; other equipment: the recovery power in watts.
    double m_recovery_value = 0.0;
    // 0 mph, 1 kph.
    int32_t m_speed_units = 0;

private:
    // Reset, then built-in with the given name and equipment.
    void StartBuiltIn(const wxString& name, MET_PROTOCOL_EQUIPMENT equipment);
    void AddStage(int32_t number, float elapsed, float param1, float param2);
    // The keyword rules that count on every line of a block.
    void ReadKeywordLine(const wxString& keyword, const std::vector<wxString>& fields, bool& in_header);
};
