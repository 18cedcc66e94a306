// The video playback panel: the video follows the chart while paused, the chart follows the
// video while playing, the ends of the video and of the file, Back, the offset from the
// data cursors and a new file.
#include "CVideoPlaybackPanel.h"

#include "../../base/display/DisplayChannelTestSupport.h"
#include "../document/MemoryBlocksDocument.h"
#include "CDisplayChannel.h"
#include "CMainFrame.h"
#include "CVideoCaptureData.h"
#include "ZvoPromptRecorder.h"

#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/mediactrl.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using P = CDataModuleTestPeer;

// What the panel did to its player, and what the player reports back.
struct PlayerLog
{
    std::vector<std::string> calls;
    int64_t position = 0;
    int64_t length = 5000;
    bool playing = false;

    void Clear() { calls.clear(); }
};

class FakePlayer : public CVideoPlayer
{
public:
    explicit FakePlayer(PlayerLog& log) : m_log(log) {}
    wxWindow* Window() override { return nullptr; }
    bool Load(const wxString& path) override
    {
        m_log.calls.push_back("load " + path.ToStdString());
        return true;
    }
    void Seek(int64_t milliseconds) override { m_log.calls.push_back("seek " + std::to_string(milliseconds)); }
    int64_t Tell() const override { return m_log.position; }
    int64_t Length() const override { return m_log.length; }
    void Play() override
    {
        m_log.calls.push_back("play");
        m_log.playing = true;
    }
    void Pause() override
    {
        m_log.calls.push_back("pause");
        m_log.playing = false;
    }
    void Stop() override
    {
        m_log.calls.push_back("stop");
        m_log.playing = false;
    }
    bool IsPlaying() const override { return m_log.playing; }

private:
    PlayerLog& m_log;
};

using Calls = std::vector<std::string>;

// Three blocks at 100/s: 10 s with a video whose first frame lies 1 s into the block, 5 s
// without video, and 10 s with a video starting 2 s into its block (17 s into the file);
// 25 s in all.
class VideoPlaybackPanelTest : public ::testing::Test
{
protected:
    VideoPlaybackPanelTest()
        : world({{100, 1000, 0, {}, zvotest::MemoryBlock::FLAT},
                 {100, 500, 10, {}, zvotest::MemoryBlock::FLAT},
                 {100, 1000, 15, {}, zvotest::MemoryBlock::FLAT}})
    {
    }
    void SetUp() override
    {
        zvodisplaytest::ResetSharedState();
        auto& blocks = P::m_block_list(doc.DataModule());
        auto it = blocks.begin();
        first = &(*it)->m_video_data;
        first->m_video_file = wxT("/videos/first.mp4");
        first->m_video_start_in_block = 1.0f;
        first->m_video_start_in_file = 1.0f;
        ++it;
        ++it;
        third = &(*it)->m_video_data;
        third->m_video_file = wxT("/videos/third.mp4");
        third->m_video_start_in_block = 2.0f;
        third->m_video_start_in_file = 17.0f;

        frame = new wxFrame(nullptr, wxID_ANY, wxT("video"));
        // A bare control as the picture: no playback engine is needed here.
        CMainFrame::SetMediaInitializer([](wxMediaCtrl& ctrl, wxWindow* parent, const wxString& backend) {
            return backend.empty() && ctrl.wxControl::Create(parent, CVideoPlaybackPanel::ID_MEDIA_CTRL);
        });
        panel = new CVideoPlaybackPanel(&doc, frame, wxID_ANY);
        CMainFrame::SetMediaInitializer(nullptr);
        panel->UsePlayer(std::make_unique<FakePlayer>(log));
        panel->SetRedraw([this] { ++redraws; });
    }
    void TearDown() override
    {
        // At once: a panel left for the idle pass would keep its playback timer running over
        // this test's document and player log.
        delete frame;
        zvodisplaytest::ResetSharedState();
    }

