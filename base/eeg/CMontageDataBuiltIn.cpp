// The built-in montages of the 10-20 electrode system.
#include "CMontageData.h"

#include <wx/tokenzr.h>

namespace {

// One built-in montage. A bipolar montage lists "active-reference" pairs; a referential
// one lists its active electrodes, each against the montage's reference. Labels are
// compared case-sensitively with the inputs' labels, so they are written exactly so.
struct BuiltInMontage
{
    // Both pointers refer to constant text, so a row owns nothing and can be copied freely.
    const wchar_t* title;
    int32_t type;
    // Words separated by blanks, top trace first; the number of words is the number of channels.
    const wchar_t* channels;
};

// Active electrodes of the referential montages. Each list serves two rows of the table, one
// against Cz and one against Ref, so an edit changes both montages. Cz is left out, since against
// Cz it would be subtracted from itself.
const wchar_t R_18_1[] = L"F7 T3 T5 FP1 F3 C3 P3 O1 Fz Pz FP2 F4 C4 P4 O2 F8 T4 T6";
// Midline first, then left and right electrodes in pairs, such as FP1 FP2 and F3 F4.
const wchar_t R_18_2[] = L"Fz Pz FP1 FP2 F3 F4 C3 C4 P3 P4 O1 O2 F7 F8 T3 T4 T5 T6";
// The same pairs, but with F7 to T6 moved to the front and the midline to the end.
const wchar_t R_18_3[] = L"F7 F8 T3 T4 T5 T6 FP1 FP2 F3 F4 C3 C4 P3 P4 O1 O2 Fz Pz";
// The 16-channel lists are the 18-channel lists of the same number without Fz and Pz, the other
// electrodes keeping their order.
const wchar_t R_16_1[] = L"F7 T3 T5 FP1 F3 C3 P3 O1 FP2 F4 C4 P4 O2 F8 T4 T6";
const wchar_t R_16_2[] = L"FP1 FP2 F3 F4 C3 C4 P3 P4 O1 O2 F7 F8 T3 T4 T5 T6";
const wchar_t R_16_3[] = L"F7 F8 T3 T4 T5 T6 FP1 FP2 F3 F4 C3 C4 P3 P4 O1 O2";

// The row number is the key: the CreateMontage methods pass it as a literal, so inserting or
// moving a row means changing those numbers too. Rows 0 to 10 are bipolar, 11 to 16 use Cz and 17
// to 22 use Ref. Where a channel list spans two literals, the first must end in a blank; without
// it "T4-T6" and "T6-O2" would join into one word and a channel would be lost.
const BuiltInMontage BUILT_IN[] = {
    {L"Longitudinal Bipolar Montage: LB-18.1", CMontageData::TYPE_BIPOLAR,
     L"FP1-F7 F7-T3 T3-T5 T5-O1 FP1-F3 F3-C3 C3-P3 P3-O1 Fz-Cz Cz-Pz FP2-F4 F4-C4 C4-P4 P4-O2 FP2-F8 F8-T4 T4-T6 "
     L"T6-O2"},
    {L"Longitudinal Bipolar Montage: LB-18.2", CMontageData::TYPE_BIPOLAR,
     L"Fz-Cz Cz-Pz FP1-F3 F3-C3 C3-P3 P3-O1 FP2-F4 F4-C4 C4-P4 P4-O2 FP1-F7 F7-T3 T3-T5 T5-O1 FP2-F8 F8-T4 T4-T6 "
     L"T6-O2"},
    {L"Longitudinal Bipolar Montage: LB-18.3", CMontageData::TYPE_BIPOLAR,
     L"FP1-F7 F7-T3 T3-T5 T5-O1 FP2-F8 F8-T4 T4-T6 T6-O2 FP1-F3 F3-C3 C3-P3 P3-O1 FP2-F4 F4-C4 C4-P4 P4-O2 Fz-Cz "
     L"Cz-Pz"},
    {L"Longitudinal Bipolar Montage: LB-16.1", CMontageData::TYPE_BIPOLAR,
     L"FP1-F7 F7-T3 T3-T5 T5-O1 FP1-F3 F3-C3 C3-P3 P3-O1 FP2-F4 F4-C4 C4-P4 P4-O2 FP2-F8 F8-T4 T4-T6 T6-O2"},
    {L"Longitudinal Bipolar Montage: LB-16.2", CMontageData::TYPE_BIPOLAR,
     L"FP1-F3 F3-C3 C3-P3 P3-O1 FP2-F4 F4-C4 C4-P4 P4-O2 FP1-F7 F7-T3 T3-T5 T5-O1 FP2-F8 F8-T4 T4-T6 T6-O2"},
    {L"Longitudinal Bipolar Montage: LB-16.3", CMontageData::TYPE_BIPOLAR,
     L"FP1-F7 F7-T3 T3-T5 T5-O1 FP2-F8 F8-T4 T4-T6 T6-O2 FP1-F3 F3-C3 C3-P3 P3-O1 FP2-F4 F4-C4 C4-P4 P4-O2"},
    {L"Transverse Bipolar Montage: TB-18.1", CMontageData::TYPE_BIPOLAR,
     L"F7-FP1 FP1-FP2 FP2-F8 F7-F3 F3-Fz Fz-F4 F4-F8 T3-C3 C3-Cz Cz-C4 C4-T4 T5-P3 P3-Pz Pz-P4 P4-T6 T5-O1 O1-O2 "
     L"O2-T6"},
    {L"Transverse Bipolar Montage: TB-18.2", CMontageData::TYPE_BIPOLAR,
     L"FP1-FP2 F7-F3 F3-Fz Fz-F4 F4-F8 A1-T3 T3-C3 C3-Cz Cz-C4 C4-T4 T4-A2 T5-P3 P3-Pz Pz-P4 P4-T6 O1-O2 Fz-Cz "
     L"Cz-Pz"},
    {L"Transverse Bipolar Montage: TB-16.1", CMontageData::TYPE_BIPOLAR,
     L"F7-FP1 FP1-FP2 FP2-F8 F7-F3 F3-Fz Fz-F4 F4-F8 T3-C3 C3-Cz Cz-C4 C4-T4 T5-P3 P3-Pz Pz-P4 P4-T6 O1-O2"},
    {L"Transverse Bipolar Montage: TB-16.2", CMontageData::TYPE_BIPOLAR,
     L"FP1-FP2 F7-F3 F3-Fz Fz-F4 F4-F8 A1-T3 T3-C3 C3-Cz Cz-C4 C4-T4 T4-A2 T5-P3 P3-Pz Pz-P4 P4-T6 O1-O2"},
    {L"Transverse Bipolar Montage: TB-16.3", CMontageData::TYPE_BIPOLAR,
     L"F7-FP1 FP2-F8 F7-F3 F3-Fz Fz-F4 F4-F8 T3-C3 C3-Cz Cz-C4 C4-T4 T5-P3 P3-Pz Pz-P4 P4-T6 T5-O1 O2-T6"},
    {L"Referential Montage: R-18.1 wrt Cz", CMontageData::TYPE_REFERENTIAL_CZ, R_18_1},
    {L"Referential Montage: R-18.2 wrt Cz", CMontageData::TYPE_REFERENTIAL_CZ, R_18_2},
    {L"Referential Montage: R-18.3 wrt Cz", CMontageData::TYPE_REFERENTIAL_CZ, R_18_3},
    {L"Referential Montage: R-16.1 wrt Cz", CMontageData::TYPE_REFERENTIAL_CZ, R_16_1},
    {L"Referential Montage: R-16.2 wrt Cz", CMontageData::TYPE_REFERENTIAL_CZ, R_16_2},
    {L"Referential Montage: R-16.3 wrt Cz", CMontageData::TYPE_REFERENTIAL_CZ, R_16_3},
    {L"Referential Montage: R-18.1 wrt Ref", CMontageData::TYPE_REFERENTIAL_REF, R_18_1},
    {L"Referential Montage: R-18.2 wrt Ref", CMontageData::TYPE_REFERENTIAL_REF, R_18_2},
    {L"Referential Montage: R-18.3 wrt Ref", CMontageData::TYPE_REFERENTIAL_REF, R_18_3},
    {L"Referential Montage: R-16.1 wrt Ref", CMontageData::TYPE_REFERENTIAL_REF, R_16_1},
    {L"Referential Montage: R-16.2 wrt Ref", CMontageData::TYPE_REFERENTIAL_REF, R_16_2},
    {L"Referential Montage: R-16.3 wrt Ref", CMontageData::TYPE_REFERENTIAL_REF, R_16_3},
};

} // namespace

