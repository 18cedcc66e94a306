// The stimulus-response dialog's working copy: sequences of adds, selections, stores and
// removals, the "None" entry's value, and the whole numbers of its spin fields.
#include "CStimRespWorkingCopy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Copy = CStimRespWorkingCopy;

std::vector<std::string> StimulusNames(const Copy& copy)
{
    std::vector<std::string> names;
    for (const CStimParameters& s : copy.Settings().m_stimuli)
        names.push_back(s.m_name.ToStdString());
    return names;
}

CStimRespMeasurementSettings ThreeStimuli()
{
    CStimRespMeasurementSettings settings;
    for (const char* name : {"a", "b", "c"}) {
        CStimParameters s;
        s.m_name = name;
        settings.m_stimuli.push_back(s);
    }
    return settings;
}

TEST(StimRespWorkingCopy, SequencesOfStimulusActions)
{
    enum Action
    {
        ADD,
        STORE,
        SELECT,
        REMOVE
    };
    struct Step
    {
        Action action;
        int index;        // SELECT, REMOVE
        const char* name; // STORE
    };
    struct Case
    {
        const char* what;
        bool three;
        std::vector<Step> steps;
        std::vector<std::string> names;
        int current;
    };
    const Case cases[] = {
        {"add to an empty list", false, {{ADD, 0, ""}}, {"Stimulus"}, 0},
        {"store without an entry", false, {{STORE, 0, "x"}}, {}, 0},
        {"store renames the current", true, {{SELECT, 1, ""}, {STORE, 0, "B"}}, {"a", "B", "c"}, 1},
        {"remove the first", true, {{REMOVE, 0, ""}}, {"b", "c"}, 0},
        {"remove the last", true, {{REMOVE, 2, ""}}, {"a", "b"}, 1},
        {"remove outside", true, {{REMOVE, 3, ""}}, {"a", "b", "c"}, 0},
        {"remove all", true, {{REMOVE, 0, ""}, {REMOVE, 0, ""}, {REMOVE, 0, ""}}, {}, -1},
        {"store after removing all",
         true,
         {{REMOVE, 0, ""}, {REMOVE, 0, ""}, {REMOVE, 0, ""}, {STORE, 0, "x"}},
         {},
         -1},
        {"add after removing all",
         true,
         {{REMOVE, 0, ""}, {REMOVE, 0, ""}, {REMOVE, 0, ""}, {ADD, 0, ""}},
         {"Stimulus"},
         0},
        {"add makes the new one current", true, {{ADD, 0, ""}, {STORE, 0, "d"}}, {"a", "b", "c", "d"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Copy copy;
        copy.Reset(c.three ? ThreeStimuli() : CStimRespMeasurementSettings());
        copy.StimulusToLoad();
        for (const Step& step : c.steps) {
            switch (step.action) {
            case ADD:
                copy.AddStimulus();
                break;
            case STORE:
                copy.StoreStimulus(step.name, wxT("*"), Copy::NONE_ENTRY);
                break;
            case SELECT:
                copy.SelectStimulus(step.index);
                break;
            case REMOVE:
                copy.RemoveStimulus(step.index);
                break;
            }
        }
        EXPECT_EQ(StimulusNames(copy), c.names);
        EXPECT_EQ(copy.CurrentStimulus(), c.current);
    }
}

TEST(StimRespWorkingCopy, TheNoneEntryIsStoredAsNoChannel)
{
    Copy copy;
    copy.Reset(ThreeStimuli());
    EXPECT_EQ(Copy::StoredChannel(1000), -1);
    EXPECT_EQ(Copy::StoredChannel(7), 7);
    ASSERT_TRUE(copy.StoreStimulus(wxT("a"), wxT("M?"), 1000));
    EXPECT_EQ(copy.Settings().m_stimuli[0].m_correct_response_channel, -1);
    ASSERT_TRUE(copy.StoreStimulus(wxT("a"), wxT("M?"), 3));
    EXPECT_EQ(copy.Settings().m_stimuli[0].m_correct_response_channel, 3);
    EXPECT_EQ(copy.Settings().m_stimuli[0].m_mark_mask, "M?");
    copy.StoreMarkers(1000, 4, 250);
    EXPECT_EQ(copy.Settings().m_marker_channel, -1);
    copy.StoreMarkers(12, 4, 250);
    EXPECT_EQ(copy.Settings().m_marker_channel, 12);
    EXPECT_EQ(copy.Settings().m_max_offset, 250);
    // A marker text that names no entry: none.
    copy.StoreMarkers(-1, 4, 250);
    EXPECT_EQ(copy.Settings().m_marker_channel, -1);
}

TEST(StimRespWorkingCopy, AResponseKeepsAChannelOrMeasurementTheUserHasNotPicked)
{
    CStimRespMeasurementSettings settings;
    CStimRespMeasurement response;
    response.m_channel = 42;
    response.m_measurement = 9;
    settings.m_responses.push_back(response);
    Copy copy;
    copy.Reset(settings);
    ASSERT_TRUE(copy.StoreResponse(wxT("r"), -1, -1, 1, 2, 3));
    EXPECT_EQ(copy.Settings().m_responses[0].m_channel, 42);
    EXPECT_EQ(copy.Settings().m_responses[0].m_measurement, 9);
    ASSERT_TRUE(copy.StoreResponse(wxT("r"), 5, 1000, 1, 2, 3));
    // The response channel choice has no "None": the value is stored as it is.
    EXPECT_EQ(copy.Settings().m_responses[0].m_channel, 1000);
    EXPECT_EQ(copy.Settings().m_responses[0].m_measurement, 5);
    EXPECT_EQ(copy.Settings().m_responses[0].m_start_time, 2);
    EXPECT_EQ(copy.Settings().m_responses[0].m_stop_time, 3);
}

TEST(StimRespWorkingCopy, SpinValuesBecomeWholeNumbersInTheirRange)
{
    struct Row
    {
        double value, min, max, whole;
    };
    const Row rows[] = {
        {-200000, -100000, 100000, -100000}, {0.25, -100000, 100000, 0}, {2.5, 0, 100, 3},
        {-0.6, -100000, 100000, -1},         {150, 0, 100, 100},         {9999.4, 0, 10000, 9999},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Copy::WholeNumber(row.value, row.min, row.max), row.whole) << row.value;
}

TEST(StimRespWorkingCopy, AddedResponsesAreResetAndIndicesOutsideLoadTheFirst)
{
    Copy copy;
    copy.Reset(CStimRespMeasurementSettings());
    EXPECT_EQ(copy.ResponseToLoad(), -1);
    EXPECT_EQ(copy.AddResponse(), 0);
    EXPECT_EQ(copy.AddResponse(), 1);
    const CStimRespMeasurement& added = copy.Settings().m_responses[1];
    EXPECT_EQ(added.m_name, "Response");
    EXPECT_EQ(added.m_stop_time, 10.0);
    copy.SelectResponse(7);
    EXPECT_EQ(copy.ResponseToLoad(), 0);
    EXPECT_TRUE(copy.RemoveResponse(0));
    EXPECT_EQ(copy.CurrentResponse(), 0);
    EXPECT_TRUE(copy.RemoveResponse(0));
    EXPECT_EQ(copy.CurrentResponse(), -1);
    EXPECT_FALSE(copy.StoreResponse(wxT("r"), 0, 0, 0, 0, 0));
}

} // namespace
