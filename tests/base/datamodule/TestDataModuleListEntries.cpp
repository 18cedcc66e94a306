// The macro, event, montage and metabolic protocol entries of data and settings files.
#include "DataModuleTestPeer.h"
#include "ListEntriesFill.h"

#include "ZvoTestSupport.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using P = CDataModuleTestPeer;
using zvotest::FillLists;
using zvotest::Macro;
using zvotest::UserMontage;
using zvotest::UserProtocol;
using Writer = int (CDataModule::*)(wxOutputStream&);
using Reader = int (CDataModule::*)(wxInputStream&);

// Calls the given writer through its member pointer and returns the bytes it put in a memory
// stream. A code other than 0 is reported as a failure but does not stop the test, so the caller's
// text comparison still runs and shows how far the writer got.
std::string Write(CDataModule& module, Writer write)
{
    wxMemoryOutputStream out;
    EXPECT_EQ((module.*write)(out), 0);
    return zvotest::BytesOf(out);
}

// Hands back the reader's own code unchecked, so a test that cares about it has to compare it. The
// stream reads straight from the string's memory, which holds because both live until the call
// returns.
int Read(CDataModule& module, Reader read, const std::string& text)
{
    wxMemoryInputStream in(text.data(), text.size());
    return (module.*read)(in);
}

using zvotest::Utf8;

// The field separator of macro records written as "|".
std::string Record(std::string text)
{
    // Each "|" becomes the byte 0x1D, so "BEGIN_MACRO_VECTOR_SETTINGS:|A" reads as keyword,
    // separator, name. A literal passed through here can't contain a "|" that is meant as text.
    for (char& c : text)
        if (c == '|')
            c = '\x1D';
    return text;
}

// Covers the whole list, built-ins first and user montages after them, so comparing two results
// checks number, order and titles at once.
std::vector<std::string> Titles(CDataModule& module)
{
    std::vector<std::string> titles;
    for (const CMontageData& montage : P::m_eeg_montages(module))
        titles.push_back(Utf8(montage.m_title));
    return titles;
}

std::vector<std::string> ProtocolNames(CDataModule& module)
{
    std::vector<std::string> names;
    for (const CMetabolicProtocol& protocol : P::m_metabolic_protocols(module))
        names.push_back(Utf8(protocol.m_name));
    return names;
}

std::vector<std::string> MacroNameTexts(CDataModule& module)
{
    std::vector<std::string> names;
    for (const CMacroSequence& macro : P::m_macros(module))
        names.push_back(Utf8(macro.m_name));
    return names;
}

// The lists of a new document are not empty, as they hold the built-in montages and protocols, yet
// the counts written are 0. The second number of the macro and montage head lines is the count of
// records that follow. The topographic block is written even so, because its values are settings
// of the document: four starts on one line, four stops on the next.
TEST(ListEntries, AFreshDocumentWritesNoBuiltInRecords)
{
    auto module = std::make_unique<CDataModule>();
    EXPECT_EQ(Write(*module, &CDataModule::WriteMacroFile),
              "BEGIN_ALL_MACRO_SETTINGS:\t1\t0\nEND_ALL_MACRO_SETTINGS:\n");
    EXPECT_EQ(Write(*module, &CDataModule::WriteEventFile),
              "BEGIN_MARKS\nEND_MARKS\nBEGIN_EVENT_VECTOR\nEND_EVENT_VECTOR\nEND_FILE\n");
    EXPECT_EQ(Write(*module, &CDataModule::WriteEEGMontageFile),
              "BEGIN_ACQUISITION_EEG_SETTINGS:\t0\t0\nEND_ACQUISITION_EEG_SETTINGS:\n"
              "BEGIN_ACQUISITION_ERP_TOPOGRAPHIC_SETTINGS:\t0\n100\t200\t300\t400\n200\t300\t400\t500\n"
              "END_ACQUISITION_ERP_TOPOGRAPHIC_SETTINGS:\n");
    EXPECT_EQ(Write(*module, &CDataModule::WriteMetabolicProtocolFile), "End_of_Protocols_Created\n");
}