// The row must lie in 0 to 22. Only labels are filled in: the new channels have null links, zero
// positions and no powers, so UpdateEEGMontageChannels has to run before a trace can be formed.
void CMontageData::CreateBuiltIn(int row)
{
    const BuiltInMontage& montage = BUILT_IN[row];
    m_title = montage.title;
    m_montage_type = montage.type;
    m_y_range = DEFAULT_Y_RANGE;
    // Without this the new channels would be added below those of the previous montage.
    m_channels.clear();
    // Read only for referential rows; bipolar rows name a reference in each word. "Cz" is later
    // linked by label, while "Ref" goes to the reference channel index first.
    const wxString reference = montage.type == TYPE_REFERENTIAL_CZ ? wxT("Cz") : wxT("Ref");
    // With a blank as the delimiter the tokenizer skips empty tokens, so a doubled blank adds no
    // channel.
    wxStringTokenizer words(montage.channels, wxT(" "));
    while (words.HasMoreTokens()) {
        const wxString word = words.GetNextToken();
        // "FP1-F7" splits at its first hyphen into active FP1 and reference F7; in a referential
        // row against Cz the word "F7" becomes active F7 with reference Cz.
        if (montage.type == TYPE_BIPOLAR)
            m_channels.emplace_back(word.BeforeFirst('-'), word.AfterFirst('-'));
        else
            m_channels.emplace_back(word, reference);
    }
}

