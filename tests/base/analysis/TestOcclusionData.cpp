// The occlusion record: defaults, copies, reset and the reader of occlusion files.
#include "COcclusionData.h"
#include "ZvoRecordText.h"
#include "ZvoTestSupport.h"

#include "wxCLocaleTextOutputStream.h"

#include <wx/ffile.h>
#include <wx/wfstream.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The tests here build occlusion files as bytes, write them to a temporary folder, read them back
// with ReadFile and compare the record's public fields. One builder produces a complete file
// through the text stream, while the table of reader cases uses short hand-written texts to pin
// down single parsing rules. ReadFile both returns a result and fills the record, and the two are
// checked apart because a false result can still leave fields filled. The last tests cover paths
// that give no data, self-assignment and Reset. One comparison helper is shared by the repeated
// read, the copies and the reset check.
void WriteOcclusionBytes(const wxString& path, const std::string& bytes)
{
    // Binary mode keeps the bytes as given, which the carriage-return case relies on, and it
    // empties an existing file first. The file is closed when this function returns, so the reader
    // then finds it complete.
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened());
    file.Write(bytes.data(), bytes.size());
}

// A file as the loop module writes it, through the text stream of our records.
std::string ModuleOcclusionFile(const wxString& display, int raw, int average)
{
    wxMemoryOutputStream bytes;
    // Native line ends mean that the same builder gives carriage-return line ends on Windows and
    // plain ones elsewhere. UTF-8 is needed for the superscript two in the display text.
    wxCLocaleTextOutputStream out(bytes, wxEOL_NATIVE, wxConvUTF8);
    wxString shown = display;
    // The format holds one item per line, so line breaks inside the display text travel as carets
    // and the reader turns them back.
    shown.Replace("\n", "^");
    out << "BEGIN_PVLOOP_OCCULUSION_SETTING\n";
    // A keyed line closes with a colon and a blank, which are not part of the value: this one must
    // read back as "2.5 * V + -12.25".
    out << "  ESPVR: "
        << "2.5 * V + -12.25"
        << ": \n";
    out << "  EDPVR: "
        << "0.75 * exp(0.0300000000000000 * V)"
        << ": \n";
    out << "  V0_intercept: " << 4.9 << ": \n";
    out << "  ESV_MAX_VALUE: " << 61.125 << ": \n";
    out << "  EDV_MAX_VALUE: " << 98.0 / 3 << ": \n";
    // Slope and offset share one line with a colon between them, and they land in two separate
    // fields.
    out << "  PRSW_SLOPE_OFFSET: " << 71.5 << ":" << -1.0 / 7 << ": \n";
    out << "  DPEDV_SLOPE_OFFSET: " << 33.0 << ":" << 0.0 << ": \n";
    out << "  PVAEDV_SLOPE_OFFSET: " << -2.5e-3 << ":" << 1e6 << ": \n";
    out << "  PVAESP_SLOPE_OFFSET: " << 0.125 << ":" << 7.0 << ": \n";
    out << "  ED_ES_DSPL_STR: " << shown << ": \n";
    out << "BEGIN_PVLOOP_RAW_OCCULUSION_DATA\n";
    // Raw point k is 80 + 0.1k against 120 - k/3, so the test can work out single points: k = 49
    // gives pressure 84.9 and k = 3 gives volume 119. Point lines have no closing colon.
    for (int k = 0; k < raw; ++k)
        out << 80.0 + k * 0.1 << ":" << 120.0 - k / 3.0 << "\n";
    out << "END_PVLOOP_RAW_OCCULUSION_DATA\n";
    out << "BEGIN_PVLOOP_AVERAGE_OCCULUSION_DATA\n";
    for (int k = 0; k < average; ++k)
        out << -static_cast<double>(k) << ":" << k * 1e-3 << "\n";
    out << "END_PVLOOP_AVERAGE_OCCULUSION_DATA\n";
    out << "END_PVLOOP_OCCULUSION_SETTING\n";
    return zvotest::BytesOf(bytes);
}

