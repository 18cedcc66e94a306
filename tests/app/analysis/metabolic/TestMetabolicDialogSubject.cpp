// "Load Subject" and "Save Subject" of the metabolic analysis dialog: the subject fields and
// the earlier tests through a subject file, a file written by an outside script from the
// published layout, names holding keywords and colons, Cancel, and files that cannot be
// written or hold no subject.
#include "MetabolicDialogFixture.h"

#include "CSafeFileSave.h"
#include "ZvoRecordText.h"
#include "ZvoToolCheck.h"

#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <string>

namespace {

using zvotest::Boxes;
using zvotest::Dialog;

class MetabolicSubjectTest : public zvotest::MetabolicDialogFixture
{
protected:
    wxString Path(const wxString& name) const { return environment.Home() + wxT("/") + name; }
    // Both unit boxes go to selection 0, the index that the file writes before the number, as in
    // "WEIGHT: 0: 80.0", so that saved headers are predictable.
    static void SetSubject(Dialog* d, const wxString& name, int age, int sex, int weight, int height, int max_hr)
    {
        d->m_NameText->SetValue(name);
        d->m_AgeSpin->SetValue(age);
        d->m_SexCombo->SetSelection(sex);
        d->m_WeightUnitCombo->SetSelection(0);
        d->m_HeightUnitCombo->SetSelection(0);
        d->m_WeightSpin->SetValue(weight);
        d->m_HeightSpin->SetValue(height);
        d->m_MaxHRSpin->SetValue(max_hr);
    }
    // The file is read in binary mode, so line ends and UTF-8 bytes compare exactly. A file that
    // cannot be opened gives an empty string, so a caller that must tell the two apart has to
    // check for emptiness itself.
    static std::string Bytes(const wxString& path)
    {
        wxFFile file(path, "rb");
        std::string bytes;
        if (!file.IsOpened())
            return bytes;
        bytes.resize(size_t(file.Length()));
        file.Read(bytes.data(), bytes.size());
        return bytes;
    }
};

// An earlier test at 11:20:05 on the given day of February 2025. Day and maximum heart rate are
// what tell two of these records apart; the other values are fixed, and 44.5 is exact in binary,
// so it can be compared with EXPECT_EQ after a round trip.
CSubjectTimedData DatedTest(int day, int max_hr)
{
    CSubjectTimedData test;
    test.m_start_time = wxDateTime(wxDateTime::wxDateTime_t(day), wxDateTime::Feb, 2025, 11, 20, 5);
    test.m_age = 40;
    test.m_height = 175;
    test.m_weight = 80;
    test.m_max_hr = max_hr;
    test.m_vo2_max = 44.5;
    test.m_one_minute_recovery_hr = 31;
    return test;
}

TEST_F(MetabolicSubjectTest, SavedSubjectsReadBackWithTheirEarlierTests)
{
    Dialog* d = Calculated(1);
    SetSubject(d, wxT("Ana Gómez"), 40, 1, 80, 175, 185);
    d->m_PreviousTests = {DatedTest(3, 180), DatedTest(17, 182)};
    // The analysed test's own record: loading it back for the same test leaves it out.
    d->m_CurrentTest = DatedTest(1, 185);
    d->m_TestTime = d->m_CurrentTest.m_start_time;
    // The record's time has no milliseconds and the test's time now has 400. The load below must
    // still take the two as the same test, or it would return three earlier tests where two are
    // expected.
    d->m_TestTime.SetMillisecond(400);
    const wxString path = Path(wxT("ana.zvosub"));
    ASSERT_TRUE(d->SaveSubjectTo(path));
    // A successful save leaves no temporary file beside the target.
    EXPECT_FALSE(wxFileExists(CSafeFileSave::TemporaryPath(path)));
    const std::string bytes = Bytes(path);
    // The header is all that comes before the first record. The accented letter must be the two
    // UTF-8 bytes C3 B3, and weight and height carry sixteen decimals after a point.
    EXPECT_EQ(bytes.substr(0, bytes.find("METABOLIC_SUBJECT_TIMED_DATA_BEGIN")),
              "BEGIN_SUBJECT_METABOLIC_DATA:\nNAME: Ana G\xC3\xB3mez\nAGE: 40\nSEX: 1\n"
              "WEIGHT: 0: 80.0000000000000000\nHEIGHT: 0: 175.0000000000000000\nMAXHR: 185\n");
    // The two closing lines are 33 and 28 characters long with their line ends, which gives the
    // 61. They prove that the last record was closed before the subject was.
    EXPECT_EQ(bytes.substr(bytes.size() - 61), "METABOLIC_SUBJECT_TIMED_DATA_END\nEND_SUBJECT_METABOLIC_DATA:\n");

    // The file saved once above is read under each locale, so a reader that followed the locale's
    // decimal sign would lose fractions such as the 44.5. A failed ASSERT in here leaves the
    // lambda, not the test.
    zvotest::InEachNumericLocale([&](const char* locale) {
        SCOPED_TRACE(locale);
        // Values unlike the saved ones go in first, so a field that the load skipped cannot pass
        // by still holding the right number.
        SetSubject(d, wxT("other"), 70, 0, 60, 150, 120);
        d->m_PreviousTests.clear();
        ASSERT_TRUE(d->LoadSubjectFrom(path));
        EXPECT_EQ(d->m_NameText->GetValue(), wxT("Ana Gómez"));
        EXPECT_EQ(d->m_AgeSpin->GetValue(), 40);
        EXPECT_EQ(d->m_SexCombo->GetSelection(), 1);
        EXPECT_EQ(d->m_WeightSpin->GetValue(), 80);
        EXPECT_EQ(d->m_HeightSpin->GetValue(), 175);
        EXPECT_EQ(d->m_MaxHRSpin->GetValue(), 185);
        ASSERT_EQ(d->m_PreviousTests.size(), 2u);
        // The 0 is a filler: this second DatedTest is built for its start time alone.
        EXPECT_EQ(d->m_PreviousTests[1].m_start_time, DatedTest(17, 0).m_start_time);
        EXPECT_EQ(d->m_PreviousTests[1].m_max_hr, 182);
        EXPECT_EQ(d->m_PreviousTests[0].m_vo2_max, 44.5);
        EXPECT_EQ(d->m_PreviousTests[0].m_one_minute_recovery_hr, 31);
    });
    // The zones follow the loaded maximum heart rate.
    EXPECT_GT(d->m_ZoneHighHR[4], 0);
    EXPECT_LE(d->m_ZoneHighHR[4], 185);
}

TEST_F(MetabolicSubjectTest, AFileWrittenFromTheLayoutReadsEqual)
{
    Dialog* d = Calculated(1);
    const wxString path = Path(wxT("fixture.zvosub"));
    // Starting from -1 means that the 0 expected below has to come from the tool check itself.
    long code = -1;
    const wxArrayString output = zvotest::RunToolCheck(wxT("subject_file_fixture.py"), path, code);
    ASSERT_EQ(code, 0) << wxJoin(output, '\n');
    zvotest::InEachNumericLocale([&](const char* locale) {
        SCOPED_TRACE(locale);
        ASSERT_TRUE(d->LoadSubjectFrom(path));
        // A name holding colons and keywords reads whole; AGE stays the AGE line's.
        EXPECT_EQ(d->m_NameText->GetValue(), wxT("Dr. Ana: Müller"));
        EXPECT_EQ(d->m_AgeSpin->GetValue(), 42);
        EXPECT_EQ(d->m_SexCombo->GetSelection(), 1);
        EXPECT_EQ(d->m_WeightSpin->GetValue(), 79);
        EXPECT_EQ(d->m_HeightSpin->GetValue(), 180);
        EXPECT_EQ(d->m_MaxHRSpin->GetValue(), 191);
        ASSERT_EQ(d->m_PreviousTests.size(), 3u);
        // The middle record has neighbours on both sides, so a slip from one record into the next
        // would show. Its age 41, weight 80 and maximum 190 differ from the subject's 42, 79 and
        // 191, so the two sets cannot be mistaken for each other.
        const CSubjectTimedData& second = d->m_PreviousTests[1];
        EXPECT_EQ(second.m_start_time, wxDateTime(2, wxDateTime::Jun, 2025, 14, 5, 30));
        EXPECT_EQ(second.m_age, 41);
        EXPECT_EQ(second.m_weight, 80.0);
        EXPECT_EQ(second.m_max_hr, 190);
        EXPECT_EQ(second.m_hr_at_threshold, 155);
        EXPECT_EQ(second.m_vo2_at_threshold, 33.5);
        EXPECT_EQ(second.m_vco2_at_aerobic_base, 19.0);
        EXPECT_EQ(second.m_mean_ree, 1700.0);
        EXPECT_EQ(second.m_mean_ve, 62.5);
        EXPECT_EQ(second.m_two_minute_recovery_hr, 43);
    });
}

TEST_F(MetabolicSubjectTest, NamesHoldingKeywordsOrColonsComeBackWhole)
{
    Dialog* d = Calculated(1);
    // The names cover bare keywords in a row, a text that looks like a whole weight line, and a
    // name that is nothing but a keyword. A reader that searched for "WEIGHT:" anywhere would take
    // 3 and 4 from the second one in place of 0 and 70.
    for (const wxString name : {wxT("AGE SEX MAXHR"), wxT("Lee: WEIGHT: 3: 4"), wxT("HEIGHT")}) {
        SCOPED_TRACE(name);
        SetSubject(d, name, 33, 0, 70, 170, 180);
        const wxString path = Path(wxT("names.zvosub"));
        ASSERT_TRUE(d->SaveSubjectTo(path));
        // All six fields change between save and load, so the values checked below must come from
        // the file. The path is the same in each round, so each save also replaces the file of the
        // round before.
        SetSubject(d, wxT("x"), 50, 1, 90, 190, 150);
        ASSERT_TRUE(d->LoadSubjectFrom(path));
        EXPECT_EQ(d->m_NameText->GetValue(), name);
        EXPECT_EQ(d->m_AgeSpin->GetValue(), 33);
        EXPECT_EQ(d->m_SexCombo->GetSelection(), 0);
        EXPECT_EQ(d->m_WeightSpin->GetValue(), 70);
        EXPECT_EQ(d->m_HeightSpin->GetValue(), 170);
        EXPECT_EQ(d->m_MaxHRSpin->GetValue(), 180);
    }
}

TEST_F(MetabolicSubjectTest, CancelAndForeignFilesChangeNothing)
{
    Boxes boxes;
    Dialog* d = Calculated(1);
    // The maximum heart rate is 0 on purpose: if Cancel still ran the fallback of 220 less the
    // age, the box would show 190.
    SetSubject(d, wxT("kept"), 30, 0, 70, 170, 0);
    d->m_PreviousTests = {DatedTest(3, 180)};
    environment.chooser.Cancel();
    Press(d, Dialog::ID_LOAD_SUBJECT);
    // This is an ASSERT because the next lines index the first request.
    ASSERT_EQ(environment.chooser.requests.size(), 1u);
    EXPECT_EQ(environment.chooser.requests[0].message, "Subject Data");
    EXPECT_EQ(environment.chooser.requests[0].wildcard, "Zarvo Subject file (*.zvosub)|*.zvosub");
    EXPECT_EQ(d->m_MaxHRSpin->GetValue(), 0) << "Cancel leaves the maximum heart rate as it was";
    EXPECT_EQ(d->m_NameText->GetValue(), "kept");
    EXPECT_EQ(d->m_PreviousTests.size(), 1u);

    // A file without the subject's begin line leaves every field as it was.
    const wxString foreign = Path(wxT("foreign.zvosub"));
    {
        // The inner block closes the file, which puts its bytes on disk before the dialog reads
        // it.
        wxFFile file(foreign, "wb");
        file.Write(wxString("NAME: someone\nAGE: 80\nMAXHR: 100\n"));
    }
    // The answer has to be in place before the press, since the button's handler asks the chooser
    // while Press runs.
    environment.chooser.Answer(environment.Home(), wxT("foreign.zvosub"));
    Press(d, Dialog::ID_LOAD_SUBJECT);
    EXPECT_EQ(d->m_NameText->GetValue(), "kept");
    EXPECT_EQ(d->m_AgeSpin->GetValue(), 30);
    EXPECT_EQ(d->m_PreviousTests.size(), 1u);

    // A file read without a maximum heart rate gives 220 less the age.
    const wxString no_max = Path(wxT("nomax.zvosub"));
    {
        wxFFile file(no_max, "wb");
        file.Write(wxString("BEGIN_SUBJECT_METABOLIC_DATA:\nNAME: Bo\nAGE: 50\nEND_SUBJECT_METABOLIC_DATA:\n"));
    }
    environment.chooser.Answer(environment.Home(), wxT("nomax.zvosub"));
    Press(d, Dialog::ID_LOAD_SUBJECT);
    EXPECT_EQ(d->m_NameText->GetValue(), "Bo");
    // 220 - 50 = 170, from the age in this file; the earlier age of 30 would have given 190.
    EXPECT_EQ(d->m_MaxHRSpin->GetValue(), 170);
    // Loading replaces the list and does not add to it: the file has no records, so the test of 3
    // February is gone.
    EXPECT_TRUE(d->m_PreviousTests.empty());
    // This covers all three presses: neither Cancel nor the foreign file brings up a message.
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(MetabolicSubjectTest, AFileThatCannotBeWrittenIsReportedAndTheOldOneKept)
{
    Boxes boxes;
    Dialog* d = Calculated(1);
    SetSubject(d, wxT("first"), 30, 0, 70, 170, 180);
    const wxString path = Path(wxT("kept.zvosub"));
    ASSERT_TRUE(d->SaveSubjectTo(path));
    // The bytes are taken before the failing save, as the reference for the check that the failure
    // left the file alone.
    const std::string old_bytes = Bytes(path);
    // A folder that cannot hold the file: a plain file stands in its place.
    SetSubject(d, wxT("second"), 31, 0, 70, 170, 180);
    EXPECT_FALSE(d->SaveSubjectTo(path + wxT("/inside.zvosub")));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].Contains(wxT("could not be written")));
    EXPECT_EQ(Bytes(path), old_bytes);
    // Saving over the old file replaces it whole.
    ASSERT_TRUE(d->SaveSubjectTo(path));
    EXPECT_NE(Bytes(path).find("NAME: second\n"), std::string::npos);
    EXPECT_FALSE(wxFileExists(CSafeFileSave::TemporaryPath(path)));

    // "Save Subject" computes the test's summary first: the file ends with this test's own
    // record, dated by the recording and carrying its maximum heart rate.
    boxes.messages.clear();
    environment.chooser.Answer(environment.Home(), wxT("saved.zvosub"));
    Press(d, Dialog::ID_SAVE_SUBJECT);
    EXPECT_TRUE(boxes.messages.empty());
    const std::string saved = Bytes(Path(wxT("saved.zvosub")));
    // Bytes gives an empty string for a missing file, so this also proves that the button wrote to
    // the chosen path.
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(d->m_CurrentTest.m_max_hr, d->m_PeakHR);
    // The year is the recording's; the records built by DatedTest are from 2025.
    EXPECT_EQ(d->m_CurrentTest.m_start_time.GetYear(), 2026);
    EXPECT_NE(saved.find("METABOLIC_SUBJECT_TIMED_DATA_BEGIN"), std::string::npos);
}

} // namespace
