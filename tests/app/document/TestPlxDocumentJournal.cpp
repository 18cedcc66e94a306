// The journal texts the document builds from the channels of its current view.
#include "CPlxDocument.h"

#include "../../base/datamodule/DataModuleTestPeer.h"
#include "CChannelUnitsSettings.h"
#include "CMainWinChView.h"
#include "DocumentUiRecorder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PlxDocumentJournal : public ::testing::Test
{
public:
    PlxDocumentJournal()
    {
        auto recorder = std::make_unique<zvotest::DocumentUiRecorder>();
        ui = recorder.get();
        doc.SetUi(std::move(recorder));
        first_units.SetTitle("Flow");
        second_units.SetTitle("Volume");
        first.m_value_str = "1.25";
        second.m_value_str = "-3.50";
        first.m_mapped_index = 4;
        CMainWinChView view;
        view.m_view_name = "Default View";
        view.m_chart_channels.emplace_back(0);
        view.m_chart_channels.back().m_p_dspl_channel = &first;
        // An entry whose channel is gone is skipped everywhere.
        view.m_chart_channels.emplace_back(7);
        view.m_chart_channels.emplace_back(1);
        view.m_chart_channels.back().m_p_dspl_channel = &second;
        doc.MainWindowViews() = {view};
        doc.SetCurrentViewIndex(0);
        // Two analysis functions that show no value: each channel's row is "-", "-".
        std::vector<FN_STRUCT>& functions = doc.DataModule().GetAwinFnMap();
        functions.assign(2, FN_STRUCT());
        functions[0].category_index = functions[1].category_index = -1;
        functions[0].function_name = "Max";
        functions[1].function_name = "Min";
        doc.GetDisplayWindow().p_awin_fn_struct_vector = &functions;
        P::m_fft_functions(doc.DataModule()).assign(1, FN_STRUCT());
        P::m_fft_functions(doc.DataModule())[0].function_name = "Power1";
        Layout(1, false);
    }
    ~PlxDocumentJournal() override { doc.GetDisplayWindow().p_awin_fn_struct_vector = nullptr; }
    void Layout(int separator, bool rows)
    {
        doc.DataModule().GetDisplaySettings().m_data_separator = separator;
        doc.DataModule().GetDisplaySettings().m_startup_option2 = rows;
    }

    using P = CDataModuleTestPeer;
    CChannelUnitsSettings first_units;
    CChannelUnitsSettings second_units;
    CPlxDocument doc;
    CDisplayChannel first{doc.GetDisplayWindow(), 0, 0, &first_units, nullptr};
    CDisplayChannel second{doc.GetDisplayWindow(), 1, 0, &second_units, nullptr};
    zvotest::DocumentUiRecorder* ui = nullptr;
};

} // namespace

TEST_F(PlxDocumentJournal, TitlesOfTheMainWindowAndOfTheFunctionWindows)
{
    EXPECT_EQ(doc.OnAddTitleToJournal(0, false), "Flow\tVolume\t\n");
    EXPECT_EQ(doc.OnAddTitleToJournal(1, false), "Title\tMax\tMin\t\n");
    EXPECT_EQ(doc.OnAddTitleToJournal(4, false), "Power1\t\n");
    const wxString two_rows = "Flow\tFlow\tVolume\tVolume\t\nMax\tMin\tMax\tMin\t\n";
    EXPECT_EQ(doc.OnAddTitleToJournal(2, true), two_rows);
    Layout(2, true);
    EXPECT_EQ(doc.OnAddTitleToJournal(1, false), "Flow, Flow, Volume, Volume, \nMax, Min, Max, Min, \n");
    EXPECT_EQ(doc.OnAddTitleToJournal(0, false), "Flow, Volume, \n");
    EXPECT_EQ(ui->busy_depth, 0);
}

TEST_F(PlxDocumentJournal, DataOneLinePerChannelOrOneRow)
{
    EXPECT_EQ(doc.OnAddAllDataToJournal(0, false), "Flow\t1.25\nVolume\t-3.50\n");
    EXPECT_EQ(doc.OnAddAllDataToJournal(1, false), "Flow\t-\t-\t\nVolume\t-\t-\t\n");
    // AutoFind: no titles, every value on one line.
    EXPECT_EQ(doc.OnAddAllDataToJournal(2, true), "-\t-\t-\t-\t\n");
    EXPECT_EQ(doc.OnAddAllDataToJournal(0, true), "Flow\t1.25\tVolume\t-3.50\t\n");
    Layout(3, true);
    EXPECT_EQ(doc.OnAddAllDataToJournal(0, false), "Flow; 1.25; Volume; -3.50; \n");
    EXPECT_EQ(doc.OnAddAllDataToJournal(1, false), "Flow; -; -; Volume; -; -; \n");
    for (int kind : {3, 4})
        EXPECT_EQ(doc.OnAddAllDataToJournal(kind, true), "");
    EXPECT_EQ(ui->busy_depth, 0);
}

TEST_F(PlxDocumentJournal, ChannelDataOfThePickedChannel)
{
    std::vector<CDisplayChannel>& channels = P::m_display_channels(doc.DataModule());
    channels.assign(1, first);
    doc.SetSelectedChannel(4);
    EXPECT_EQ(doc.OnAddChDataToJournal(1), "Flow\t-\t-\t\n");
    EXPECT_EQ(doc.OnAddChDataToJournal(0), "Flow\t");
    doc.SetSelectedChannel(9);
    EXPECT_EQ(doc.OnAddChDataToJournal(1), "");
    channels.clear();
}

// Without channels in the view only the layout's line ends remain.
TEST_F(PlxDocumentJournal, AViewWithoutChannels)
{
    doc.MainWindowViews()[0].m_chart_channels.clear();
    EXPECT_EQ(doc.OnAddTitleToJournal(0, false), "\n");
    EXPECT_EQ(doc.OnAddAllDataToJournal(0, false), "");
    EXPECT_EQ(doc.OnAddAllDataToJournal(1, true), "\n");
}