// Compares exactly, without a tolerance, because copies and a second read of the same bytes must
// agree to the last bit.
void ExpectSameOcclusion(const COcclusionData& a, const COcclusionData& b)
{
    EXPECT_EQ(a.m_espvr_text, b.m_espvr_text);
    EXPECT_EQ(a.m_edpvr_text, b.m_edpvr_text);
    EXPECT_EQ(a.m_display_text, b.m_display_text);
    EXPECT_EQ(a.m_occlusion_name, b.m_occlusion_name);
    EXPECT_EQ(a.m_raw_pressure, b.m_raw_pressure);
    EXPECT_EQ(a.m_raw_volume, b.m_raw_volume);
    EXPECT_EQ(a.m_avg_pressure, b.m_avg_pressure);
    EXPECT_EQ(a.m_avg_volume, b.m_avg_volume);
    // Pointers to members let one loop compare the numeric fields. A new number in the record has
    // to be added here, or a copy or Reset that misses it goes unnoticed.
    const double COcclusionData::*numbers[] = {
        &COcclusionData::m_v0_intercept, &COcclusionData::m_esv_max,       &COcclusionData::m_edv_max,
        &COcclusionData::m_prsw_slope,   &COcclusionData::m_prsw_offset,   &COcclusionData::m_dpedv_slope,
        &COcclusionData::m_dpedv_offset, &COcclusionData::m_pvaesp_slope,  &COcclusionData::m_pvaesp_offset,
        &COcclusionData::m_pvaedv_slope, &COcclusionData::m_pvaedv_offset,
    };
    for (const double COcclusionData::*number : numbers)
        EXPECT_EQ(a.*number, b.*number);
}

TEST(OcclusionData, ReadsTheModulesFile)
{
    zvotest::TempDir dir;
    // The text holds colons, a tab, line breaks and words that are also keys, so it shows that the
    // reader takes the display line as a whole.
    const wxString display = wxString::FromUTF8("ESPVR: 2.5 (r² 0.99)\n\tEDPVR:\n  V0: 4.9 ml");
    // Written once before the locale runs, so that each run reads identical bytes and a difference
    // can only come from reading.
    WriteOcclusionBytes(dir.File("run 1.zvoocc"), ModuleOcclusionFile(display, 50, 10));
    zvotest::InEachNumericLocale([&](const char* locale) {
        SCOPED_TRACE(locale);
        COcclusionData record;
        wxString path = dir.File("run 1.zvoocc");
        ASSERT_TRUE(record.ReadFile(path));
        // The name is the file name without folder and extension; the blank in it stays.
        EXPECT_EQ(record.m_occlusion_name, "run 1");
        EXPECT_EQ(record.m_espvr_text, "2.5 * V + -12.25");
        EXPECT_EQ(record.m_edpvr_text, "0.75 * exp(0.0300000000000000 * V)");
        EXPECT_EQ(record.m_display_text, display);
        EXPECT_NEAR(record.m_v0_intercept, 4.9, 1e-15);
        EXPECT_EQ(record.m_esv_max, 61.125);
        // 98/3 and -1/7 have no finite decimal form, so the value read may differ from the
        // computed one in its last digits.
        EXPECT_NEAR(record.m_edv_max, 98.0 / 3, 1e-14);
        EXPECT_EQ(record.m_prsw_slope, 71.5);
        EXPECT_NEAR(record.m_prsw_offset, -1.0 / 7, 1e-16);
        EXPECT_EQ(record.m_dpedv_slope, 33);
        EXPECT_EQ(record.m_dpedv_offset, 0);
        EXPECT_EQ(record.m_pvaedv_slope, -2.5e-3);
        EXPECT_EQ(record.m_pvaedv_offset, 1e6);
        EXPECT_EQ(record.m_pvaesp_slope, 0.125);
        EXPECT_EQ(record.m_pvaesp_offset, 7);
        // The size checks are fatal so that the indexing below does not run past a short vector.
        ASSERT_EQ(record.m_raw_pressure.size(), 50u);
        ASSERT_EQ(record.m_raw_volume.size(), 50u);
        EXPECT_NEAR(record.m_raw_pressure[49], 84.9, 1e-13);
        EXPECT_NEAR(record.m_raw_volume[3], 119.0, 1e-13);
        ASSERT_EQ(record.m_avg_pressure.size(), 10u);
        EXPECT_EQ(record.m_avg_pressure[9], -9);
        EXPECT_NEAR(record.m_avg_volume[9], 9e-3, 1e-16);

        // The same file again gives the same record; so does a copy.
        COcclusionData again;
        ASSERT_TRUE(again.ReadFile(path));
        ExpectSameOcclusion(again, record);
        COcclusionData copied(record);
        ExpectSameOcclusion(copied, record);
        COcclusionData assigned;
        assigned = record;
        ExpectSameOcclusion(assigned, record);
    });
}