TEST(ListEntries, BuiltInsAreRebuiltFromTheTablesWhenTheirEntryIsRead)
{
    // An untouched document supplies the expected built-ins, so the test needs no copy of the
    // tables. The two sizes are fixed all the same, because 23 and 19 return below as indexes and
    // default counts.
    auto fresh = std::make_unique<CDataModule>();
    const std::vector<std::string> built_in_titles = Titles(*fresh);
    const std::vector<std::string> built_in_protocols = ProtocolNames(*fresh);
    ASSERT_EQ(built_in_titles.size(), 23u);
    ASSERT_EQ(built_in_protocols.size(), 19u);

    auto saved = std::make_unique<CDataModule>();
    FillLists(*saved);
    // A built-in changed in memory is still not written.
    P::m_eeg_montages(*saved)[0].m_title = wxT("changed");
    // Both lists are changed at index 0, inside the built-in range. The word "changed" would turn
    // up in the text if the writers went by whether a record differs from its table instead of by
    // whether it is built in.
    P::m_metabolic_protocols(*saved)[0].m_name = wxT("changed");
    const std::string montages = Write(*saved, &CDataModule::WriteEEGMontageFile);
    const std::string protocols = Write(*saved, &CDataModule::WriteMetabolicProtocolFile);
    EXPECT_EQ(montages.find("changed"), std::string::npos);
    EXPECT_EQ(protocols.find("changed"), std::string::npos);
    // Looks for words from built-in names too, which would show unchanged built-ins being written.
    EXPECT_EQ(montages.find("Longitudinal"), std::string::npos);
    EXPECT_EQ(protocols.find("Bruce"), std::string::npos);

    auto loaded = std::make_unique<CDataModule>();
    // Cutting the lists to 2 and 3 entries makes the result depend on the rebuild: a reader that
    // just appended to what it found would end with 3 montages and 4 protocols instead of 24 and
    // 20.
    P::m_eeg_montages(*loaded).resize(2);
    P::m_metabolic_protocols(*loaded).resize(3);
    EXPECT_EQ(Read(*loaded, &CDataModule::ReadEEGMontageFile, montages), 0);
    EXPECT_EQ(Read(*loaded, &CDataModule::ReadMetabolicProtocolFile, protocols), 0);
    std::vector<std::string> titles = built_in_titles;
    titles.push_back("Test ^ montage");
    EXPECT_EQ(Titles(*loaded), titles);
    EXPECT_EQ(P::m_num_default_montages(*loaded), 23);
    // The built-ins take the indexes 0 to 22, so 23 is the first user montage, the one FillLists
    // added.
    EXPECT_EQ(P::m_current_montage(*loaded), 23);
    std::vector<std::string> names = built_in_protocols;
    names.push_back("Ramp");
    EXPECT_EQ(ProtocolNames(*loaded), names);
    EXPECT_EQ(P::m_num_default_protocols(*loaded), 19);

    // A montage block of a built-in type in the file is skipped; the entry's count does
    // not limit the reading; a current index beyond the list names the first montage.
    const std::string built_in_block = "    EEG_MONTAGE_DATA_PARAMETERS^0.5000000000000000^1^-1^\nLB\n"
                                       "    EEG_MONTAGE_CHANNEL_DATA_BEGIN^1\nFP1^F7^\n"
                                       "    EEG_MONTAGE_CHANNEL_DATA_END\n";
    // Differs from the built-in block in the field after the range: 0 marks a user montage, 1 a
    // built-in type. That field alone decides whether the reader keeps the block.
    const std::string user_block = "    EEG_MONTAGE_DATA_PARAMETERS^0.5000000000000000^0^-1^\nMine\n"
                                   "    EEG_MONTAGE_CHANNEL_DATA_BEGIN^1\nC3^Ref^\n"
                                   "    EEG_MONTAGE_CHANNEL_DATA_END\n";
    // The head line announces one record and index 99, but three blocks follow. The built-in one
    // is dropped and both user ones are kept, equal titles included, which gives 25 montages.
    // Index 99 lies outside 0 to 24, so the current montage becomes 0.
    Read(*loaded, &CDataModule::ReadEEGMontageFile,
         "BEGIN_ACQUISITION_EEG_SETTINGS:\t99\t1\n" + built_in_block + user_block + user_block +
             "END_ACQUISITION_EEG_SETTINGS:\n");
    titles = built_in_titles;
    titles.insert(titles.end(), {"Mine", "Mine"});
    EXPECT_EQ(Titles(*loaded), titles);
    EXPECT_EQ(P::m_current_montage(*loaded), 0);
    // An entry with nothing but its end line still replaces the list: "Ramp" from the earlier read
    // goes and the 19 built-ins remain.
    Read(*loaded, &CDataModule::ReadMetabolicProtocolFile, "End_of_Protocols_Created\n");
    EXPECT_EQ(ProtocolNames(*loaded), built_in_protocols);
}

