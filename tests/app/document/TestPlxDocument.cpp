// The document object: its state, reset, copies and destruction, and its views.
#include "CPlxDocument.h"

#include "../../base/datamodule/DataModuleTestPeer.h"
#include "../../base/datamodule/RecordedBlocks.h"
#include "CTraceLog.h"
#include "DocumentUiRecorder.h"
#include "PlurimondDefines.h"
#include "ZvoTestSupport.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using P = CDataModuleTestPeer;

using zvotest::SEP;

// Keeps the order of the entries, so a comparison checks the order of the channels as well as
// which ones are there.
std::vector<int> Indices(const std::vector<Dspl_Channel_info>& entries)
{
    std::vector<int> indices;
    for (const Dspl_Channel_info& entry : entries)
        indices.push_back(entry.m_ch_index);
    return indices;
}

// The weights in entry order, matching Indices position by position.
std::vector<float> Weights(const std::vector<Dspl_Channel_info>& entries)
{
    std::vector<float> weights;
    for (const Dspl_Channel_info& entry : entries)
        weights.push_back(entry.m_height_weight);
    return weights;
}

// Writes the whole string as bytes, with no newline translation, so the content can be compared
// exactly later.
void WriteText(const wxString& path, const std::string& text)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened()) << path;
    file.Write(text.data(), text.size());
}

// A document whose questions go to a recorder that gives scripted answers. Channels and Change
// stand in for a change of settings: they replace the module's display channels directly, and the
// tests then look at how the views were rebuilt and linked.
struct PlxDocument : public ::testing::Test
{
    // The pointer is taken before the move because the document owns the recorder afterwards. It
    // stays usable as long as the document keeps that recorder.
    PlxDocument()
    {
        auto recorder = std::make_unique<zvotest::DocumentUiRecorder>();
        ui = recorder.get();
        doc.SetUi(std::move(recorder));
    }

    CDataModule& Module() { return doc.DataModule(); }

    // The displayed-channel set, and the display channels that exist (one per mapped index).
    void Channels(const std::vector<int>& displayed, const std::vector<int>& existing)
    {
        auto& shown = doc.GetAcquisitionSettings().m_displayed;
        shown.reset();
        for (int index : displayed)
            shown.set(static_cast<size_t>(index));
        // The vector is refilled in place, bypassing the module's own rebuild. Links that views
        // took earlier are stale from here until the document renews them.
        std::vector<CDisplayChannel>& channels = P::m_display_channels(Module());
        channels.clear();
        for (int index : existing) {
            CDisplayChannel channel(Module().GetDisplayWindow());
            channel.m_mapped_index = index;
            channels.push_back(channel);
        }
    }
    // The channels change and the document rebuilds its views.
    void Change(const std::vector<int>& displayed, const std::vector<int>& existing)
    {
        // The channels have to be in place first: the rebuild links the views to whatever display
        // channels exist at that moment.
        Channels(displayed, existing);
        doc.OnAcquisitionSettingsChanged();
    }
    // Gives null when no display channel has the index, which the link checks rely on.
    CDisplayChannel* Channel(int index) { return Module().FindDsplChannelByMappedIndex(index); }
    // at() throws for a view that is not there, so a missing view ends the test with an error
    // instead of reading past the list.
    CMainWinChView& View(size_t i) { return doc.MainWindowViews().at(i); }
    // Every chart entry links to the display channel of its index.
    void ExpectLinked(const CMainWinChView& view)
    {
        // For an index without a display channel the expected link is null. An empty list passes
        // unchecked, so tests compare the indices as well.
        for (const Dspl_Channel_info& entry : view.m_chart_channels)
            EXPECT_EQ(entry.m_p_dspl_channel, Channel(entry.m_ch_index)) << entry.m_ch_index;
    }

    CPlxDocument doc;
    zvotest::DocumentUiRecorder* ui = nullptr;
};