TEST(OcclusionData, ReaderCases)
{
    struct Case
    {
        const char* what;
        const char* text;
        // In these cases true takes an ESPVR line together with an EDPVR or a display line. Either
        // curve alone gives false, even with other numbers present.
        bool result;
        std::function<void(const COcclusionData&)> check;
    };
    // Expects defaults although the record was filled beforehand, so an empty file must still
    // clear the old values.
    const auto untouched = [](const COcclusionData& r) {
        EXPECT_EQ(r.m_espvr_text, "V");
        EXPECT_EQ(r.m_edpvr_text, "V");
        EXPECT_EQ(r.m_v0_intercept, COcclusionData::NOT_SET);
        EXPECT_EQ(r.m_pvaesp_offset, COcclusionData::NOT_SET);
        EXPECT_TRUE(r.m_raw_pressure.empty());
        EXPECT_TRUE(r.m_avg_volume.empty());
    };
    const Case cases[] = {
        {"an ESPVR line and a display line are enough", "  ESPVR: 3 * V: \n  ED_ES_DSPL_STR: fit: \n", true,
         [](const COcclusionData& r) {
             EXPECT_EQ(r.m_espvr_text, "3 * V");
             EXPECT_EQ(r.m_edpvr_text, "V");
             EXPECT_EQ(r.m_display_text, "fit");
             EXPECT_EQ(r.m_esv_max, COcclusionData::NOT_SET);
             EXPECT_TRUE(r.m_raw_volume.empty());
         }},
        {"an ESPVR and an EDPVR line", "  EDPVR: 1 * V: \n  ESPVR: 2 * V: \n", true,
         [](const COcclusionData& r) {
             // The keys are found in either order; here EDPVR comes first.
             EXPECT_EQ(r.m_espvr_text, "2 * V");
             EXPECT_EQ(r.m_edpvr_text, "1 * V");
         }},
        {"an EDPVR line alone", "  EDPVR: 1 * V: \n", false,
         [](const COcclusionData& r) { EXPECT_EQ(r.m_edpvr_text, "1 * V"); }},
        {"an ESPVR line alone", "  ESPVR: 2 * V: \n  V0_intercept: 5.5: \n", false,
         [](const COcclusionData& r) {
             // A false result does not undo what was read: both values stay in the record.
             EXPECT_EQ(r.m_espvr_text, "2 * V");
             EXPECT_EQ(r.m_v0_intercept, 5.5);
         }},
        {"an empty file", "", false, untouched},
        {"point lines: extra fields, blanks, non-numbers and short lines",
         "BEGIN_PVLOOP_RAW_OCCULUSION_DATA\n1.5:2.5:9\n 3 : -4e2 \n5x:6\n7:\n:8\nabc\n\n-.5:+1.\n"
         "  ESPVR: 9 * V: \nEND_PVLOOP_RAW_OCCULUSION_DATA\n  ESPVR: 2 * V: \n  EDPVR: V: \n",
         true,
         [](const COcclusionData& r) {
             // Three lines give points: "1.5:2.5:9" drops its third field, " 3 : -4e2 " ignores
             // the blanks, and "-.5:+1." gives -0.5 and 1. The others add neither a pressure nor a
             // volume, so the two vectors stay paired. "5x" is refused here, whereas a keyed
             // number may have text after it.
             EXPECT_EQ(r.m_raw_pressure, (std::vector<double>{1.5, 3, -0.5}));
             EXPECT_EQ(r.m_raw_volume, (std::vector<double>{2.5, -400, 1}));
             // Keys inside a point block are not read.
             EXPECT_EQ(r.m_espvr_text, "2 * V");
         }},
        {"a display text holding the other keys",
         "  ED_ES_DSPL_STR: ESPVR: 1 * V^EDPVR: 2^V0_intercept: 3^END_PVLOOP_OCCULUSION_SETTING: \n  V0_intercept: 4: "
         "\n",
         false,
         [](const COcclusionData& r) {
             // Only the closing colon is removed; the inner colons stay and the three carets
             // become line breaks.
             EXPECT_EQ(r.m_display_text, "ESPVR: 1 * V\nEDPVR: 2\nV0_intercept: 3\nEND_PVLOOP_OCCULUSION_SETTING");
             EXPECT_EQ(r.m_espvr_text, "V");
             // The end line's key inside the text ends nothing.
             EXPECT_EQ(r.m_v0_intercept, 4);
         }},
        {"lines after the end line are not read",
         "  ESPVR: 2 * V: \nEND_PVLOOP_OCCULUSION_SETTING\n  EDPVR: 1 * V: \n  V0_intercept: 4: \n", false,
         [](const COcclusionData& r) {
             EXPECT_EQ(r.m_edpvr_text, "V");
             EXPECT_EQ(r.m_v0_intercept, COcclusionData::NOT_SET);
         }},
        {"keyed numbers: a leading number is taken, a field without one keeps the value",
         "  V0_intercept: 4.25 ml: \n  ESV_MAX_VALUE: n/a: \n  EDV_MAX_VALUE: : \n  PRSW_SLOPE_OFFSET: 2:x: \n"
         "  DPEDV_SLOPE_OFFSET: -1e-3\n",
         false,
         [](const COcclusionData& r) {
             EXPECT_EQ(r.m_v0_intercept, 4.25);
             EXPECT_EQ(r.m_esv_max, COcclusionData::NOT_SET);
             EXPECT_EQ(r.m_edv_max, COcclusionData::NOT_SET);
             // The two fields are read independently: in "2:x" the slope becomes 2 while the
             // offset keeps its unset value.
             EXPECT_EQ(r.m_prsw_slope, 2);
             EXPECT_EQ(r.m_prsw_offset, COcclusionData::NOT_SET);
             // This line has neither an offset nor a closing colon, and the slope is still taken.
             EXPECT_EQ(r.m_dpedv_slope, -1e-3);
             EXPECT_EQ(r.m_dpedv_offset, COcclusionData::NOT_SET);
         }},
        {"carriage-return line ends and no final line end",
         "BEGIN_PVLOOP_AVERAGE_OCCULUSION_DATA\r\n1:2\r\nEND_PVLOOP_AVERAGE_OCCULUSION_DATA\r\n  ESPVR: 2 * V: \r\n"
         "  ED_ES_DSPL_STR: a^b",
         true,
         [](const COcclusionData& r) {
             EXPECT_EQ(r.m_avg_pressure, (std::vector<double>{1}));
             EXPECT_EQ(r.m_avg_volume, (std::vector<double>{2}));
             // The last line has no closing colon and no line end, yet its text is read to the
             // final character.
             EXPECT_EQ(r.m_display_text, "a\nb");
         }},
    };
    zvotest::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = dir.File("case.zvoocc");
        WriteOcclusionBytes(path, c.text);
        // A record that held another run: nothing of it may stay but the display text.
        COcclusionData record;
        record.m_espvr_text = "old";
        record.m_raw_pressure = {1, 2};
        record.m_raw_volume = {3, 4};
        record.m_pvaesp_offset = 8;
        record.m_display_text = "kept";
        EXPECT_EQ(record.ReadFile(path), c.result);
        // The name comes from the path alone, so it is expected in the false cases too.
        EXPECT_EQ(record.m_occlusion_name, "case");
        c.check(record);
    }
}