TEST(ListEntries, AUserMontageAndAUserProtocolMakeTheRoundTrip)
{
    auto saved = std::make_unique<CDataModule>();
    FillLists(*saved);
    // The reference is a value of the document, not of a montage, and shows up as the 3 in the
    // record's "^0^3^".
    saved->SetMontageReferenceChannel(3);
    const std::string montages = Write(*saved, &CDataModule::WriteEEGMontageFile);
    // The title holds the separator "^" and survives because it has a line of its own that is not
    // split into fields. The block is searched for, not compared with the whole text, since the
    // topographic settings follow it.
    EXPECT_NE(montages.find("BEGIN_ACQUISITION_EEG_SETTINGS:\t23\t1\n"
                            "    EEG_MONTAGE_DATA_PARAMETERS^0.7500000000000000^0^3^\n"
                            "Test ^ montage\n"
                            "    EEG_MONTAGE_CHANNEL_DATA_BEGIN^2\n"
                            "FP1^F7^\nF7^Gnd^\n"
                            "    EEG_MONTAGE_CHANNEL_DATA_END\n"
                            "END_ACQUISITION_EEG_SETTINGS:\n"),
              std::string::npos)
        << montages;
    const std::string protocols = Write(*saved, &CDataModule::WriteMetabolicProtocolFile);
    // The protocol entry is compared whole, so any change of order, spacing or number of decimals
    // fails here. The spaces after the two INDIVIDUAL_METABOLIC_PROTOCOL keywords are part of the
    // format. A stage line starts with its number and elapsed time and ends with m_param2:
    // "2^5.00^100.00^80.00" is stage 2, at 5.0, with 80.
    EXPECT_EQ(protocols, "BEGIN_INDIVIDUAL_METABOLIC_PROTOCOL \n"
                         "METABOLIC_PROTOCOL_NAME^Ramp\n"
                         "PRESTART_MESSAGE^Put on the mask\n"
                         "BASELINE^30^Sit still~breathe normally\n"
                         "METABOLIC_TYPE^0\n"
                         "METABOLIC_EQUIPMENT^4\n"
                         "TREADMILL_SPEED_UNITS^1\n"
                         "RECOVERY_SPEED^3.5000000000000000\n"
                         "BEGIN_PROTOCOL_STAGES\n"
                         "1^2.50^100.00^80.00\n2^5.00^100.00^80.00\n"
                         "END_PROTOCOL_STAGES\n"
                         "END_INDIVIDUAL_METABOLIC_PROTOCOL \n"
                         "End_of_Protocols_Created\n");

    auto loaded = std::make_unique<CDataModule>();
    Read(*loaded, &CDataModule::ReadEEGMontageFile, montages);
    Read(*loaded, &CDataModule::ReadMetabolicProtocolFile, protocols);
    EXPECT_EQ(loaded->GetMontageReferenceChannel(), 3);
    // 23 built-ins and one user montage. Stopping here on a wrong size keeps back() from naming a
    // built-in, which would make each comparison below fail for a misleading reason.
    ASSERT_EQ(P::m_eeg_montages(*loaded).size(), 24u);
    const CMontageData& montage = P::m_eeg_montages(*loaded).back();
    // Built afresh instead of taken from the saved document, so a writer that altered its own list
    // would be noticed too.
    const CMontageData expected = UserMontage();
    EXPECT_EQ(montage.m_title, expected.m_title);
    EXPECT_EQ(montage.m_y_range, expected.m_y_range);
    EXPECT_EQ(montage.m_montage_type, 0);
    ASSERT_EQ(montage.m_channels.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(montage.m_channels[k].m_active_label, expected.m_channels[k].m_active_label);
        EXPECT_EQ(montage.m_channels[k].GetReferenceChannelLabel(), expected.m_channels[k].m_reference_label);
    }
    ASSERT_EQ(P::m_metabolic_protocols(*loaded).size(), 20u);
    const CMetabolicProtocol& protocol = P::m_metabolic_protocols(*loaded).back();
    const CMetabolicProtocol original = UserProtocol();
    EXPECT_EQ(protocol.m_name, original.m_name);
    EXPECT_EQ(protocol.m_baseline_seconds, 30);
    EXPECT_EQ(protocol.m_baseline_message, original.m_baseline_message);
    EXPECT_EQ(protocol.m_prestart_message, original.m_prestart_message);
    EXPECT_EQ(protocol.m_type, 0);
    EXPECT_EQ(protocol.m_equipment, MET_BIKE_CADENCE);
    // Compared exactly: 3.5, like the range 0.75 and the stage values, has an exact binary form,
    // so going through decimal text loses nothing.
    EXPECT_EQ(protocol.m_recovery_value, 3.5);
    EXPECT_EQ(protocol.m_speed_units, 1);
    ASSERT_EQ(protocol.m_stages.size(), 2u);
    EXPECT_EQ(protocol.m_stages[1].m_stage_number, 2);
    EXPECT_EQ(protocol.m_stages[1].m_elapsed_time, 5.0f);
    EXPECT_EQ(protocol.m_stages[1].m_param2, 80.0f);
    // A second save gives the same text.
    EXPECT_EQ(Write(*loaded, &CDataModule::WriteMetabolicProtocolFile), protocols);
}

// The montage list's reference channel is its document's: every record of a document's
// entry carries that document's value, and reading gives it to the reader alone.
TEST(ListEntries, EachDocumentKeepsItsOwnMontageReference)
{
    // Both documents exist at the same time with different references. If the value were shared
    // between modules, the second setter would overwrite the first and both texts would show 130.
    auto first = std::make_unique<CDataModule>();
    auto second = std::make_unique<CDataModule>();
    for (CDataModule* module : {first.get(), second.get()}) {
        FillLists(*module);
        // A second user montage next to the one from FillLists, so that "every record" means more
        // than one: each text must show its reference twice.
        P::m_eeg_montages(*module).push_back(UserMontage());
    }
    first->SetMontageReferenceChannel(3);
    second->SetMontageReferenceChannel(130);
    const std::string first_text = Write(*first, &CDataModule::WriteEEGMontageFile);
    const std::string second_text = Write(*second, &CDataModule::WriteEEGMontageFile);
    // The searched text runs from the type field to the line end, so it matches parameter lines
    // and not a 3 elsewhere. "^0^3^" is not found within "^0^130^" either.
    EXPECT_EQ(zvotest::Occurrences(first_text, "^0^3^\n"), 2u) << first_text;
    EXPECT_EQ(zvotest::Occurrences(second_text, "^0^130^\n"), 2u) << second_text;

    auto first_loaded = std::make_unique<CDataModule>();
    auto second_loaded = std::make_unique<CDataModule>();
    // The second read happens before the first result is checked, so a value leaking from one
    // reader into the other would turn the 3 into 130.
    Read(*first_loaded, &CDataModule::ReadEEGMontageFile, first_text);
    Read(*second_loaded, &CDataModule::ReadEEGMontageFile, second_text);
    EXPECT_EQ(first_loaded->GetMontageReferenceChannel(), 3);
    EXPECT_EQ(second_loaded->GetMontageReferenceChannel(), 130);
    EXPECT_EQ(first->GetMontageReferenceChannel(), 3);
    // A second save writes what was read, byte for byte.
    EXPECT_EQ(Write(*first_loaded, &CDataModule::WriteEEGMontageFile), first_text);
}