// Each number must be the row whose title carries the same name. The three 18-channel rows come
// first, so LB-16.1 is row 3.
void CMontageData::CreateMontage_LB_18_1() { CreateBuiltIn(0); }
void CMontageData::CreateMontage_LB_18_2() { CreateBuiltIn(1); }
void CMontageData::CreateMontage_LB_18_3() { CreateBuiltIn(2); }
void CMontageData::CreateMontage_LB_16_1() { CreateBuiltIn(3); }
void CMontageData::CreateMontage_LB_16_2() { CreateBuiltIn(4); }
void CMontageData::CreateMontage_LB_16_3() { CreateBuiltIn(5); }
// This group starts at row 6 and has two 18-channel rows, which puts TB-16.1 at row 8.
void CMontageData::CreateMontage_TB_18_1() { CreateBuiltIn(6); }
void CMontageData::CreateMontage_TB_18_2() { CreateBuiltIn(7); }
void CMontageData::CreateMontage_TB_16_1() { CreateBuiltIn(8); }
void CMontageData::CreateMontage_TB_16_2() { CreateBuiltIn(9); }
void CMontageData::CreateMontage_TB_16_3() { CreateBuiltIn(10); }
// Rows 11 to 16, the referential montages against Cz.
void CMontageData::CreateMontage_R_18_1() { CreateBuiltIn(11); }
void CMontageData::CreateMontage_R_18_2() { CreateBuiltIn(12); }
void CMontageData::CreateMontage_R_18_3() { CreateBuiltIn(13); }
void CMontageData::CreateMontage_R_16_1() { CreateBuiltIn(14); }
void CMontageData::CreateMontage_R_16_2() { CreateBuiltIn(15); }
void CMontageData::CreateMontage_R_16_3() { CreateBuiltIn(16); }
// The same six electrode lists against Ref, six rows further on: R-18.1 is row 11 against Cz and
// row 17 here.
void CMontageData::CreateMontage_R_18_1_Ref() { CreateBuiltIn(17); }
void CMontageData::CreateMontage_R_18_2_Ref() { CreateBuiltIn(18); }
void CMontageData::CreateMontage_R_18_3_Ref() { CreateBuiltIn(19); }
void CMontageData::CreateMontage_R_16_1_Ref() { CreateBuiltIn(20); }
void CMontageData::CreateMontage_R_16_2_Ref() { CreateBuiltIn(21); }
void CMontageData::CreateMontage_R_16_3_Ref() { CreateBuiltIn(22); }
