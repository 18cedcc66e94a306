// The document as the application hands it to the charts: its data module, display start,
// channel titles and lookups, and the two lookups the data module does not offer yet.
#include "CPlxChartDocument.h"
#include "CPlxDocument.h"
#include "CTraceLog.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include <map>
#include <string>

namespace {

// Addresses are compared where possible, so the charts must work on the document's own objects and
// not on copies of them.
TEST(PlxChartDocument, AnswersFromTheDocument)
{
    CPlxDocument document;
    CPlxChartDocument charts(document);
    EXPECT_EQ(charts.GetDataModule(), &document.DataModule());
    EXPECT_EQ(&charts.GetDisplaySettings(), &document.DataModule().GetDisplaySettings());
    // Set after the chart document was made: the value has to be read from the document at each
    // call.
    document.SetDisplayStart(12.5);
    EXPECT_EQ(charts.GetDisplayStart(), 12.5);

    // A copy is edited and handed back whole. The other kinds of channel are emptied so that the
    // two analog titles alone can appear in the map.
    CAcquisitionSettings settings = document.DataModule().GetAcquisitionSettings();
    settings.m_ain_calibration.clear();
    settings.m_dac_calibration.clear();
    settings.m_din_calibration.clear();
    settings.m_comp_settings.clear();
    settings.m_comp_calibration.clear();
    for (const char* title : {"ECG", "BP"}) {
        CChannelUnitsSettings units;
        // Mode index 0 puts the input in use; an input at -1 is switched off and gets no display
        // channel.
        units.m_mode_index = 0;
        units.SetTitle(title);
        settings.m_ain_calibration.push_back(units);
    }
    ASSERT_EQ(document.DataModule().SetAcquisitionSettings(settings, false), 0);
    std::map<int, wxString> titles;
    charts.GetChTitlesMap(titles);
    EXPECT_EQ(titles, (std::map<int, wxString>{{0, wxT("ECG")}, {1, wxT("BP")}}));
    const int second = 1;
    EXPECT_EQ(charts.FindDsplChannelByMappedIndex(second), document.DataModule().FindDsplChannelByMappedIndex(second));
    // Two null pointers would satisfy the comparison above, so the channel must also be shown to
    // exist.
    EXPECT_NE(charts.FindDsplChannelByMappedIndex(second), nullptr);
}

TEST(PlxChartDocument, IMUViewsAndEyeTrackingRecordsComeFromTheDataModule)
{
    CPlxDocument document;
    CPlxChartDocument charts(document);
    document.DataModule().GetIMUSettings().m_imu_vector.resize(2);
    const auto views = charts.GetIMUDisplayVectors();
    ASSERT_EQ(views.size(), 2u);
    // Each IMU gets a row of nine places even when nothing is shown, so a caller can index the row
    // but must check each pointer.
    EXPECT_EQ(views[1], std::vector<CDisplayChannel*>(9, nullptr)) << "no display channel shows an IMU yet";
    double in_block = -1.0;
    wxDateTime start;
    EXPECT_EQ(charts.GetEyeTrackingDataVectorAtCursor(in_block, start, 2.5f), nullptr) << "nothing recorded";
}

} // namespace
