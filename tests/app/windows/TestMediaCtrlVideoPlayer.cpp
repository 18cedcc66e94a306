// The toolkit's media control behind the video panel's player, on a short video that the
// test makes with ffmpeg: it loads, plays, pauses and seeks to within one frame.
#include "CMediaCtrlVideoPlayer.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// Generous bounds: a loaded machine may start the playback engine slowly. Nothing here
// measures time; the waits end as soon as the player reports what is asked.
constexpr long WAIT_MS = 30000;
// 10 frames per second.
constexpr int64_t FRAME_MS = 100;

bool WaitFor(const std::function<bool()>& done)
{
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > WAIT_MS)
            return false;
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return true;
}

class MediaCtrlVideoPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = wxFileName::CreateTempFileName(wxT("mediactrl"));
        wxRemoveFile(folder);
        ASSERT_TRUE(wxMkdir(folder));
        video = folder + wxT("/pmvideo.mp4");
        const wxString command = wxT("ffmpeg -loglevel error -nostdin -y -f lavfi -i "
                                     "testsrc=duration=4:size=160x120:rate=10 -c:v mpeg4 ") +
                                 video;
        ASSERT_EQ(std::system(command.utf8_str()), 0) << "ffmpeg is needed to make the test video";
        frame = new wxFrame(nullptr, wxID_ANY, wxT("media"), wxDefaultPosition, wxSize(320, 240));
        player = std::make_unique<CMediaCtrlVideoPlayer>(
            frame, wxID_ANY, [this] { ++loaded; }, [this] { ++finished; });
        frame->Show();
    }
    void TearDown() override
    {
        player.reset();
        delete frame;
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }

    wxString folder;
    wxString video;
    wxFrame* frame = nullptr;
    std::unique_ptr<CMediaCtrlVideoPlayer> player;
    int loaded = 0;
    int finished = 0;
};

TEST_F(MediaCtrlVideoPlayerTest, LoadsPlaysPausesAndSeeksWithinOneFrame)
{
    ASSERT_NE(player->Window(), nullptr) << "no playback engine serves the media control";
    ASSERT_TRUE(player->Load(video));
    ASSERT_TRUE(WaitFor([this] { return loaded > 0; })) << "the video never reported loaded";
    ASSERT_TRUE(WaitFor([this] { return player->Length() > 0; }));
    EXPECT_NEAR(double(player->Length()), 4000.0, double(FRAME_MS));

    player->Play();
    ASSERT_TRUE(WaitFor([this] { return player->IsPlaying() && player->Tell() > 0; })) << "the video never played";
    player->Pause();
    ASSERT_TRUE(WaitFor([this] { return !player->IsPlaying(); }));
    // Paused, the position stands still.
    const int64_t paused_at = player->Tell();
    wxTheApp->Yield(true);
    EXPECT_EQ(player->Tell(), paused_at);

    player->Seek(2500);
    ASSERT_TRUE(WaitFor([this] { return std::llabs(player->Tell() - 2500) <= FRAME_MS; }))
        << "the seek ended at " << player->Tell() << " ms";
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(finished, 0);
}

} // namespace