// Files hold one reference in every record, so the last record's is every record's; a
// record without the field leaves the value before it, and an entry without user
// montages leaves the document's.
TEST(ListEntries, TheLastMontageRecordThatCarriesAReferenceGivesIt)
{
    // The argument is what follows the type field, separators included: "^7^" gives "^0^7^", a
    // record with reference 7, while "^" gives "^0^", a record without the field.
    const auto record = [](const std::string& reference) {
        return "    EEG_MONTAGE_DATA_PARAMETERS^0.5000000000000000^0" + reference +
               "\nMine\n    EEG_MONTAGE_CHANNEL_DATA_BEGIN^1\nC3^Ref^\n    EEG_MONTAGE_CHANNEL_DATA_END\n";
    };
    const auto entry = [](int count, const std::string& records) {
        return "BEGIN_ACQUISITION_EEG_SETTINGS:\t0\t" + std::to_string(count) + "\n" + records +
               "END_ACQUISITION_EEG_SETTINGS:\n";
    };
    struct Case
    {
        // The reference is set to "before" ahead of the read and must be "after" when it is done.
        // Where the two are equal, the case shows that the read left the value alone.
        const char* what;
        std::string text;
        int32_t before;
        int32_t after;
    };
    // A record without the field and one that holds -1 are different things: starting from 4, the
    // first leaves 4 and the second sets -1. So -1 can't serve the reader as a sign that nothing
    // was found.
    const Case cases[] = {
        {"one value in every record", entry(2, record("^7^") + record("^7^")), -1, 7},
        {"the last record wins", entry(2, record("^7^") + record("^9^")), -1, 9},
        {"a record without the field keeps the one before", entry(2, record("^7^") + record("^")), -1, 7},
        {"none read", entry(1, record("^")), 4, 4},
        {"no user montages", entry(0, ""), 4, 4},
        {"none", entry(1, record("^-1^")), 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto module = std::make_unique<CDataModule>();
        module->SetMontageReferenceChannel(c.before);
        Read(*module, &CDataModule::ReadEEGMontageFile, c.text);
        EXPECT_EQ(module->GetMontageReferenceChannel(), c.after);
    }
}

TEST(ListEntries, TopographicValuesAreStoredAsWholeNumbers)
{
    auto module = std::make_unique<CDataModule>();
    // Eight floats in a row, the four starts and then the four stops, so the copy below fills them
    // exactly.
    float* values = P::m_erp_topo_values(*module);
    // One value for each rule of the writer: fractions are cut towards zero (12.7 to 12, -3.9 to
    // -3, 0.5 to 0), values outside the 32-bit range stop at its ends (1e30 to 2147483647, -1e30
    // to -2147483648), and not-a-number becomes 0.
    const float written[8] = {12.7f, -3.9f, 1e30f, std::numeric_limits<float>::quiet_NaN(), 0.5f, -1e30f, 7, 8};
    std::copy(std::begin(written), std::end(written), values);
    P::m_erp_topo_setting(*module) = 2;
    const std::string text = Write(*module, &CDataModule::WriteEEGMontageFile);
    EXPECT_NE(text.find("BEGIN_ACQUISITION_ERP_TOPOGRAPHIC_SETTINGS:\t2\n12\t-3\t2147483647\t0\n"
                        "0\t-2147483648\t7\t8\nEND_ACQUISITION_ERP_TOPOGRAPHIC_SETTINGS:\n"),
              std::string::npos)
        << text;
    auto loaded = std::make_unique<CDataModule>();
    Read(*loaded, &CDataModule::ReadEEGMontageFile, text);
    EXPECT_EQ(P::m_erp_topo_setting(*loaded), 2);
    EXPECT_EQ(P::m_erp_topo_values(*loaded)[0], 12.0f);
    EXPECT_EQ(P::m_erp_topo_values(*loaded)[1], -3.0f);
    EXPECT_EQ(P::m_erp_topo_values(*loaded)[7], 8.0f);

    // Values with fractions read as their whole part; a word leaves its value; an end
    // line in place of the second group ends the entry.
    Read(*loaded, &CDataModule::ReadEEGMontageFile,
         "BEGIN_ACQUISITION_ERP_TOPOGRAPHIC_SETTINGS:\t1\n5.9\tx\t-6.2\n"
         "END_ACQUISITION_ERP_TOPOGRAPHIC_SETTINGS:\nBEGIN_ACQUISITION_ERP_TOPOGRAPHIC_SETTINGS:\t3\n");
    // Follows from the values already loaded: 5.9 gives 5, "x" leaves the -3, -6.2 replaces the
    // large third value with -6, and the fourth start, absent from the short line, stays 0. The
    // four stops were not reached and keep 0, -2147483648, 7 and 8.
    const float expected[8] = {5, -3, -6, 0, 0, -2147483648.0f, 7, 8};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(P::m_erp_topo_values(*loaded)[k], expected[k]) << k;
    // The setting is the 1 of the first block, not the 3 of the second: the entry had ended before
    // that head line came.
    EXPECT_EQ(P::m_erp_topo_setting(*loaded), 1);
}

// The record type and the document's separate values are two views of the same settings. Setting
// the record must reach the written text, and getting it must return what was set.
TEST(ListEntries, TheHeadMapSettingsAsOneRecord)
{
    auto module = std::make_unique<CDataModule>();
    const CERPTopographicMapping defaults = module->GetERPTopographicMapping();
    EXPECT_EQ(defaults.m_start[0], 100);
    EXPECT_EQ(defaults.m_stop[3], 500);
    EXPECT_EQ(defaults.m_display_type, 0);
    // Starts with the same defaults as the document, which is why the untouched columns are
    // written as 100, 300, 400 and 200, 400, 500. Index 1 is the second column of both lines: 8
    // among the starts, 13 among the stops.
    CERPTopographicMapping mapping;
    mapping.m_start[1] = 8;
    mapping.m_stop[1] = 13;
    mapping.m_display_type = 3;
    module->SetERPTopographicMapping(mapping);
    EXPECT_NE(Write(*module, &CDataModule::WriteEEGMontageFile)
                  .find("BEGIN_ACQUISITION_ERP_TOPOGRAPHIC_SETTINGS:\t3\n100\t8\t300\t400\n200\t13\t400\t500\n"),
              std::string::npos);
    const CERPTopographicMapping back = module->GetERPTopographicMapping();
    EXPECT_EQ(back.m_start[1], 8);
    EXPECT_EQ(back.m_stop[1], 13);
    EXPECT_EQ(back.m_display_type, 3);
}

// The montage block and the head-map block of one entry are read independently: either may be
// absent or cut without disturbing what the other one sets.
TEST(ListEntries, MontageEntryCases)
{
    const std::string record = "    EEG_MONTAGE_DATA_PARAMETERS^0.5000000000000000^0^-1^\nMine\n"
                               "    EEG_MONTAGE_CHANNEL_DATA_BEGIN^1\nC3^Ref^\n"
                               "    EEG_MONTAGE_CHANNEL_DATA_END\n";
    const std::string end = "END_ACQUISITION_EEG_SETTINGS:\n";
    const std::string map = "BEGIN_ACQUISITION_ERP_TOPOGRAPHIC_SETTINGS:\t2\n1\t2\t3\t4\n5\t6\t7\t8\n"
                            "END_ACQUISITION_ERP_TOPOGRAPHIC_SETTINGS:\n";
    struct Case
    {
        const char* what;
        std::string text;
        size_t user_montages; // after the 23 built-ins; -1 the list as it was
        // The current montage's index after the read, counted over built-ins and user montages
        // together.
        int current;
        int map_type;      // the head-map display type afterwards
        float first_start; // the first start value afterwards
    };
    // With a count of 0 the record is passed over, the list has just the 23 built-ins, and the
    // index 23 falls back to 0; the head map after it is still read. With a count of 1 and two
    // records the list has 25 entries, so index 24 is valid and stays. In the cut head-map case
    // the type 1 is taken from the head line while the start value keeps its 42.
    const Case cases[] = {
        {"a whole entry", "BEGIN_ACQUISITION_EEG_SETTINGS:\t23\t1\n" + record + end + map, 1, 23, 2, 1},
        {"a count of 0 reads no record", "BEGIN_ACQUISITION_EEG_SETTINGS:\t23\t0\n" + record + end + map, 0, 0, 2, 1},
        {"the count does not limit the reading", "BEGIN_ACQUISITION_EEG_SETTINGS:\t24\t1\n" + record + record + end, 2,
         24, 7, 42},
        {"no head-map block keeps the settings", "BEGIN_ACQUISITION_EEG_SETTINGS:\t0\t1\n" + record + end, 1, 0, 7, 42},
        {"a head-map block cut after its first line",
         "BEGIN_ACQUISITION_ERP_TOPOGRAPHIC_SETTINGS:\t1\nEND_ACQUISITION_ERP_TOPOGRAPHIC_SETTINGS:\n", size_t(-1), 5,
         1, 42},
        {"an empty entry", "", size_t(-1), 5, 7, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto module = std::make_unique<CDataModule>();
        // The starting values 30, 5, 7 and 42 match nothing the texts would set, so a setting left
        // alone can be told from one that was read or reset.
        P::m_eeg_montages(*module).resize(30);
        P::m_current_montage(*module) = 5;
        P::m_erp_topo_setting(*module) = 7;
        P::m_erp_topo_values(*module)[0] = 42;
        // The reader answers 0 for every case, the cut and the empty entry included: damage in the
        // text is not reported through the return code.
        EXPECT_EQ(Read(*module, &CDataModule::ReadEEGMontageFile, c.text), 0);
        // A montage block rebuilds the list to 23 plus its user montages. Without one the 30
        // entries stay, built-ins not restored.
        const size_t expected = c.user_montages == size_t(-1) ? 30 : 23 + c.user_montages;
        EXPECT_EQ(P::m_eeg_montages(*module).size(), expected);
        EXPECT_EQ(P::m_current_montage(*module), c.current);
        EXPECT_EQ(P::m_erp_topo_setting(*module), c.map_type);
        EXPECT_EQ(P::m_erp_topo_values(*module)[0], c.first_start);
    }
}

TEST(ListEntries, EventsAndPresetMarks)
{
    auto saved = std::make_unique<CDataModule>();
    FillLists(*saved);
    const std::string text = Write(*saved, &CDataModule::WriteEventFile);
    // Searching backwards from position 0 can match only at the start, so this tests how the text
    // begins. The mark "Drug ^A2" shows that a caret in a mark is written as it is.
    ASSERT_EQ(text.rfind("BEGIN_MARKS\nBaseline\nDrug ^A2\nEND_MARKS\nBEGIN_EVENT_VECTOR\nBEGIN_EVENT:2,", 0), 0u)
        << text;

    // The marks of this entry replace those read before it (from the views entry).
    auto loaded = std::make_unique<CDataModule>();
    // A mark that is not in the text: if the reader appended, the list would have three marks and
    // differ from the saved one.
    loaded->GetPresetMarksVector().Add(wxT("from the views"));
    Read(*loaded, &CDataModule::ReadEventFile, text);
    EXPECT_EQ(loaded->GetPresetMarksVector(), saved->GetPresetMarksVector());
    ASSERT_EQ(P::m_events(*loaded).size(), 2u);
    EXPECT_EQ(P::m_events(*loaded)[1].m_channel, 5);
    EXPECT_EQ(P::m_events(*loaded)[1].m_mark_text, "Peak");

    // A line the event reader rejects is skipped, the later events are still read.
    std::string damaged = text;
    // The damage goes between the two events: a line that begins like an event but has words among
    // its fields, and a line that is no event at all. The size of 2 also shows that reading
    // replaces the events, as this document already held two.
    const size_t second = damaged.find("BEGIN_EVENT:5");
    damaged.insert(second, "BEGIN_EVENT:1,2,0,0,1,-1,50,not bits,x,y,0,\nno event here\n");
    Read(*loaded, &CDataModule::ReadEventFile, damaged);
    ASSERT_EQ(P::m_events(*loaded).size(), 2u);
    EXPECT_EQ(P::m_events(*loaded)[1].m_channel, 5);

    // Marks that lost their end line end where the events begin.
    std::string no_end = text;
    // The 10 is the length of "END_MARKS" and its line end, so the mark lines run straight into
    // BEGIN_EVENT_VECTOR. That keyword must then end the marks without becoming one itself.
    no_end.erase(no_end.find("END_MARKS\n"), 10);
    Read(*loaded, &CDataModule::ReadEventFile, no_end);
    EXPECT_EQ(loaded->GetPresetMarksVector(), saved->GetPresetMarksVector());
    EXPECT_EQ(P::m_events(*loaded).size(), 2u);

    // A stream that is not usable changes nothing and writes nothing.
    wxMemoryInputStream broken("", 0);
    // Reading past the end of the empty stream puts it in its failed state before the reader gets
    // it. The reader then refuses with 29 and keeps the lists, marks included, instead of treating
    // the entry as an empty one.
    broken.GetC();
    EXPECT_EQ(loaded->ReadEventFile(broken), 29);
    EXPECT_EQ(P::m_events(*loaded).size(), 2u);
    EXPECT_EQ(loaded->GetPresetMarksVector().size(), 2u);
}

TEST(ListEntries, MacrosMakeTheRoundTrip)
{
    auto saved = std::make_unique<CDataModule>();
    FillLists(*saved);
    const std::string text = Write(*saved, &CDataModule::WriteMacroFile);
    // The head line carries the count of macros, 3, and the first record follows directly with its
    // name behind the 0x1D separator.
    ASSERT_EQ(text.rfind(Record("BEGIN_ALL_MACRO_SETTINGS:\t1\t3\nBEGIN_MACRO_VECTOR_SETTINGS:|First\n"), 0), 0u);
    auto loaded = std::make_unique<CDataModule>();
    // The macro "old" must be gone after the read, because the entry's macros replace the list.
    P::m_macros(*loaded) = {Macro(wxT("old"), 1)};
    Read(*loaded, &CDataModule::ReadMacroFile, text);
    EXPECT_EQ(MacroNameTexts(*loaded), (std::vector<std::string>{"First", "Empty", "Third"}));
    EXPECT_EQ(P::m_macros(*loaded)[0].m_operations.size(), 2u);
    EXPECT_EQ(P::m_macros(*loaded)[0].m_operations[1].m_float_params[0], 2.0f);
    // Comparing the second save covers the fields not checked one by one above.
    EXPECT_EQ(Write(*loaded, &CDataModule::WriteMacroFile), text);

    // No macros: the list is emptied; no head line: the list stays.
    Read(*loaded, &CDataModule::ReadMacroFile, "BEGIN_ALL_MACRO_SETTINGS:\t1\t0\nEND_ALL_MACRO_SETTINGS:\n");
    EXPECT_TRUE(P::m_macros(*loaded).empty());
    // The list was just emptied, so it needs a macro again to show that a text without a head line
    // leaves it alone.
    P::m_macros(*loaded) = {Macro(wxT("kept"), 1)};
    Read(*loaded, &CDataModule::ReadMacroFile, "");
    EXPECT_EQ(MacroNameTexts(*loaded), (std::vector<std::string>{"kept"}));
}

TEST(ListEntries, AMacroThatCannotBeReadIsDroppedAndTheMacrosAfterItAreRead)
{
    const std::string op = "BEGIN_MACRO_OBJECT_SETTINGS:|1|0\nMACRO_OBJECT_INT_PARAM:|0|0\n"
                           "MACRO_OBJECT_FLOAT_PARAM:|1.0000000000000000|0.0000000000000000\n"
                           "MACRO_OBJECT_STRING_PARAM:\nEND_MACRO_OBJECT_SETTINGS:\n";
    // An operation without its float and string lines, but with its end line, so the reader meets
    // the end while it still expects parameters.
    const std::string cut_op = "BEGIN_MACRO_OBJECT_SETTINGS:|1|0\nMACRO_OBJECT_INT_PARAM:|0|0\n"
                               "END_MACRO_OBJECT_SETTINGS:\n";
    const std::string first = "BEGIN_MACRO_VECTOR_SETTINGS:|A\n" + op + "END_MACRO_VECTOR_SETTINGS:\n";
    const std::string last = "BEGIN_MACRO_VECTOR_SETTINGS:|Z\n" + op + "END_MACRO_VECTOR_SETTINGS:\n";
    struct Case
    {
        const char* what;
        std::string middle;
        std::vector<std::string> names;
    };
    // A macro whose begin line was read stays in the list by name even when its first operation is
    // cut short. Operations without a begin line, and stray end lines, make no macro. A lost end
    // line costs nothing, as the next begin line closes the macro before it.
    const Case cases[] = {
        {"an operation cut short",
         "BEGIN_MACRO_VECTOR_SETTINGS:|B\n" + op + cut_op + op + "END_MACRO_VECTOR_SETTINGS:\n",
         {"A", "B", "Z"}},
        {"its first operation cut short",
         "BEGIN_MACRO_VECTOR_SETTINGS:|B\n" + cut_op + "END_MACRO_VECTOR_SETTINGS:\n",
         {"A", "B", "Z"}},
        {"its begin line lost", op + op + "END_MACRO_VECTOR_SETTINGS:\n", {"A", "Z"}},
        {"its end line lost", "BEGIN_MACRO_VECTOR_SETTINGS:|B\n" + op, {"A", "B", "Z"}},
        {"a stray end line", "END_MACRO_VECTOR_SETTINGS:\nEND_MACRO_VECTOR_SETTINGS:\n", {"A", "Z"}},
    };
    for (const Case& c : cases) {
        auto module = std::make_unique<CDataModule>();
        // The count stays 3 although some cases yield two macros, so it is no promise about the
        // number. The macro after the entry's end line must not appear in any case.
        Read(*module, &CDataModule::ReadMacroFile,
             Record("BEGIN_ALL_MACRO_SETTINGS:\t1\t3\n" + first + c.middle + last + "END_ALL_MACRO_SETTINGS:\n" +
                    "BEGIN_MACRO_VECTOR_SETTINGS:|after the end\n" + op));
        EXPECT_EQ(MacroNameTexts(*module), c.names) << c.what;
        // The last macro is Z, written with one operation. More than one would mean that
        // operations of the damaged macro before it had been carried over.
        EXPECT_EQ(P::m_macros(*module).back().m_operations.size(), 1u) << c.what;
    }
}

// Names, mark texts and strings that hold the entry's keywords or line ends stay texts:
// every macro after them is read.
TEST(ListEntries, MacroTextsHoldingKeywordsOrLineEndsKeepTheEntryWhole)
{
    auto saved = std::make_unique<CDataModule>();
    // Each text is chosen to look like structure: the name ends with the entry's end keyword, the
    // mark text would close this macro and open another if its line end were written raw, and the
    // string would end the entry and the operation.
    CMacroSequence odd = Macro(wxT("x END_ALL_MACRO_SETTINGS:"), 1);
    odd.m_operations[0].m_mark_text = wxT("END_MACRO_VECTOR_SETTINGS:\nBEGIN_MACRO_VECTOR_SETTINGS:");
    odd.m_operations[0].m_string_params = {wxT("END_ALL_MACRO_SETTINGS:\r\nEND_MACRO_OBJECT_SETTINGS:")};
    CMacroSequence lines = Macro(wxT("two\nlines"), 1);
    // Plain macros stand at both ends, so "Last" with its two operations proves that reading got
    // past all the odd texts.
    P::m_macros(*saved) = {Macro(wxT("First"), 1), odd, lines, Macro(wxT("Last"), 2)};
    const std::string text = Write(*saved, &CDataModule::WriteMacroFile);
    auto loaded = std::make_unique<CDataModule>();
    Read(*loaded, &CDataModule::ReadMacroFile, text);
    EXPECT_EQ(MacroNameTexts(*loaded),
              (std::vector<std::string>{"First", "x END_ALL_MACRO_SETTINGS:", "two\nlines", "Last"}));
    ASSERT_EQ(P::m_macros(*loaded).size(), 4u);
    EXPECT_EQ(P::m_macros(*loaded)[1].m_operations[0].m_mark_text, odd.m_operations[0].m_mark_text);
    // The "\r\n" comes back as "\n". Since the second save below equals the first text, both forms
    // are written alike, so the carriage return is lost in the saving and further round trips
    // change nothing.
    EXPECT_EQ(P::m_macros(*loaded)[1].m_operations[0].m_string_params,
              (std::vector<wxString>{wxT("END_ALL_MACRO_SETTINGS:\nEND_MACRO_OBJECT_SETTINGS:")}));
    EXPECT_EQ(P::m_macros(*loaded)[3].m_operations.size(), 2u);
    EXPECT_EQ(Write(*loaded, &CDataModule::WriteMacroFile), text);
}

TEST(ListEntries, ProtocolEntryWithoutItsEndLineAddsNoEmptyProtocol)
{
    auto saved = std::make_unique<CDataModule>();
    FillLists(*saved);
    std::string text = Write(*saved, &CDataModule::WriteMetabolicProtocolFile);
    // Removes the end line and all after it, so the stream ends right behind the complete "Ramp"
    // record. Reaching the end of the text must not add the protocol being prepared for the next
    // record: 19 built-ins and "Ramp" make 20.
    text.erase(text.find("End_of_Protocols_Created"));
    auto loaded = std::make_unique<CDataModule>();
    Read(*loaded, &CDataModule::ReadMetabolicProtocolFile, text);
    ASSERT_EQ(P::m_metabolic_protocols(*loaded).size(), 20u);
    EXPECT_EQ(P::m_metabolic_protocols(*loaded).back().m_name, "Ramp");
}

// Every entry cut at every byte, with each end keyword taken out, and with a word in
// place of each number, loads as far as it goes: the lists read are never longer than
// the whole entry's (a preset mark cut short aside) and built-ins always head theirs.
TEST(ListEntries, DamagedEntriesLoadAsFarAsTheyGo)
{
    auto saved = std::make_unique<CDataModule>();
    FillLists(*saved);
    struct Entry
    {
        Writer write;
        Reader read;
    };
    const Entry entries[] = {
        {&CDataModule::WriteMacroFile, &CDataModule::ReadMacroFile},
        {&CDataModule::WriteEventFile, &CDataModule::ReadEventFile},
        {&CDataModule::WriteEEGMontageFile, &CDataModule::ReadEEGMontageFile},
        {&CDataModule::WriteMetabolicProtocolFile, &CDataModule::ReadMetabolicProtocolFile},
        {&CDataModule::WriteMetabolicGraphDataFile, &CDataModule::ReadMetabolicGraphDataFile},
    };
    // Runs after each damaged read and looks at all the lists, not just the one read, so a reader
    // that touches another entry's data is caught as well. The upper limits are the sizes
    // FillLists gives. Marks may reach 3: a cut inside END_MARKS leaves a piece such as "END_MA",
    // which is taken as a mark after the two real ones.
    auto check = [&](CDataModule& module, const std::string& what) {
        EXPECT_LE(P::m_macros(module).size(), 3u) << what;
        EXPECT_LE(P::m_events(module).size(), 2u) << what;
        // A line cut short is still a mark.
        EXPECT_LE(module.GetPresetMarksVector().size(), 3u) << what;
        EXPECT_GE(P::m_eeg_montages(module).size(), 23u) << what;
        EXPECT_LE(P::m_eeg_montages(module).size(), 24u) << what;
        // Code that uses the current montage indexes the list with it, so it has to stay below the
        // size however the entry was damaged.
        EXPECT_LT(P::m_current_montage(module), static_cast<int>(P::m_eeg_montages(module).size())) << what;
        EXPECT_GE(P::m_metabolic_protocols(module).size(), 19u) << what;
        EXPECT_LE(P::m_metabolic_protocols(module).size(), 20u) << what;
        EXPECT_LE(P::m_metabolic_graph_setup(module).m_yaxes.size(), 2u) << what;
    };
    // One module takes all the damaged texts in turn, so each read starts from what the one before
    // left. A reader that appended instead of replacing would soon pass the limits in check.
    auto module = std::make_unique<CDataModule>();
    for (const Entry& entry : entries) {
        const std::string golden = Write(*saved, entry.write);
        // The bound includes the full size: the cuts run from the empty text to the undamaged one.
        for (size_t cut = 0; cut <= golden.size(); ++cut) {
            Read(*module, entry.read, golden.substr(0, cut));
            check(*module, "cut at " + std::to_string(cut) + " of " + golden);
        }
        for (const char* keyword :
             {"END_ALL_MACRO_SETTINGS", "END_MACRO_VECTOR_SETTINGS", "END_MACRO_OBJECT_SETTINGS", "END_MARKS",
              "END_EVENT_VECTOR", "END_ACQUISITION_EEG_SETTINGS", "EEG_MONTAGE_CHANNEL_DATA_END", "END_PROTOCOL_STAGES",
              "END_INDIVIDUAL_METABOLIC_PROTOCOL", "End_of_Protocols_Created"}) {
            std::string damaged = golden;
            // Erases every occurrence and leaves the rest of its line, such as the colon, in
            // place. The search can restart from the front because each round shortens the text. A
            // keyword that the entry doesn't contain simply gives the whole text again.
            for (size_t at = damaged.find(keyword); at != std::string::npos; at = damaged.find(keyword))
                damaged.erase(at, std::string(keyword).size());
            Read(*module, entry.read, damaged);
            check(*module, std::string("without ") + keyword);
        }
        for (size_t at = 0; at < golden.size(); ++at) {
            // Takes just the first digit of each run, so a number is damaged once per run of
            // digits: "23" becomes "word3", and "0.75" is tried as "word.75" and as "0.word5".
            if (!isdigit(static_cast<unsigned char>(golden[at])) || (at > 0 && isdigit(golden[at - 1])))
                continue;
            std::string damaged = golden;
            damaged.replace(at, 1, "word");
            Read(*module, entry.read, damaged);
            check(*module, "word at " + std::to_string(at));
        }
    }
    // The whole entries still load completely afterwards.
    for (const Entry& entry : entries)
        Read(*module, entry.read, Write(*saved, entry.write));
    // Equality with the saved document, after all the damaged reads into this same module, shows
    // that no reader keeps a leftover that spoils a later good entry.
    EXPECT_EQ(MacroNameTexts(*module), MacroNameTexts(*saved));
    EXPECT_EQ(P::m_events(*module).size(), 2u);
    EXPECT_EQ(Titles(*module), Titles(*saved));
    EXPECT_EQ(ProtocolNames(*module), ProtocolNames(*saved));
    ASSERT_EQ(P::m_metabolic_graph_setup(*module).m_yaxes.size(), 2u);
    EXPECT_EQ(P::m_metabolic_graph_setup(*module).m_yaxes[1].m_title, "VCO2");
}

} // namespace