    // The chart shows `time` seconds from `start`: the media cursor at start + time / 2.
    void Show(double start, double time = 4.0) { world.Show(start, time); }
    // The window shown and its video loaded, the log cleared.
    void LoadAt(double start)
    {
        Show(start);
        panel->UpdateDataIfNeeded(false);
        panel->OnMediaLoaded();
        panel->UpdateDataIfNeeded(false);
        log.Clear();
    }
    // The pixels of the play button's picture.
    std::string PlayIcon() const
    {
        const wxImage image = panel->m_play_button->GetBitmapLabel().ConvertToImage();
        const auto* data = reinterpret_cast<const char*>(image.GetData());
        return std::string(data, data + 3 * image.GetWidth() * image.GetHeight());
    }

    zvotest::MemoryBlocksDocument world;
    CPlxDocument& doc = world.doc;
    CVideoCaptureData* first = nullptr;
    CVideoCaptureData* third = nullptr;
    PlayerLog log;
    wxFrame* frame = nullptr;
    CVideoPlaybackPanel* panel = nullptr;
    int redraws = 0;
};

TEST_F(VideoPlaybackPanelTest, AVideoLoadsOnceAndThenGoesToTheCursorTime)
{
    Show(0);
    panel->UpdateDataIfNeeded(false);
    EXPECT_EQ(log.calls, Calls({"load /videos/first.mp4"})) << "no seek before the video has loaded";
    log.Clear();
    panel->UpdateDataIfNeeded(true);
    EXPECT_EQ(log.calls, Calls()) << "still loading: the same file is not loaded again, nor sought";

    panel->OnMediaLoaded();
    EXPECT_EQ(log.calls, Calls({"play", "pause"})) << "the first frame";
    log.Clear();
    wxIdleEvent idle;
    panel->OnIdle(idle);
    EXPECT_EQ(log.calls, Calls({"seek 1000"})) << "the cursor at 2 s, the video's first frame at 1 s";
    log.Clear();
    panel->OnIdle(idle);
    EXPECT_EQ(log.calls, Calls()) << "one idle pass per request";
}

TEST_F(VideoPlaybackPanelTest, WhilePausedTheVideoFollowsTheChart)
{
    LoadAt(0);
    struct Case
    {
        double start;
        double time;
        const char* call;
    };
    const Case cases[] = {
        {3.0, 4.0, "seek 4000"},
        {0.0, 1.0, "seek 0"},    // the cursor at 0.5 s, before the video's first frame
        {5.0, 4.0, "seek 5000"}, // 6 s into the video, past its 5 s
        {4.5, 1.0, "seek 4000"},
    };
    for (const Case& c : cases) {
        Show(c.start, c.time);
        panel->UpdateDataIfNeeded(false);
        EXPECT_EQ(log.calls, Calls({c.call})) << c.start << " " << c.time;
        log.Clear();
        panel->UpdateDataIfNeeded(false);
        EXPECT_EQ(log.calls, Calls()) << "the same window again: " << c.start;
        panel->UpdateDataIfNeeded(true);
        EXPECT_EQ(log.calls, Calls({c.call})) << "forced: " << c.start;
        log.Clear();
    }
}

TEST_F(VideoPlaybackPanelTest, EachBlockShowsItsOwnVideo)
{
    LoadAt(0);
    Show(10); // the cursor at 12 s: the block without video
    panel->UpdateDataIfNeeded(false);
    EXPECT_EQ(log.calls, Calls({"load "}));
    log.Clear();
    Show(16); // 18 s, 3 s into the last block, 1 s into its video
    panel->UpdateDataIfNeeded(false);
    EXPECT_EQ(log.calls, Calls({"load /videos/third.mp4"}));
    panel->OnMediaLoaded();
    panel->UpdateDataIfNeeded(false);
    EXPECT_EQ(log.calls.back(), "seek 1000");
    log.Clear();

    Show(0);
    panel->UpdateDataIfNeeded(false);
    EXPECT_EQ(log.calls, Calls({"load /videos/first.mp4"})) << "back to the first block";
    log.Clear();
    Show(10);
    panel->UpdateDataIfNeeded(false);
    Show(0);
    panel->UpdateDataIfNeeded(false);
    EXPECT_EQ(log.calls, Calls({"load ", "load /videos/first.mp4"})) << "after a block without video";
}

