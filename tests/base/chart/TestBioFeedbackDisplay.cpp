// The biofeedback display: the choice of the score channel with its messages, the bar's
// geometry and pixels, the read-outs and texts, the colours from the settings, and the
// channels looked up afresh after the data module rebuilt them.
#include "SideDisplayTestSupport.h"

#include "CBioFeedbackDisplay.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>
#include <wx/choicdlg.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <string>
#include <vector>

namespace {

using charttest::InkBox;
using charttest::PixelAt;
using sidedisplaytest::CComputedChannel;
using sidedisplaytest::RenderPicture;
using sidedisplaytest::SetChannels;
using sidedisplaytest::SideDisplayTest;

// What the user saw of the boxes and the choice.
struct BioFeedbackDialogs
{
    std::vector<wxString> messages;
    std::vector<wxString> captions;
    wxString choice_message;
    wxString choice_caption;
    std::vector<wxString> choice_items;
    // Starts at -2 because a dialog without a selection reports wxNOT_FOUND, which is -1, so a
    // choice that was never shown can be told from one with nothing preselected.
    int choice_preselected = -2;
};

// Walks the window's children depth first and joins their labels without a separator. The choice
// dialog has no getter for its message, so its text is collected from the static texts it is built
// from.
wxString BioFeedbackStaticTexts(wxWindow& window)
{
    wxString text;
    for (wxWindow* child : window.GetChildren()) {
        if (auto* label = wxDynamicCast(child, wxStaticText))
            text += label->GetLabel();
        text += BioFeedbackStaticTexts(*child);
    }
    return text;
}

// Answers a message box with OK in place of the user and records what it said. OnInvoked is const,
// so the record goes out through a pointer.
class ExpectBioFeedbackMessage : public wxExpectModalBase<wxMessageDialog, ExpectBioFeedbackMessage>
{
public:
    explicit ExpectBioFeedbackMessage(BioFeedbackDialogs* seen) : m_seen(seen) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        m_seen->messages.push_back(dialog->GetMessage());
        m_seen->captions.push_back(dialog->GetTitle());
        return wxID_OK;
    }

private:
    // Not owned: the record belongs to the test and must outlive the wxTEST_DIALOG call that uses
    // this expectation.
    BioFeedbackDialogs* m_seen;
};

// Picks an entry of the channel choice (a negative pick cancels).
class ExpectBioFeedbackChoice : public wxExpectModalBase<wxSingleChoiceDialog, ExpectBioFeedbackChoice>
{
public:
    ExpectBioFeedbackChoice(BioFeedbackDialogs* seen, int pick) : m_seen(seen), m_pick(pick) {}

protected:
    int OnInvoked(wxSingleChoiceDialog* dialog) const override
    {
        m_seen->choice_message = BioFeedbackStaticTexts(*dialog);
        m_seen->choice_caption = dialog->GetTitle();
        // Read before SetSelection below, otherwise it would report the test's own pick instead of
        // the entry the display preselected.
        m_seen->choice_preselected = dialog->GetSelection();
        // Only direct children are searched, as the dialog's list box is one of them. The order of
        // the entries is kept, since m_pick is a position in that list.
        for (wxWindow* child : dialog->GetChildren()) {
            if (auto* list = wxDynamicCast(child, wxListBox))
                for (unsigned i = 0; i < list->GetCount(); ++i)
                    m_seen->choice_items.push_back(list->GetString(i));
        }
        if (m_pick < 0)
            return wxID_CANCEL;
        dialog->SetSelection(m_pick);
        return wxID_OK;
    }

private:
    BioFeedbackDialogs* m_seen;
    int m_pick;
};

// The defaults, tolerance 1 and range 5, are the scale used in the bar's geometry test. The source
// is the index of the analog input that gives the value; -1 stands for no source.
CComputedChannel BioFeedbackScore(const char* title, int source, double tolerance = 1.0, double range = 5.0)
{
    CComputedChannel channel;
    channel.title = title;
    channel.source = source;
    channel.tolerance = tolerance;
    channel.range = range;
    return channel;
}

// Differs from a score channel only in its subtype, so the choice must tell the two apart by that
// field and not by title or position.
CComputedChannel BioFeedbackBaseline(const char* title)
{
    CComputedChannel channel = BioFeedbackScore(title, 0);
    channel.subtype = 2;
    return channel;
}

