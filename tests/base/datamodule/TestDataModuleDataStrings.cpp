// The value bars' and the XY and FFT windows' rows for the journal, and the pressure-volume
// loop's comma-separated export file.
#include "DataModuleTestPeer.h"

#include "CPlurimondConstants.h"
#include "PlurimondDefines.h"
#include "ZvoRecordText.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

using P = CDataModuleTestPeer;

class ValueBarRows : public ::testing::Test
{
public:
    // The record of a type shows the outputs in this order, with these values by output.
    CZvoOnlineCalcData& Shows(int type, std::vector<int32_t> outputs, std::vector<double> values, int header = 1)
    {
        CZvoOnlineCalcData& record = module.GetOnlineData(type);
        record.m_values_used = std::move(outputs);
        record.m_values = std::move(values);
        record.m_enabled = header;
        return record;
    }
    void Separator(int k) { P::m_display_settings(module).m_data_separator = k; }

    CDataModule module;
};

wxString Label(const std::vector<wxString>& labels, size_t k)
{
    return k < labels.size() ? labels[k] : wxString();
}

} // namespace

// Each bar: its record, its labels and its number format; the header comes once per request.
TEST_F(ValueBarRows, HeaderOnceThenValueRows)
{
    const struct
    {
        const char* what;
        int type;
        std::function<wxString(CDataModule&)> row;
        std::function<wxString(size_t)> label;
        const char* format;
    } bars[] = {
        {"pv loop", 1, [](CDataModule& m) { return m.GetPVLoopDataString(); },
         [](size_t k) { return Label(CZvoOnlineCalcData::Online_PVLOOP_Short_Labels, k); }, "%g"},
        {"bp bar 0", 2, [](CDataModule& m) { return m.GetBPDataString(0); },
         [](size_t k) { return Label(CZvoOnlineCalcData::Online_BP_Short_Labels, k); }, "%f"},
        {"bp bar 7", 9, [](CDataModule& m) { return m.GetBPDataString(7); },
         [](size_t k) { return Label(CZvoOnlineCalcData::Online_BP_Short_Labels, k); }, "%f"},
        {"metabolic", 10, [](CDataModule& m) { return m.GetMBDataString(); },
         [](size_t k) { return Label(CZvoOnlineCalcData::Online_MB_Short_Labels, k); }, "%f"},
        {"mixing chamber", 11, [](CDataModule& m) { return m.GetMCDataString(); },
         [](size_t k) { return Label(CZvoOnlineCalcData::Online_MC_Short_Labels, k); }, "%f"},
        {"vital signs", 12, [](CDataModule& m) { return m.GetOSBDataString(); },
         [](size_t k) { return k < 10 ? Online_OSB_Short_Labels[k] : wxString(); }, "%f"},
    };
    zvotest::InEachNumericLocale([&](const char* locale) {
        for (const auto& bar : bars) {
            SCOPED_TRACE(std::string(bar.what) + " " + locale);
            Separator(1);
            // Output 500 lies past every label table and past the values: no label, value 0.
            CZvoOnlineCalcData& record = Shows(bar.type, {2, 0, 500}, {120.0, 1.5, 0.25});
            const wxString values = wxString::Format(bar.format, 0.25) + "\t" + wxString::Format(bar.format, 120.0) +
                                    "\t" + wxString::Format(bar.format, 0.0) + "\t\n";
            EXPECT_EQ(bar.row(module), bar.label(2) + "\t" + bar.label(0) + "\t\t\n" + values);
            EXPECT_EQ(record.m_enabled, 2);
            EXPECT_EQ(bar.row(module), values);
            record.m_values_used.clear();
            EXPECT_EQ(bar.row(module), "\n");
            record.m_enabled = 1;
            EXPECT_EQ(bar.row(module), "\n\n");
        }
    });
    Shows(1, {0}, {120.0}, 0);
    Shows(2, {0}, {120.0}, 0);
    EXPECT_EQ(module.GetPVLoopDataString(), "120\t\n");
    EXPECT_EQ(module.GetBPDataString(0), "120.000000\t\n");
}

TEST_F(ValueBarRows, EverySeparatorEndsEveryField)
{
    Shows(12, {3, 4}, {0, 0, 0, 1, 2}, 0);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        Separator(k);
        const wxString sep = CPlurimondConstants::Data_Separator_String[k];
        zvotest::ScopedNumericLocale c_locale("C");
        EXPECT_EQ(module.GetOSBDataString(), "1.000000" + sep + "2.000000" + sep + "\n");
    }
}

TEST_F(ValueBarRows, BloodPressureBarsOutsideTheEightGiveNothing)
{
    for (int type = 2; type <= 9; ++type)
        Shows(type, {0}, {1.0});
    EXPECT_EQ(module.GetBPDataString(8), "");
    EXPECT_EQ(module.GetBPDataString(-1), "");
    for (int type = 2; type <= 9; ++type)
        EXPECT_EQ(module.GetOnlineData(type).m_enabled, 1);
}

// A published row is what the bar shows, not the record's own values.
TEST_F(ValueBarRows, ThePublishedRowIsShown)
{
    CZvoOnlineCalcData& record = Shows(10, {1}, {0, 7}, 0);
    const double row[] = {0, 42};
    record.PublishRow(row, 2);
    zvotest::ScopedNumericLocale c_locale("C");
    EXPECT_EQ(module.GetMBDataString(), "42.000000\t\n");
}

// The export file: ", " between fields whatever the display setting, numbers in the C
// locale, rows appended; nothing goes to the journal.
TEST_F(ValueBarRows, PressureVolumeRowsGoToTheExportFile)
{
    zvotest::TempDir dir;
    zvotest::InEachNumericLocale([&](const char* locale) {
        SCOPED_TRACE(locale);
        const wxString path = dir.File(wxString("pv_") + locale + ".csv");
        Separator(3);
        CZvoOnlineCalcData& record = Shows(1, {1, 2}, {0, 1.5, 1e7});
        record.m_export_mode = 2;
        record.m_export_file = path;
        EXPECT_EQ(module.GetPVLoopDataString(), "");
        record.m_values[1] = -0.125;
        EXPECT_EQ(module.GetPVLoopDataString(), "");
        const wxString header = Label(CZvoOnlineCalcData::Online_PVLOOP_Short_Labels, 1) + ", " +
                                Label(CZvoOnlineCalcData::Online_PVLOOP_Short_Labels, 2) + ", \n";
        EXPECT_EQ(wxString::FromUTF8(zvotest::FileBytes(path)), header + "1.5, 1e+07, \n-0.125, 1e+07, \n");
        // A file that cannot be opened loses the row; the journal still gets nothing.
        record.m_export_file = dir.File("missing/pv.csv");
        EXPECT_EQ(module.GetPVLoopDataString(), "");
        EXPECT_FALSE(wxFileExists(record.m_export_file));
        record.m_export_mode = 1;
        EXPECT_EQ(module.GetPVLoopDataString(),
                  wxString::Format("%g", -0.125) + "; " + wxString::Format("%g", 1e7) + "; \n");
    });
}

TEST_F(ValueBarRows, WindowRowsAsTheLastQueryLeftThem)
{
    Separator(2);
    EXPECT_EQ(module.GetXYDataString(), "\n");
    EXPECT_EQ(module.GetFFTDataString(), "\n");
    P::m_xy_values(module) = wxArrayString{2, std::array<const char*, 2>{"1.5", "Inf."}.data()};
    P::m_fft_values(module).Add("-");
    EXPECT_EQ(module.GetXYDataString(), "1.5, Inf., \n");
    EXPECT_EQ(module.GetFFTDataString(), "-, \n");
}