// These defaults are what other tests measure against, for instance the 10 s window that a reset
// document or a copy returns to.
TEST_F(PlxDocument, ANewDocumentHasTheResetState)
{
    EXPECT_TRUE(doc.MainWindowViews().empty());
    EXPECT_EQ(doc.CurrentViewIndex(), 0);
    EXPECT_EQ(doc.DisplayStart(), 0.0);
    EXPECT_EQ(doc.DisplayTime(), 10.0);
    EXPECT_EQ(doc.UndoDisplayTime(), 10.0);
    EXPECT_EQ(doc.PreferredDisplayTime(), 10.0);
    EXPECT_EQ(doc.DisplaySpeed(), 200.0f);
    EXPECT_EQ(doc.SweepDisplayTime(), -1.0);
    EXPECT_EQ(doc.SelectedChannel(), -1);
    EXPECT_EQ(doc.CurrentSweepIndex(), -1);
    EXPECT_EQ(doc.VoltmeterPanelSize(), 300u);
    // 4294967295 is 2^32 - 1, all 32 bits set.
    EXPECT_EQ(doc.ExportIndices(CPlxDocument::ECG_EXPORT), 4294967295u);
    EXPECT_EQ(doc.ExportIndices(CPlxDocument::PEAK_EXPORT), 4294967295u);
    EXPECT_FALSE(doc.Crashed());
    EXPECT_FALSE(doc.IsAnalysisOnly());
    EXPECT_EQ(doc.InstanceNumber(), 0);
    EXPECT_TRUE(doc.CrashDataFile().empty());
    EXPECT_TRUE(doc.TextImportParameters().m_needs_preset);
}

// The first five values set here must survive Reset; the display time, sweep index, toolbar,
// import mode, views and macros after them must return to their defaults.
TEST_F(PlxDocument, ResetKeepsTheStartUpStateAndClearsTheRest)
{
    doc.SetUserFolder("/lab/user");
    doc.SetFileName("/lab/run.zvodata");
    doc.SetAnalysisOnly(true);
    doc.SetInstanceNumber(3);
    doc.SetAcquisitionMode(4);
    doc.SetDisplayTimeValue(3);
    doc.SetCurrentSweepIndex(5);
    doc.SetToolbarVisibility(7);
    doc.TextImportParameters().m_import_mode = 0;
    doc.MainWindowViews().resize(3);
    doc.SetCurrentViewIndex(2);
    // The macros belong to the data module, so Reset has to reach beyond the document's own
    // fields.
    P::m_macros(Module()).resize(2);
    doc.Reset();
    EXPECT_EQ(doc.UserFolder(), "/lab/user");
    EXPECT_EQ(doc.GetFileName(), "/lab/run.zvodata");
    EXPECT_TRUE(doc.IsAnalysisOnly());
    EXPECT_EQ(doc.InstanceNumber(), 3);
    EXPECT_EQ(doc.AcquisitionMode(), 4);
    EXPECT_EQ(doc.DisplayTime(), 10.0);
    EXPECT_EQ(doc.CurrentSweepIndex(), -1);
    EXPECT_EQ(doc.ToolbarVisibility(), 0u);
    EXPECT_EQ(doc.TextImportParameters().m_import_mode, 2);
    EXPECT_TRUE(doc.MainWindowViews().empty());
    EXPECT_EQ(doc.CurrentViewIndex(), 0);
    EXPECT_TRUE(P::m_macros(Module()).empty());
}