// Fixture for tests that need a display window and a data module. A test usually sets the
// channels, creates the display, sets m_channel_index, fills the readings, and then updates and
// renders.
class BioFeedbackTest : public SideDisplayTest
{
protected:
    // The default size gives the frame and bar positions that the pixel checks rely on. The
    // background is set to white so that InkBox can separate what was drawn from what was not.
    CBioFeedbackDisplay* Display(const wxSize& size = wxSize(300, 250))
    {
        auto* display = new CBioFeedbackDisplay(m_host, 11042, wxPoint(0, 0), size);
        display->SetBackgroundColour(*wxWHITE);
        return display;
    }
    CDataModule& Module() { return m_side.m_data_module; }
    // Stored data: every point of the value channel (analog 0) holds value, of the score
    // channel (first computed) score; no cursor is shown.
    void Readings(float value, float score)
    {
        TestDisplayWindow().m_num_cursors = 0;
        sidedisplaytest::FillDisplayBuffers(Module(), 20, [&](const CDisplayChannel& channel, int) {
            // Mapped indices from 128 up are computed channels in order: 128 is the first, 129 the
            // second. Analog inputs lie below and all get the value here.
            return channel.m_mapped_index >= 128 ? score : value;
        });
    }
};

// Runs the setup with different sets of computed channels and checks the resulting index, the
// message and, where there is more than one score channel, the content of the choice.
TEST_F(BioFeedbackTest, ChoiceOfTheScoreChannel)
{
    struct Case
    {
        const char* name;
        std::vector<CComputedChannel> computed;
        // The index set before the setup runs. It shows whether an outcome leaves it alone (77
        // stays 77) or resets it (128 becomes -1 on cancel).
        int before;
        int pick; // -2: no choice shown; -1: cancel
        int after;
        const char* message;
    };
    // A pick counts score channels only, while the index counts all computed ones. In the third
    // case pick 1 is the second score, which stands fourth among the computed channels, so the
    // index is 128 + 3 = 131.
    const Case cases[] = {
        {"no score channel: the index chosen earlier stays",
         {BioFeedbackBaseline("Baseline")},
         77,
         -2,
         77,
         "No BioFeedback Score Channels Detected."},
        {"one score channel is taken without asking",
         {BioFeedbackBaseline("Baseline"), BioFeedbackScore("Score", 0)},
         -1,
         -2,
         129,
         "Biofeedback Channel: Score selected."},
        {"two score channels: the second picked",
         {BioFeedbackBaseline("Baseline"), BioFeedbackScore("Score A", 0), BioFeedbackBaseline("Other"),
          BioFeedbackScore("Score B", 1)},
         -1,
         1,
         131,
         "Biofeedback Channel: Score B selected."},
        {"two score channels: cancelled",
         {BioFeedbackScore("Score A", 0), BioFeedbackScore("Score B", 1)},
         128,
         -1,
         -1,
         "No BioFeedback Score Channels Detected."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetChannels(Module(), 2, c.computed);
        CBioFeedbackDisplay* display = Display();
        display->m_channel_index = c.before;
        BioFeedbackDialogs seen;
        // wxTEST_DIALOG fails on a dialog that was not expected as well as on one that did not
        // come. Listing the message alone therefore also checks that no choice is offered.
        if (c.pick == -2) {
            wxTEST_DIALOG(EXPECT_TRUE(display->SetupBioFeedback(false)), ExpectBioFeedbackMessage(&seen));
        } else {
            // The expectations are met in the order given: the choice first, then the message
            // about its result.
            wxTEST_DIALOG(EXPECT_TRUE(display->SetupBioFeedback(false)), ExpectBioFeedbackChoice(&seen, c.pick),
                          ExpectBioFeedbackMessage(&seen));
            EXPECT_EQ(seen.choice_message, wxT("Select the BioFeedback Channel"));
            EXPECT_EQ(seen.choice_caption, wxT("BioFeedback Channel"));
            EXPECT_EQ(seen.choice_preselected, 0);
            // Baseline channels must not appear in the list, although the third case has one
            // before each score channel.
            EXPECT_EQ(seen.choice_items, (std::vector<wxString>{wxT("Score A"), wxT("Score B")}));
        }
        EXPECT_EQ(display->m_channel_index, c.after);
        // An assertion that stops the test, because the next lines index the first message and
        // caption.
        ASSERT_EQ(seen.messages.size(), 1u);
        EXPECT_EQ(seen.messages[0], wxString::FromUTF8(c.message));
        EXPECT_EQ(seen.captions[0], wxT("Message"));
        display->Destroy();
    }
}

// With true, an index that already names a score channel is kept. No dialog expectation is set up,
// as none should open.
TEST_F(BioFeedbackTest, KeepingTheChannelAsksNothing)
{
    SetChannels(Module(), 1, {BioFeedbackScore("Score", 0)});
    CBioFeedbackDisplay* display = Display();
    display->m_channel_index = 128;
    EXPECT_TRUE(display->SetupBioFeedback(true));
    EXPECT_EQ(display->m_channel_index, 128);
}

// A 300 by 250 window: frame x 100, top 30, 100 wide, 180 high; zero line at 120, half
// height 90; fills at x 102, 96 wide. Tolerance 1 and range 5: band half-height 18.
TEST(BioFeedbackBar, GeometryAboveInsideBelowAndAtTheClamp)
{
    using Z = BioFeedbackZone;
    // Only the vertical extent varies between cases; x 102 and width 96 are the same for every
    // fill and are added in the check.
    struct Fill
    {
        int y;
        int height;
        Z zone;
    };
    struct Case
    {
        const char* name;
        float value;
        float clamped;
        std::vector<Fill> fills;
    };
    // Worked for value 3: 3 / 5 × 90 = 54 pixels, so the bar starts at 120 - 54 = 66. The band
    // takes 1 / 5 × 90 = 18 of them, from 102 to 120, which leaves 36 for the part above. The part
    // outside the band comes first in the list, then the part inside.
    const Case cases[] = {
        {"above the band", 3.0f, 3.0f, {{66, 36, Z::ABOVE}, {102, 18, Z::INSIDE}}},
        {"at the upper clamp", 5.0f, 5.0f, {{30, 72, Z::ABOVE}, {102, 18, Z::INSIDE}}},
        {"beyond the range is clamped", 9.0f, 5.0f, {{30, 72, Z::ABOVE}, {102, 18, Z::INSIDE}}},
        {"at the tolerance is inside", 1.0f, 1.0f, {{102, 18, Z::INSIDE}}},
        {"inside, positive", 0.5f, 0.5f, {{111, 9, Z::INSIDE}}},
        {"zero draws no height", 0.0f, 0.0f, {{120, 0, Z::INSIDE}}},
        {"inside, negative", -0.5f, -0.5f, {{120, 9, Z::INSIDE}}},
        {"below the band", -3.0f, -3.0f, {{138, 36, Z::BELOW}, {120, 18, Z::INSIDE}}},
        {"below the range is clamped", -7.0f, -5.0f, {{138, 72, Z::BELOW}, {120, 18, Z::INSIDE}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CBioFeedbackBar bar = ComputeBioFeedbackBar(300, 250, c.value, 1.0f, 5.0f);
        EXPECT_EQ(bar.m_frame, wxRect(100, 30, 100, 180));
        EXPECT_EQ(bar.m_value, c.clamped);
        ASSERT_EQ(bar.m_fills.size(), c.fills.size());
        for (size_t i = 0; i < c.fills.size(); ++i) {
            EXPECT_EQ(bar.m_fills[i].m_rect, wxRect(102, c.fills[i].y, 96, c.fills[i].height)) << "fill " << i;
            EXPECT_EQ(bar.m_fills[i].m_zone, c.fills[i].zone) << "fill " << i;
        }
    }
    // Without a positive range there is no scale: the frame alone, the value as it was.
    for (float range : {0.0f, -5.0f}) {
        const CBioFeedbackBar bar = ComputeBioFeedbackBar(300, 250, 3.0f, 1.0f, range);
        EXPECT_EQ(bar.m_frame, wxRect(100, 30, 100, 180));
        EXPECT_TRUE(bar.m_fills.empty());
        EXPECT_EQ(bar.m_value, 3.0f);
    }
}

// Follows stored readings through the update into the display's members and on to the pixels, once
// above the band and once below the range.
TEST_F(BioFeedbackTest, ReadsAndPaintsValueAndScore)
{
    SetChannels(Module(), 2, {BioFeedbackScore("Score", 1)});
    CBioFeedbackDisplay* display = Display();
    display->m_channel_index = 128;
    Readings(3.0f, 42.0f);
    // The value channel is the score's source, analog input 1 (mapped index 1).
    display->UpdateDataIfNeeded(false, false);
    EXPECT_EQ(display->m_value, 3.0f);
    EXPECT_EQ(display->m_score, 42.0f);
    const wxImage picture = RenderPicture(*display);
    sidedisplaytest::KeepPicture(picture, "biofeedback_above");
    const wxColour grey(192, 192, 192), green(0, 255, 0), red(255, 0, 0);
    // For value 3 the rows 66 to 101 are green and 102 to 119 grey. Row 60 is inside the frame but
    // above the bar, and row 130 is below the zero line, so both stay background.
    EXPECT_EQ(PixelAt(picture, 150, 80), green);
    EXPECT_EQ(PixelAt(picture, 150, 110), grey);
    EXPECT_EQ(PixelAt(picture, 150, 60), *wxWHITE);
    EXPECT_EQ(PixelAt(picture, 150, 130), *wxWHITE);
    // The value line above the bar, the score line below it, both centred.
    const wxRect value_text = InkBox(picture, wxRect(0, 0, 300, 15), *wxWHITE);
    const wxRect score_text = InkBox(picture, wxRect(0, 215, 300, 35), *wxWHITE);
    ASSERT_FALSE(value_text.IsEmpty());
    ASSERT_FALSE(score_text.IsEmpty());
    EXPECT_NEAR(value_text.x + value_text.width / 2.0, 150.0, 3.0);
    EXPECT_NEAR(score_text.x + score_text.width / 2.0, 150.0, 3.0);
    // Bold 16 points stands taller than the window's font.
    EXPECT_GT(score_text.height, value_text.height);

    Readings(-7.0f, 0.0f);
    display->UpdateDataIfNeeded(false, false);
    const wxImage below = RenderPicture(*display);
    sidedisplaytest::KeepPicture(below, "biofeedback_below");
    // Checked after painting, by which time the reading of -7 has been limited to the range of 5.
    // Grey then fills rows 120 to 137 and red 138 to 209.
    EXPECT_EQ(display->m_value, -5.0f);
    EXPECT_EQ(PixelAt(below, 150, 125), grey);
    EXPECT_EQ(PixelAt(below, 150, 200), red);
    EXPECT_EQ(PixelAt(below, 150, 100), *wxWHITE);
}

TEST_F(BioFeedbackTest, NothingBeforeAChannelIsChosen)
{
    SetChannels(Module(), 2, {BioFeedbackScore("Score", 1)});
    CBioFeedbackDisplay* display = Display();
    Readings(3.0f, 42.0f);
    // A marker that neither reading equals, so any update that stored something would show.
    display->m_value = 0.25f;
    display->UpdateDataIfNeeded(true, false);
    EXPECT_EQ(display->m_value, 0.25f);
    display->UpdateData();
    EXPECT_EQ(display->m_value, 0.25f);
    wxBitmap bitmap(300, 250, 24);
    {
        // The inner scope ends the memory DC, and with it the selection of the bitmap, before the
        // bitmap is converted. Cyan is used because even a painted white background would then
        // count as ink.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxCYAN_BRUSH);
        dc.Clear();
        display->Render(dc);
    }
    EXPECT_TRUE(InkBox(bitmap.ConvertToImage(), wxRect(0, 0, 300, 250), *wxCYAN).IsEmpty());
}

TEST_F(BioFeedbackTest, ChannelsAreLookedUpAfterTheDataModuleRebuiltThem)
{
    SetChannels(Module(), 2, {BioFeedbackScore("Score", 1)});
    CBioFeedbackDisplay* display = Display();
    display->m_channel_index = 128;
    Readings(3.0f, 42.0f);
    display->UpdateDataIfNeeded(false, false);
    const CDisplayChannel* old_score = display->LookUpChannels().m_score_channel;

    // New display channels with another tolerance and range; the old ones are gone.
    SetChannels(Module(), 2, {BioFeedbackScore("Score", 0, 2.0, 10.0)});
    // The value 6 lies beyond the earlier range of 5 but within the new 10, so a limit taken from
    // the old settings would show as 5.
    Readings(6.0f, 17.0f);
    const CBioFeedbackDisplay::Channels now = display->LookUpChannels();
    EXPECT_EQ(now.m_score_channel, Module().FindDsplChannelByMappedIndex(128));
    EXPECT_EQ(now.m_value_channel, Module().FindDsplChannelByMappedIndex(0));
    // Compares addresses: the lookup must point at the module's own settings and not at a copy.
    EXPECT_EQ(now.m_score_settings, &Module().GetAcquisitionSettings().m_comp_settings[0]);
    EXPECT_NE(now.m_score_channel, nullptr);
    (void)old_score;
    display->UpdateDataIfNeeded(false, false);
    EXPECT_EQ(display->m_value, 6.0f);
    EXPECT_EQ(display->m_score, 17.0f);
    // The picture itself is not examined. Painting is run so that the tolerance and range can be
    // checked against the rebuilt channel without a call to OnSettingsChanged.
    RenderPicture(*display);
    EXPECT_EQ(display->m_tolerance, 2.0f);
    EXPECT_EQ(display->m_range, 10.0f);

    // The channel is gone after the next rebuild: reading and painting stop.
    SetChannels(Module(), 2, {});
    // The index is still 128 but no longer finds a channel, so the marker value must survive the
    // update.
    display->m_value = 1.5f;
    display->UpdateDataIfNeeded(false, false);
    EXPECT_EQ(display->m_value, 1.5f);
    EXPECT_EQ(display->LookUpChannels().m_score_settings, nullptr);

    // A score without a source has no value channel (not the document's first channel).
    SetChannels(Module(), 2, {BioFeedbackScore("Score", -1)});
    EXPECT_NE(display->LookUpChannels().m_score_channel, nullptr);
    EXPECT_EQ(display->LookUpChannels().m_value_channel, nullptr);
}

TEST_F(BioFeedbackTest, ColoursComeFromTheFirstTwoExtraParameters)
{
    CComputedChannel score = BioFeedbackScore("Score", 1, 1.5, 4.0);
    // High colour orange, low colour blue, packed as 0xBBGGRR.
    score.extra = {double(0x0080FF), double(0xFF0000)};
    SetChannels(Module(), 2, {score});
    CBioFeedbackDisplay* display = Display();
    display->m_channel_index = 128;
    display->OnSettingsChanged();
    EXPECT_EQ(display->m_tolerance, 1.5f);
    EXPECT_EQ(display->m_range, 4.0f);
    // The lowest byte is red: 0x0080FF gives red 0xFF, green 0x80 and blue 0, that is (255, 128,
    // 0). 0xFF0000 gives pure blue in the same way.
    EXPECT_EQ(display->m_above_colour, wxColour(255, 128, 0));
    EXPECT_EQ(display->m_below_colour, wxColour(0, 0, 255));
    EXPECT_EQ(display->m_inside_colour, wxColour(192, 192, 192));

    // With a single entry the colours stay.
    score.extra = {double(0x00FF00)};
    SetChannels(Module(), 2, {score});
    display->OnSettingsChanged();
    EXPECT_EQ(display->m_above_colour, wxColour(255, 128, 0));
    EXPECT_EQ(display->m_below_colour, wxColour(0, 0, 255));

    // Init drops the chosen channel and restores the default colours, range and tolerance, all of
    // which differ here from what the settings had put in place.
    display->Init();
    EXPECT_EQ(display->m_channel_index, -1);
    EXPECT_EQ(display->m_above_colour, wxColour(0, 255, 0));
    EXPECT_EQ(display->m_below_colour, wxColour(255, 0, 0));
    EXPECT_EQ(display->m_range, 5.0f);
    EXPECT_EQ(display->m_tolerance, 1.0f);
}

TEST_F(BioFeedbackTest, RangeOfZeroPaintsFrameAndTextsOnly)
{
    SetChannels(Module(), 2, {BioFeedbackScore("Score", 1, 1.0, 0.0)});
    CBioFeedbackDisplay* display = Display();
    display->m_channel_index = 128;
    Readings(3.0f, 42.0f);
    display->UpdateDataIfNeeded(false, false);
    const wxImage picture = RenderPicture(*display);
    EXPECT_EQ(display->m_value, 3.0f);
    // Inside the frame nothing but the background.
    EXPECT_TRUE(InkBox(picture, wxRect(103, 33, 94, 174), *wxWHITE).IsEmpty());
    EXPECT_TRUE(charttest::LineNear(picture, 100, 120, false));
    EXPECT_FALSE(InkBox(picture, wxRect(0, 0, 300, 15), *wxWHITE).IsEmpty());
    EXPECT_FALSE(InkBox(picture, wxRect(0, 215, 300, 35), *wxWHITE).IsEmpty());
}

TEST_F(BioFeedbackTest, SetupMenuChoosesTheChannelAgain)
{
    SetChannels(Module(), 1, {BioFeedbackScore("Score", 0)});
    CBioFeedbackDisplay* display = Display();
    m_menu.choose = CSideDisplayMenu::ID_MENU_ITEM;
    BioFeedbackDialogs seen;
    wxTEST_DIALOG(Click(*display, wxEVT_RIGHT_DOWN), ExpectBioFeedbackMessage(&seen));
    EXPECT_EQ(m_menu.shown, 1);
    ASSERT_EQ(m_menu.labels.size(), 1u);
    EXPECT_EQ(m_menu.labels[0], wxT("Setup..."));
    EXPECT_EQ(m_menu.ids, std::vector<int>{CSideDisplayMenu::ID_MENU_ITEM});
    EXPECT_EQ(display->m_channel_index, 128);
    // With 0 no entry is chosen. The left button must open the menu as well, which the second
    // showing proves, and no message is expected this time.
    m_menu.choose = 0;
    Click(*display, wxEVT_LEFT_DOWN);
    EXPECT_EQ(m_menu.shown, 2);
}

} // namespace