TEST(OcclusionData, AMissingFileReadsAsEmpty)
{
    zvotest::TempDir dir;
    // A missing file, the folder itself and an empty path must each return false and still reset
    // the record: "old" becomes "V" and 3 becomes the unset value.
    for (const wxString& path : {dir.File("gone.zvoocc"), dir.Path(), wxString()}) {
        SCOPED_TRACE(zvotest::Utf8(path));
        COcclusionData record;
        record.m_espvr_text = "old";
        record.m_esv_max = 3;
        EXPECT_FALSE(record.ReadFile(path));
        EXPECT_EQ(record.m_espvr_text, "V");
        EXPECT_EQ(record.m_esv_max, COcclusionData::NOT_SET);
    }
    COcclusionData record;
    EXPECT_FALSE(record.ReadFile(dir.File("gone.zvoocc")));
    // The name is set even though there was no file to open.
    EXPECT_EQ(record.m_occlusion_name, "gone");
}

TEST(OcclusionData, DefaultsAndReset)
{
    COcclusionData record;
    COcclusionData defaults;
    // Each field gets a value unlike its default, so a field that Reset leaves out shows up in the
    // comparison.
    record.m_espvr_text = "2 * V";
    record.m_edpvr_text = "3 * V";
    record.m_display_text = "shown";
    record.m_occlusion_name = "run";
    record.m_raw_pressure = {1};
    record.m_raw_volume = {2};
    record.m_avg_pressure = {3};
    record.m_avg_volume = {4};
    record.m_v0_intercept = record.m_esv_max = record.m_edv_max = 1;
    record.m_prsw_slope = record.m_prsw_offset = record.m_dpedv_slope = record.m_dpedv_offset = 2;
    record.m_pvaesp_slope = record.m_pvaesp_offset = record.m_pvaedv_slope = record.m_pvaedv_offset = 3;
    // Assigning a record to itself must not lose its values; the reference is only a second name
    // for the same object.
    COcclusionData& same = record;
    record = same;
    EXPECT_EQ(record.m_pvaedv_offset, 3);
    record.Reset();
    // Reset keeps the display text and the name, so the fresh record is given the same two before
    // the comparison.
    defaults.m_display_text = "shown";
    defaults.m_occlusion_name = "run";
    ExpectSameOcclusion(record, defaults);
    // The literal fixes the unset value itself. Checks against NOT_SET would follow a change of
    // that constant without failing.
    EXPECT_EQ(COcclusionData().m_v0_intercept, -1000000.0);
    EXPECT_TRUE(COcclusionData().m_display_text.empty());
}

} // namespace