TEST_F(VideoPlaybackPanelTest, WithoutABlockUnderTheCursorThePlayerStops)
{
    zvotest::MemoryBlocksDocument empty({});
    auto* alone = new CVideoPlaybackPanel(&empty.doc, frame, wxID_ANY);
    PlayerLog alone_log;
    alone->UsePlayer(std::make_unique<FakePlayer>(alone_log));
    alone->UpdateDataIfNeeded(false);
    EXPECT_EQ(alone_log.calls, Calls({"stop"}));
    EXPECT_EQ(alone->m_current_capture, nullptr);
    alone->Destroy();
}

TEST_F(VideoPlaybackPanelTest, NothingFollowsTheChartWhileTheAcquisitionRuns)
{
    Show(0);
    P::m_record(doc.DataModule()).store(CDataModule::RECORD_LIVE);
    panel->UpdateDataIfNeeded(true);
    P::m_record(doc.DataModule()).store(0);
    EXPECT_EQ(log.calls, Calls());
    panel->UpdateDataIfNeeded(false);
    EXPECT_EQ(log.calls, Calls({"load /videos/first.mp4"})) << "the window was not taken while live";
}

TEST_F(VideoPlaybackPanelTest, WhilePlayingTheChartFollowsTheVideo)
{
    LoadAt(0);
    const std::string paused = PlayIcon();
    panel->OnPlayClick();
    EXPECT_EQ(log.calls, Calls({"play"}));
    EXPECT_TRUE(panel->m_playing);
    EXPECT_NE(PlayIcon(), paused) << "the stop icon";
    log.Clear();

    Show(6);
    panel->UpdateDataIfNeeded(true);
    EXPECT_EQ(log.calls, Calls()) << "the chart does not lead while playing";

    log.position = 3000;
    panel->UpdateGraph();
    EXPECT_DOUBLE_EQ(doc.DisplayStart(), 1.0 + 3.0 - 2.0);
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(panel->m_playing);

    panel->OnPlayClick();
    EXPECT_EQ(log.calls, Calls({"pause"}));
    EXPECT_FALSE(panel->m_playing);
    EXPECT_EQ(PlayIcon(), paused);
}

TEST_F(VideoPlaybackPanelTest, TheEndOfTheVideoPausesWhereTheChartIs)
{
    LoadAt(0);
    panel->OnPlayClick();
    doc.SetDisplayStart(2.5);
    log.position = log.length;
    panel->UpdateGraph();
    EXPECT_FALSE(panel->m_playing);
    EXPECT_DOUBLE_EQ(doc.DisplayStart(), 2.5);
    EXPECT_EQ(redraws, 0);
}

TEST_F(VideoPlaybackPanelTest, TheEndOfTheFilePausesOnTheLastWindow)
{
    log.length = 20000;
    LoadAt(16);
    panel->OnPlayClick();
    log.position = 9000; // 26 s into the file: past its 25 s
    panel->UpdateGraph();
    EXPECT_FALSE(panel->m_playing);
    EXPECT_NEAR(doc.DisplayStart(), 25.0 - 4.0, 1e-5);
    EXPECT_EQ(redraws, 1);
}

TEST_F(VideoPlaybackPanelTest, TheFinishedVideoLeavesTheChartAtItsEnd)
{
    LoadAt(0);
    panel->OnMediaFinished();
    EXPECT_EQ(redraws, 0) << "only while playing";
    panel->OnPlayClick();
    panel->OnMediaFinished();
    EXPECT_FALSE(panel->m_playing);
    EXPECT_DOUBLE_EQ(doc.DisplayStart(), 1.0 + 5.0 - 2.0);
    EXPECT_EQ(redraws, 1);
}