TEST_F(PlxDocument, ResetEmptiesTheMediaAndMacroSheetFoldersOfTheUserFolder)
{
    zvotest::TempDir dir;
    // Gone before its folder is.
    CPlxDocument local;
    // Gives the module its user folder. Reset works on files only when there is one, as the next
    // test shows.
    ASSERT_EQ(local.DataModule().Initialize(dir.Path()), 0);
    const wxString cur = dir.File("cur_file");
    // A folder inside Media with a file in it, so that emptying has to go down more than one
    // level.
    ASSERT_TRUE(wxFileName::Mkdir(cur + SEP + "Media" + SEP + "clips", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(cur + SEP + "MacroFile"));
    WriteText(cur + SEP + "Media" + SEP + "clips" + SEP + "a.png", "png");
    WriteText(cur + SEP + "MacroFile" + SEP + "s.csv", "1,2");
    WriteText(cur + SEP + "audit.txt", "kept");
    local.Reset();
    // The listing includes folders, so Media and MacroFile are gone themselves and not just
    // emptied, while the file beside them stays.
    EXPECT_EQ(zvotest::FolderEntries(cur), wxArrayString(1, wxString("audit.txt")));
}

TEST_F(PlxDocument, WithoutAUserFolderResetAndDestructionTouchNoFile)
{
    zvotest::TempDir dir;
    const wxString old_cwd = wxGetCwd();
    // With an empty user folder, a path built from it could turn into one relative to the working
    // directory. The test therefore works in a folder holding just such a tree, which would be
    // emptied by mistake.
    ASSERT_TRUE(wxSetWorkingDirectory(dir.Path()));
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("cur_file") + SEP + "Media", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    WriteText(dir.File("cur_file") + SEP + "Media" + SEP + "a.png", "png");
    // The other way an empty folder name can go astray is a path starting at the root. A file
    // already there is noted so that it is not blamed on this test.
    const bool root_settings_existed = wxFileName::FileExists(SEP + CURSET_FILE);
    {
        // The scope makes the destructor run before the checks, and while the working directory
        // still holds the tempting tree.
        CPlxDocument local;
        local.Reset();
    }
    // Restored before the temporary folder is removed, as some systems do not delete a folder that
    // is in use as the working directory.
    wxSetWorkingDirectory(old_cwd);
    EXPECT_EQ(zvotest::FolderEntries(dir.Path()), wxArrayString(1, wxString("cur_file")));
    EXPECT_EQ(zvotest::FileBytes(dir.File("cur_file") + SEP + "Media" + SEP + "a.png"), "png");
    if (!root_settings_existed) {
        EXPECT_FALSE(wxFileName::FileExists(SEP + CURSET_FILE));
    }
}

// The file is written by the destructor, so each document lives in a scope of its own and the file
// is read after it.
TEST_F(PlxDocument, ACleanExitLeavesExactly0InTheLogFile)
{
    zvotest::TempDir dir;
    const wxString log = dir.File("zarvo.log");
    // Longer than the expected "0", so the file has to be replaced: writing over its first byte
    // would leave the rest behind.
    WriteText(log, "2\nstarted\n");
    log_filename = log;
    {
        CPlxDocument local;
    }
    // The name is global, and the fixture's own document is still to be destroyed at the end of
    // the test; with the name cleared it writes no log.
    log_filename.clear();
    EXPECT_EQ(zvotest::FileBytes(log), "0");
    // Without a log file name nothing is written.
    WriteText(log, "2\n");
    {
        CPlxDocument local;
    }
    EXPECT_EQ(zvotest::FileBytes(log), "2\n");
}

// The copy constructor carries nothing over, so the copy shows the defaults and not the source's 3
// s, folder or view.
TEST_F(PlxDocument, CopiesAreNewDocumentsAndAssignmentChangesNothing)
{
    doc.SetDisplayTimeValue(3);
    doc.SetUserFolder("/lab/user");
    Change({0, 1}, {0, 1});
    CPlxDocument copy(doc);
    EXPECT_TRUE(copy.MainWindowViews().empty());
    EXPECT_EQ(copy.DisplayTime(), 10.0);
    EXPECT_TRUE(copy.UserFolder().empty());
    CPlxDocument target;
    target.SetDisplayTimeValue(4);
    target = doc;
    // Three values tell the outcomes apart: 4 is the target's own, 3 would be a copy of the
    // source, and 10 a reset.
    EXPECT_EQ(target.DisplayTime(), 4.0);
    EXPECT_TRUE(target.MainWindowViews().empty());
    EXPECT_EQ(doc.MainWindowViews().size(), 1u);
}

TEST_F(PlxDocument, SavingTheCurrentSettingsWaitsForTheFileWriter)
{
    EXPECT_EQ(doc.SaveFile("/nowhere/cur_set.zvoset", true, true), 15);
}

TEST_F(PlxDocument, DisplayTimeTakesPositiveValuesOnly)
{
    struct Case
    {
        double t;
        double expected;
    };
    Channels({0}, {0});
    for (const Case& c : {Case{5.0, 5.0}, Case{0.0, 10.0}, Case{-3.0, 10.0}}) {
        SCOPED_TRACE(c.t);
        // Put back for each case, so a refused time shows as 10 and not as the 5 left by the first
        // case.
        doc.SetDisplayTimeValue(10.0);
        // An empty file keeps any window of at least ten display points.
        EXPECT_EQ(doc.SetDisplayTime(c.t), 0);
        // SetDisplayTime returns 0 for the refused 0 and -3 too, so the kept value alone tells
        // that they were not taken.
        EXPECT_EQ(doc.DisplayTime(), c.expected);
    }
}

TEST_F(PlxDocument, SetAcquisitionSettingsTakesTheModeAndMayRememberTheDisplayTime)
{
    // The channels are set without a rebuild, so the views checked below have to come from
    // SetAcquisitionSettings itself.
    Channels({0, 1}, {0, 1});
    for (bool remember : {false, true}) {
        SCOPED_TRACE(remember);
        CAcquisitionSettings settings = doc.GetAcquisitionSettings();
        settings.m_acquisition_mode = 2;
        settings.m_speed = 500;
        // The two times differ so that remembering is visible: the preferred time becomes 7 when
        // asked to remember and stays 10 otherwise. Both are set again in each round.
        doc.SetDisplayTimeValue(7);
        doc.SetPreferredDisplayTime(10);
        doc.SetAcquisitionSettings(settings, remember, false);
        EXPECT_EQ(doc.AcquisitionMode(), 2);
        EXPECT_EQ(doc.GetAcquisitionSettings().m_speed, 500);
        EXPECT_EQ(doc.PreferredDisplayTime(), remember ? 7.0 : 10.0);
        ASSERT_FALSE(doc.MainWindowViews().empty());
        EXPECT_EQ(View(0).m_view_name, "Default View");
    }
}

TEST_F(PlxDocument, TheCurrentViewFallsBackToViewZero)
{
    // The empty list is rebuilt from the settings, whose inputs 0 and 3 are in use.
    std::vector<CChannelUnitsSettings>& inputs = doc.GetAcquisitionSettings().m_ain_calibration;
    // Starts from four fresh inputs, of which 0 and 3 are put in use and 1 and 2 are switched off.
    inputs.assign(4, CChannelUnitsSettings());
    for (size_t i = 0; i < inputs.size(); ++i)
        inputs[i].m_mode_index = (i == 0 || i == 3) ? 0 : -1;
    Channels({0, 3}, {0, 3});
    // An empty list is rebuilt first.
    EXPECT_EQ(doc.SetCurrentView(1), 39);
    // An index past the list, to be brought back to 0 when the current view is next fetched.
    doc.SetCurrentViewIndex(5);
    EXPECT_EQ(doc.UpdateCurrentView(), 39);
    // The reference points into the view list. DuplicateView can move that list, so the reference
    // is not used after it.
    CMainWinChView& first = doc.GetCurrentView();
    ASSERT_EQ(doc.MainWindowViews().size(), 1u);
    EXPECT_EQ(&first, &View(0));
    EXPECT_EQ(doc.CurrentViewIndex(), 0);
    EXPECT_EQ(Indices(first.m_chart_channels), (std::vector<int>{0, 3}));
    // With views 0 and 1 in place, 2 is the first index past the end; -1 and 7 lie further
    // outside.
    doc.DuplicateView();
    for (int n : {-1, 2, 7}) {
        SCOPED_TRACE(n);
        // Starts from view 1 in each round, so that the fall back to 0 shows.
        doc.SetCurrentViewIndex(1);
        EXPECT_EQ(doc.SetCurrentView(n), 0);
        EXPECT_EQ(doc.CurrentViewIndex(), 0);
    }
    doc.SetCurrentViewIndex(-4);
    EXPECT_EQ(&doc.GetCurrentView(), &View(0));
}

// The steps build on one another: the views made first are the ones deleted later, and the
// recorded boxes add up over the whole test.
TEST_F(PlxDocument, DuplicateNewAndDelete)
{
    Change({0, 1, 2}, {0, 1, 2});
    // Duplicate copies the current view.
    EXPECT_EQ(doc.DuplicateView(), 0);
    // The name takes the new view's place in the list; place 0 is the default view.
    EXPECT_EQ(View(1).m_view_name, "View 1");
    EXPECT_EQ(doc.CurrentViewIndex(), 1);
    // View 1 now differs from the default view, so a copy of the current view, {0, 1}, can be told
    // from a copy of the default one, {0, 1, 2}.
    View(1).m_chart_channels.pop_back();
    EXPECT_EQ(doc.DuplicateView(), 0);
    EXPECT_EQ(View(2).m_view_name, "View 2");
    EXPECT_EQ(Indices(View(2).m_chart_channels), (std::vector<int>{0, 1}));
    EXPECT_EQ(doc.CurrentViewIndex(), 2);
    // New copies the default view, whichever is current.
    EXPECT_EQ(doc.CreateNewView(), 0);
    EXPECT_EQ(View(3).m_view_name, "View 3");
    EXPECT_EQ(Indices(View(3).m_chart_channels), (std::vector<int>{0, 1, 2}));
    ExpectLinked(View(3));
    EXPECT_EQ(doc.CurrentViewIndex(), 3);

    // The default view cannot go, and nothing is asked.
    doc.SetCurrentViewIndex(0);
    // A code of its own for the default view, whereas a user's No further down returns 0 like a
    // deletion.
    EXPECT_EQ(doc.DeleteCurrentView(), 40);
    EXPECT_TRUE(ui->boxes.empty());
    // No keeps the view.
    doc.SetCurrentViewIndex(2);
    ui->answers = {wxNO};
    EXPECT_EQ(doc.DeleteCurrentView(), 0);
    EXPECT_EQ(doc.MainWindowViews().size(), 4u);
    ASSERT_EQ(ui->boxes.size(), 1u);
    EXPECT_EQ(ui->boxes[0].text, "Are you sure you want to delete this View?");
    EXPECT_EQ(ui->boxes[0].title, "Delete View");
    EXPECT_EQ(ui->boxes[0].style, wxYES_NO | wxICON_QUESTION);
    // Yes deletes it and makes the one before it current.
    ui->answers = {wxYES};
    EXPECT_EQ(doc.DeleteCurrentView(), 0);
    ASSERT_EQ(doc.MainWindowViews().size(), 3u);
    // The last view moves down from place 3 to 2 but keeps its name, so after a deletion the
    // number in a name need not match its place.
    EXPECT_EQ(View(2).m_view_name, "View 3");
    EXPECT_EQ(doc.CurrentViewIndex(), 1);
    // An index beyond the list asks nothing.
    doc.SetCurrentViewIndex(9);
    EXPECT_EQ(doc.DeleteCurrentView(), 0);
    // Still the No and the Yes from before: index 9 added no question. The return value 0 alone
    // would not show that.
    EXPECT_EQ(ui->boxes.size(), 2u);
}

// The cases run in turn on the same document, so each one finds the views the previous one left.
TEST_F(PlxDocument, EveryChangeOfTheViewsMarksTheFileChanged)
{
    Change({0, 1}, {0, 1});
    // Makes a user view besides the default one, which cannot be deleted.
    doc.DuplicateView();
    struct Case
    {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"duplicate", [&] { doc.DuplicateView(); }},
        {"new", [&] { doc.CreateNewView(); }},
        {"delete",
         [&] {
             // The answer is set inside the case because the question is asked during
             // DeleteCurrentView. Without a Yes nothing would be deleted and no change marked.
             ui->answers = {wxYES};
             doc.DeleteCurrentView();
         }},
        {"rebuild", [&] { doc.OnAcquisitionSettingsChanged(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from another bit, so 0x11 shows two things: bit 0x01 was added, and a flag
        // already there was not wiped.
        P::m_changed_flags(Module()) = 0x10;
        c.change();
        EXPECT_EQ(P::m_changed_flags(Module()), 0x11);
    }
}

TEST_F(PlxDocument, TheRebuiltDefaultViewShowsTheDisplayedChannelsWithTheirWeights)
{
    Change({0, 2, 5}, {0, 2, 5});
    EXPECT_EQ(View(0).m_view_name, "Default View");
    // Place 1 holds channel 2 and, for the meters, place 2 holds channel 5. These values show
    // which settings follow their channel when its place changes.
    View(0).m_chart_channels[1].m_height_weight = 3.0f;
    View(0).m_chart_channels[1].m_second_ch_index = 5;
    View(0).m_voltmeter_channels[2].m_height_weight = 0.5f;
    // Channel 0 goes and 7 comes, so channel 2 moves from place 1 to 0. The displayed channels are
    // a set, so the 7 named first still ends up last.
    Change({7, 2, 5}, {2, 5, 7});
    const CMainWinChView& view = View(0);
    EXPECT_EQ(Indices(view.m_chart_channels), (std::vector<int>{2, 5, 7}));
    // The 3.0 has followed channel 2 to its new place; the new channel 7 starts at 1.0.
    EXPECT_EQ(Weights(view.m_chart_channels), (std::vector<float>{3.0f, 1.0f, 1.0f}));
    // The overlaid channel is not carried over, although channel 5 is still displayed.
    EXPECT_EQ(view.m_chart_channels[0].m_second_ch_index, -1);
    EXPECT_EQ(Indices(view.m_voltmeter_channels), (std::vector<int>{2, 5, 7}));
    // Charts and meters keep separate weights: channel 5 has 0.5 as a meter and 1.0 as a chart.
    EXPECT_EQ(Weights(view.m_voltmeter_channels), (std::vector<float>{1.0f, 0.5f, 1.0f}));
    // The display channels were made anew, so entries that kept a weight still need a new link.
    ExpectLinked(view);
    for (const Dspl_Channel_info& meter : view.m_voltmeter_channels)
        EXPECT_EQ(meter.m_p_dspl_channel, Channel(meter.m_ch_index));
}

TEST_F(PlxDocument, AnEmptyDisplayedSetGivesADefaultViewOfChannelZero)
{
    struct Case
    {
        const char* name;
        std::vector<int> existing;
        size_t charts;
    };
    for (const Case& c : {Case{"channel 0 exists", {0, 4}, 1}, Case{"channel 0 has no display channel", {4}, 0}}) {
        SCOPED_TRACE(c.name);
        // Each case starts without views, so nothing of the earlier default view is taken over.
        doc.MainWindowViews().clear();
        Change({}, c.existing);
        // Channel 4 does not step in for a missing channel 0: the chart list then stays empty.
        EXPECT_EQ(View(0).m_chart_channels.size(), c.charts);
        ASSERT_EQ(View(0).m_voltmeter_channels.size(), 1u);
        EXPECT_EQ(View(0).m_voltmeter_channels[0].m_ch_index, 0);
        // In the second case channel 0 does not exist, so the meter entry stays with a null link.
        // Code that draws meters has to expect that.
        EXPECT_EQ(View(0).m_voltmeter_channels[0].m_p_dspl_channel, Channel(0));
        // The data module's own set is left as it was.
        EXPECT_TRUE(doc.GetAcquisitionSettings().m_displayed.none());
    }
}

// Follows one default view, one current user view and one that is not current through the same
// changes, since each kind obeys its own rule.
TEST_F(PlxDocument, UserViewsGainAndLoseChannelsAndDropDuplicates)
{
    Change({0, 2}, {0, 2});
    doc.DuplicateView(); // view 1, current
    doc.CreateNewView(); // view 2
    // CreateNewView made view 2 current; view 1 has to be current again to receive channels
    // switched on later.
    doc.SetCurrentView(1);
    // The order is reversed on purpose: a user view must keep its own order, with a new channel
    // added at the end, while the default view is sorted by index.
    View(1).m_chart_channels = {Dspl_Channel_info(2), Dspl_Channel_info(0)};
    View(1).m_chart_channels[0].m_height_weight = 2.0f;

    // Channel 5 is switched on: the default view and the current user view show it.
    Change({0, 2, 5}, {0, 2, 5});
    EXPECT_EQ(Indices(View(0).m_chart_channels), (std::vector<int>{0, 2, 5}));
    EXPECT_EQ(Indices(View(1).m_chart_channels), (std::vector<int>{2, 0, 5}));
    // View 2 is not current, so it does not gain channel 5.
    EXPECT_EQ(Indices(View(2).m_chart_channels), (std::vector<int>{0, 2}));

    // Switched off while its display channel stays: only the default view drops it.
    Change({0, 2}, {0, 2, 5});
    EXPECT_EQ(Indices(View(0).m_chart_channels), (std::vector<int>{0, 2}));
    // Unlike the default view, a user view keeps a channel that is no longer displayed for as long
    // as its display channel exists.
    EXPECT_EQ(Indices(View(1).m_chart_channels), (std::vector<int>{2, 0, 5}));

    // A channel whose display channel has gone leaves every view.
    Change({0, 5}, {0, 5});
    EXPECT_EQ(Indices(View(0).m_chart_channels), (std::vector<int>{0, 5}));
    EXPECT_EQ(Indices(View(1).m_chart_channels), (std::vector<int>{0, 5}));
    // View 2 held {0, 2}: it loses 2, whose display channel has gone, and still does not gain 5.
    EXPECT_EQ(Indices(View(2).m_chart_channels), (std::vector<int>{0}));

    // A view listing a channel twice keeps the first entry only.
    View(2).m_chart_channels = {Dspl_Channel_info(5), Dspl_Channel_info(0), Dspl_Channel_info(5)};
    // Different weights mark the two entries of channel 5, so the check can tell which one was
    // kept.
    View(2).m_chart_channels[0].m_height_weight = 4.0f;
    View(2).m_chart_channels[2].m_height_weight = 9.0f;
    Change({0, 5}, {0, 5});
    EXPECT_EQ(Indices(View(2).m_chart_channels), (std::vector<int>{5, 0}));
    // 4.0 belongs to the first entry; 9.0 would mean that the later one had won.
    EXPECT_EQ(Weights(View(2).m_chart_channels), (std::vector<float>{4.0f, 1.0f}));
    for (size_t i = 0; i < doc.MainWindowViews().size(); ++i)
        ExpectLinked(View(i));
}

// Overlaid channels and meters hold links of their own, which have to be renewed in views that are
// not on screen too.
TEST_F(PlxDocument, RebuildingRenewsTheOverlaidAndMeterLinksOfEveryView)
{
    Change({0, 1}, {0, 1});
    doc.DuplicateView();
    doc.CreateNewView(); // view 2 current; view 1 is not
    View(1).m_chart_channels[0].m_second_ch_index = 1;
    // One meter with a channel, one without an index, and one whose index has no display channel.
    View(1).m_voltmeter_channels = {Dspl_Channel_info(1), Dspl_Channel_info(-1), Dspl_Channel_info(9)};
    // The display channels are made anew, as a change of settings does.
    Change({0, 1}, {1, 0});
    const Dspl_Channel_info& chart = View(1).m_chart_channels[0];
    // The channels were refilled in the order 1, 0, so channel 1 is now at place 0 and a link by
    // old place would name the wrong channel.
    EXPECT_EQ(chart.m_p_second_dspl_channel, Channel(1));
    EXPECT_EQ(View(1).m_voltmeter_channels[0].m_p_dspl_channel, Channel(1));
    // Null because view 1 is not current here. Once such a view is made current, its meter without
    // an index gets the first display channel, as the next test checks.
    EXPECT_EQ(View(1).m_voltmeter_channels[1].m_p_dspl_channel, nullptr);
    EXPECT_EQ(View(1).m_voltmeter_channels[2].m_p_dspl_channel, nullptr);
}

TEST_F(PlxDocument, UpdateCurrentViewRelinksAndTakesTheViewsDisplayTime)
{
    Change({0, 1}, {0, 1});
    doc.DuplicateView();
    // The reference stays valid because no view is added or removed after it.
    CMainWinChView& view = View(1);
    view.m_chart_channels = {Dspl_Channel_info(1), Dspl_Channel_info(0)};
    // The first entry overlays channel 0; the second has no overlay, so its second link is
    // expected to be null.
    view.m_chart_channels[0].m_second_ch_index = 0;
    view.m_voltmeter_channels = {Dspl_Channel_info(-1)};
    struct Case
    {
        double view_time;
        double expected;
    };
    // A positive time becomes the document's; -3 shows the whole file, whose window the
    // data module computes: in this empty file its floor of ten display points at 200 per
    // second.
    for (const Case& c : {Case{4.0, 4.0}, Case{-3.0, 0.05}, Case{-1.0, 10.0}}) {
        SCOPED_TRACE(c.view_time);
        // Reset for each case: a view time of -1 leaves the document's time alone, so 10 is what
        // remains. The floor works out as 10 / 200 = 0.05 s.
        doc.SetDisplayTimeValue(10.0);
        view.m_view_dspl_time = c.view_time;
        EXPECT_EQ(doc.SetCurrentView(1), 0);
        EXPECT_EQ(doc.DisplayTime(), c.expected);
        EXPECT_EQ(view.m_chart_channels[0].m_p_dspl_channel, Channel(1));
        EXPECT_EQ(view.m_chart_channels[0].m_p_second_dspl_channel, Channel(0));
        EXPECT_EQ(view.m_chart_channels[1].m_p_second_dspl_channel, nullptr);
        // A meter without a channel index shows the first display channel.
        EXPECT_EQ(view.m_voltmeter_channels[0].m_p_dspl_channel, &P::m_display_channels(Module()).front());
    }
}


// The data module can rebuild its display channels without the document hearing of it (a
// silent device search, settings taken back from a dialog). A channel that goes moves the
// others to new places: every view's entries still name the channel of their index.
TEST_F(PlxDocument, TheViewsFollowARebuildTheDocumentWasNotToldOf)
{
    CAcquisitionSettings settings = Module().GetAcquisitionSettings();
    zvotest::RecordedSettings(settings, 1000, 1000, 4);
    ASSERT_EQ(Module().SetAcquisitionSettings(settings, false), 0);
    doc.OnAcquisitionSettingsChanged();
    doc.DuplicateView();
    ASSERT_EQ(doc.MainWindowViews().size(), 2u);
    // The starting point has to be right before a channel is taken away, or the later checks would
    // prove nothing.
    ASSERT_EQ(Indices(View(1).m_chart_channels), (std::vector<int>{0, 1, 2, 3}));

    settings = Module().GetAcquisitionSettings();
    settings.m_ain_calibration[0].m_mode_index = -1; // input 1 switched off
    // Deliberately not followed by doc.OnAcquisitionSettingsChanged: the module has new display
    // channels while the views still link to the old ones.
    ASSERT_EQ(Module().SetAcquisitionSettings(settings, false), 0);
    // Proves that the module did rebuild its channels, so the links in the views really were out
    // of date.
    ASSERT_EQ(Channel(0), nullptr);
    // Called for its side effect. Fetching the current view has to bring the links of all views up
    // to date, not just its own.
    doc.GetCurrentView();
    for (size_t v = 0; v < doc.MainWindowViews().size(); ++v) {
        SCOPED_TRACE(v);
        ExpectLinked(View(v));
        for (const Dspl_Channel_info& meter : View(v).m_voltmeter_channels)
            EXPECT_EQ(meter.m_p_dspl_channel, Channel(meter.m_ch_index)) << meter.m_ch_index;
    }
}


// Views handed in whole (the views page of the preferences, a view list kept from before)
// may carry links to channels that have gone since: the current view comes back linked.
TEST_F(PlxDocument, ViewsHandedInWholeComeBackLinked)
{
    CAcquisitionSettings settings = Module().GetAcquisitionSettings();
    zvotest::RecordedSettings(settings, 1000, 1000, 4);
    ASSERT_EQ(Module().SetAcquisitionSettings(settings, false), 0);
    doc.OnAcquisitionSettingsChanged();
    // The copies carry plain pointers to the display channels of this moment, and copying does not
    // keep those channels alive.
    const std::vector<CMainWinChView> kept = doc.MainWindowViews();

    settings = Module().GetAcquisitionSettings();
    settings.m_ain_calibration[0].m_mode_index = -1;
    ASSERT_EQ(Module().SetAcquisitionSettings(settings, false), 0);
    // The document's own views are put right first, so stale links can come from the kept list
    // alone.
    doc.OnAcquisitionSettingsChanged();
    // The kept entries still list channel 0, whose display channel has gone. Their old pointers
    // must be replaced before anything reads through them.
    doc.SetViews(kept);
    for (size_t v = 0; v < doc.MainWindowViews().size(); ++v)
        ExpectLinked(View(v));
}

} // namespace
