// The text block of one exercise protocol.
#include "CMetabolicProtocol.h"

#include "ZvoCrampedOutput.h"
#include "ZvoRecordText.h"
#include "ZvoTestSupport.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <string>

namespace {

int ReadText(CMetabolicProtocol& protocol, const std::string& text)
{
    // The stream reads straight from the bytes of the text and keeps no copy, so the text has to
    // outlive it, as it does within this call.
    wxMemoryInputStream in(text.data(), text.size());
    return protocol.ReadFile(in);
}

TEST(MetabolicProtocolRecord, StageLines)
{
    struct Case
    {
        const char* line;
        bool taken;
    };
    // A line needs four fields divided by "^". The first must be a whole number, so 1.5 is refused
    // while -2 is taken, and the others must be numbers. Fields after the fourth are ignored,
    // which lets "2^6^12^2.5^x" pass.
    const Case cases[] = {
        {"1^3.00^10.00^1.70", true}, {"2^6^12^2.5^x", true}, {"1^3.00^10.00", false}, {"1.5^3^10^1", false},
        {"1^3^ten^1", false},        {"^3^10^1", false},     {"-2^0^0^-1.00", true},  {"", false},
    };
    for (const Case& c : cases) {
        CMetabolicProtocolStage stage;
        EXPECT_EQ(stage.ParseString(c.line), c.taken) << c.line;
    }
    CMetabolicProtocolStage stage;
    ASSERT_TRUE(stage.ParseString("2^6^12^2.5^x"));
    EXPECT_EQ(stage.m_stage_number, 2);
    EXPECT_EQ(stage.m_elapsed_time, 6.0f);
    EXPECT_EQ(stage.m_param2, 2.5f);
}

TEST(MetabolicProtocolRecord, ReaderRules)
{
    CMetabolicProtocol protocol;
    // Lines before the name line and stage lines outside the stage block count for
    // nothing; a keyword inside a message changes no other field; type 2 is a user's.
    EXPECT_EQ(ReadText(protocol, "BASELINE^99^early\n5^1^1^1\n"
                                 "METABOLIC_PROTOCOL_NAME^  Step test  \n"
                                 "PRESTART_MESSAGE^Check the BASELINE first~then go\n"
                                 "BASELINE^20^rest\nMETABOLIC_TYPE^2\nMETABOLIC_EQUIPMENT^x\n"
                                 "RECOVERY_SPEED^fast\nBEGIN_PROTOCOL_STAGES\n1^1^50^-1\nbad\n"
                                 "END_PROTOCOL_STAGES\n7^7^7^7\nEND_INDIVIDUAL_METABOLIC_PROTOCOL \nnext\n"),
              0);
    // Blanks around the name are dropped, and the blank after the closing keyword does not keep it
    // from ending the record with result 0.
    EXPECT_EQ(protocol.m_name, "Step test");
    // A "~" in the text stands for a line feed, since a message has to fit on one line of the
    // file.
    EXPECT_EQ(protocol.m_prestart_message, "Check the BASELINE first\nthen go");
    EXPECT_EQ(protocol.m_baseline_seconds, 20);
    EXPECT_EQ(protocol.m_baseline_message, "rest");
    // Values that cannot be used do not stop the reading: type 2 becomes 0, equipment "x" becomes
    // the treadmill and a speed of "fast" becomes 0.
    EXPECT_EQ(protocol.m_type, 0);
    EXPECT_EQ(protocol.m_equipment, MET_TREADMILL);
    EXPECT_EQ(protocol.m_recovery_value, 0.0);
    // Only "1^1^50^-1" counts. "bad" inside the block is skipped without an error, and the two
    // well-formed lines before and after the block are not stages.
    ASSERT_EQ(protocol.m_stages.size(), 1u);
    EXPECT_EQ(protocol.m_stages[0].m_param1, 50.0f);

    // The line that closes the list of protocols gives -1 instead of 0, so a caller reading one
    // record after another can tell where to stop. The fields read before it are still set.
    EXPECT_EQ(ReadText(protocol, "METABOLIC_PROTOCOL_NAME^A\nMETABOLIC_TYPE^1\nEnd_of_Protocols_Created\n"), -1);
    EXPECT_EQ(protocol.m_type, 1);

    // A stream that is not usable leaves the record as it was.
    protocol.m_name = wxT("kept");
    wxMemoryInputStream broken("", 0);
    // Reading from an empty stream runs into its end, so the stream is already in a failed state
    // when ReadFile gets it. The result is then 29.
    broken.GetC();
    EXPECT_EQ(protocol.ReadFile(broken), 29);
    EXPECT_EQ(protocol.m_name, "kept");
}

TEST(MetabolicProtocolRecord, RoundTripOfABuiltInProtocol)
{
    CMetabolicProtocol bruce;
    bruce.CreateBruceProtocol();
    wxMemoryOutputStream out;
    ASSERT_EQ(bruce.WriteFile(out), 0);
    const std::string text = zvotest::BytesOf(out);
    EXPECT_NE(text.find("BEGIN_PROTOCOL_STAGES\n1^3.00^10.00^1.70\n"), std::string::npos);
    CMetabolicProtocol back;
    // It starts as false so that only ReadFile can have made it true.
    bool found = false;
    wxMemoryInputStream in(text.data(), text.size());
    EXPECT_EQ(back.ReadFile(in, &found), 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(back.m_name, bruce.m_name);
    EXPECT_EQ(back.m_type, 1);
    EXPECT_EQ(back.m_prestart_message, bruce.m_prestart_message);
    ASSERT_EQ(back.m_stages.size(), bruce.m_stages.size());
    EXPECT_EQ(back.m_stages[9].m_param2, 7.5f);
}

TEST(MetabolicProtocolRecord, UserProtocolRoundTripInEachLocale)
{
    // The body runs once for each locale, and the same expected text must hold in all of them.
    // ASSERT macros inside it leave only the current run, and they need a function that returns
    // void, as this lambda does.
    zvotest::InEachNumericLocale([](const char* locale) {
        SCOPED_TRACE(locale);
        CMetabolicProtocol protocol;
        protocol.m_name = wxString::FromUTF8("Stufentest Lauf\xc3\xbc");
        // The message holds both a real line feed and a typed "~". The writer turns the first into
        // "~" and keeps the second, so after that the two cannot be told apart.
        protocol.m_prestart_message = wxT("Put the mask on\n then wait~here");
        protocol.m_baseline_seconds = 45;
        protocol.m_baseline_message = wxT("Sit still\nand breathe");
        protocol.m_equipment = MET_BIKE_CADENCE;
        protocol.m_recovery_value = 3.5;
        protocol.m_speed_units = 1;
        protocol.m_stages = {};
        CMetabolicProtocolStage stage;
        stage.m_stage_number = 1;
        // Stage values are written with two decimals. 2.25, 125.5 and 90 fit into that and are
        // exact in binary, so they can be compared for equality after the round trip.
        stage.m_elapsed_time = 2.25f;
        stage.m_param1 = 125.5f;
        stage.m_param2 = 90;
        protocol.m_stages.push_back(stage);
        wxMemoryOutputStream out;
        ASSERT_EQ(protocol.WriteFile(out), 0);
        const std::string text = zvotest::BytesOf(out);
        EXPECT_NE(text.find("PRESTART_MESSAGE^Put the mask on~ then wait~here\nBASELINE^45^Sit still~and breathe\n"
                            "METABOLIC_TYPE^0\nMETABOLIC_EQUIPMENT^4\nTREADMILL_SPEED_UNITS^1\n"
                            "RECOVERY_SPEED^3.5000000000000000\nBEGIN_PROTOCOL_STAGES\n1^2.25^125.50^90.00\n"),
                  std::string::npos);
        // The record keeps its line feeds; only the text carries "~".
        EXPECT_EQ(protocol.m_baseline_message, "Sit still\nand breathe");
        // Reading into a new record makes sure that what is compared comes from the text and not
        // from the record that was written.
        CMetabolicProtocol back;
        ASSERT_EQ(ReadText(back, text), 0);
        EXPECT_EQ(back.m_name, protocol.m_name);
        // A "~" typed into a message reads back as a line feed.
        EXPECT_EQ(back.m_prestart_message, "Put the mask on\n then wait\nhere");
        EXPECT_EQ(back.m_baseline_message, protocol.m_baseline_message);
        EXPECT_EQ(back.m_baseline_seconds, 45);
        EXPECT_EQ(back.m_equipment, MET_BIKE_CADENCE);
        EXPECT_EQ(back.m_recovery_value, 3.5);
        EXPECT_EQ(back.m_speed_units, 1);
        ASSERT_EQ(back.m_stages.size(), 1u);
        EXPECT_EQ(back.m_stages[0].m_elapsed_time, 2.25f);
        EXPECT_EQ(back.m_stages[0].m_param1, 125.5f);
        EXPECT_EQ(back.m_stages[0].m_param2, 90.0f);
        // A copy carries the recovery value and the speed units.
        const CMetabolicProtocol copy(back);
        EXPECT_EQ(copy.m_recovery_value, 3.5);
        EXPECT_EQ(copy.m_speed_units, 1);
    });
}

TEST(MetabolicProtocolRecord, WriterReportsAStreamThatFails)
{
    CMetabolicProtocol gerkin;
    gerkin.CreateGerkinProtocol();
    wxMemoryOutputStream whole;
    ASSERT_EQ(gerkin.WriteFile(whole), 0);
    // The room goes from nothing to two bytes short. The last size fails only at the very end of
    // the text, so a writer that does not look at the stream after its final write would miss it.
    // The braces give all sizes one type, which the list needs.
    for (size_t room : {size_t{0}, size_t{10}, whole.GetSize() / 2, whole.GetSize() - 2}) {
        SCOPED_TRACE(room);
        zvotest::CrampedOutput out(room);
        EXPECT_EQ(gerkin.WriteFile(out), 28);
    }
    // Room for exactly the whole text is enough: the writer must not report an error just because
    // the stream is full.
    zvotest::CrampedOutput enough(whole.GetSize());
    EXPECT_EQ(gerkin.WriteFile(enough), 0);
}

TEST(MetabolicProtocolRecord, EquipmentNames)
{
    const char* const names[] = {"Treadmill", "Bike", "Ergometer", "None"};
    // The class sets the loop bound, so the list above needs an entry for each of its names, in
    // the same order.
    for (int k = 0; k < CMetabolicProtocol::NUM_EQUIPMENT_NAMES; ++k)
        EXPECT_EQ(CMetabolicProtocol::MET_EQUIPMENT_LIST[k], names[k]);
}

} // namespace