TEST_F(VideoPlaybackPanelTest, BackRewindsAndKeepsPlaying)
{
    LoadAt(3);
    panel->OnPlayClick();
    log.Clear();
    wxCommandEvent click(wxEVT_BUTTON, CVideoPlaybackPanel::ID_BACK);
    panel->ProcessWindowEvent(click);
    EXPECT_EQ(log.calls, Calls({"seek 0"}));
    EXPECT_TRUE(panel->m_playing);
    EXPECT_DOUBLE_EQ(doc.DisplayStart(), 1.0 - 2.0);
    EXPECT_EQ(redraws, 1);
}

// The window of 4 s at 100/s: the media cursor at point 200.
void CursorsAt(CDisplayWindow& window, long c1, long c2)
{
    window.m_current_display_speed = 100.0f;
    window.m_num_data_points = 400;
    window.m_media_cursor_location = 0.5f;
    window.m_num_cursors = 2;
    window.m_cursor1_point_index = c1;
    window.m_cursor2_point_index = c2;
}

TEST_F(VideoPlaybackPanelTest, TheOffsetNeedsACursorOnTheMediaCursor)
{
    LoadAt(0);
    zvotest::PromptRecorder prompts;
    CursorsAt(doc.GetDisplayWindow(), 100, 300);
    panel->SetVideoOffsetForBlock();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].caption, _("Message"));
    EXPECT_EQ(prompts.asked[0].text, _("To set the offset, place one cursor on the media cursor and the second "
                                       "cursor where the media cursor should have been."));
    EXPECT_FLOAT_EQ(first->m_time_offset, 0.0f);
    EXPECT_EQ(redraws, 0);
}

// Each measurement is taken against the video as it already stands, so offsets add up.
TEST_F(VideoPlaybackPanelTest, OffsetsFromTheCursorsAddUp)
{
    LoadAt(0);
    zvotest::PromptRecorder prompts;
    CursorsAt(doc.GetDisplayWindow(), 250, 200); // cursor 2 on the media cursor, cursor 1 half a second later
    panel->SetVideoOffsetForBlock();
    EXPECT_FLOAT_EQ(first->m_time_offset, 0.5f);
    CursorsAt(doc.GetDisplayWindow(), 200, 175); // cursor 1 on the media cursor, cursor 2 a quarter second earlier
    panel->SetVideoOffsetForBlock();
    EXPECT_FLOAT_EQ(first->m_time_offset, 0.25f);
    EXPECT_FLOAT_EQ(first->m_video_start_in_block, 1.25f);
    EXPECT_FLOAT_EQ(first->m_video_start_in_file, 1.25f);
    EXPECT_EQ(redraws, 2);
    EXPECT_TRUE(prompts.asked.empty());

    panel->UpdateDataIfNeeded(true);
    EXPECT_EQ(log.calls, Calls({"seek 750"}));
}

TEST_F(VideoPlaybackPanelTest, WithoutAPlaybackEngineThePanelSaysSo)
{
    const wxString note = _("No media player is available: the video cannot be shown.");
    const auto shows_note = [&note](wxWindow* window) {
        for (wxWindow* child : window->GetChildren()) {
            if (auto* text = wxDynamicCast(child, wxStaticText); text && text->GetLabel() == note)
                return true;
        }
        return false;
    };
    EXPECT_FALSE(shows_note(panel)) << "with a control, the picture";
    CMainFrame::SetMediaInitializer([](wxMediaCtrl&, wxWindow*, const wxString&) { return false; });
    auto* bare = new CVideoPlaybackPanel(&doc, frame, wxID_ANY);
    CMainFrame::SetMediaInitializer(nullptr);
    EXPECT_TRUE(shows_note(bare));
    bare->UpdateDataIfNeeded(false); // a player without a control does nothing
    bare->OnPlayClick();
    bare->OnPlayClick();
    bare->Destroy();
}

TEST_F(VideoPlaybackPanelTest, ANewFileLoadsItsVideoAgain)
{
    LoadAt(0);
    panel->OnNewFile();
    panel->UpdateDataIfNeeded(true);
    EXPECT_EQ(log.calls, Calls({"load /videos/first.mp4"}));
}

} // namespace
