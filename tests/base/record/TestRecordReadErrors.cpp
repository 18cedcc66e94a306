// Record readers over an entry that fails part-way (a damaged compressed block settings
// entry sets a read error, never the end of the stream): each stops where the error is.
#include "CChannelUnitsSettings.h"
#include "CCompChannelSettings.h"
#include "ZvoTestSupport.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::string Text(const std::function<void(wxOutputStream&)>& write)
{
    wxMemoryOutputStream out;
    write(out);
    return zvotest::BytesOf(out);
}

TEST(RecordReadErrors, ChannelRecordsStopAtAReadErrorAnywhere)
{
    const struct {
        const char* name;
        std::string text;
        std::function<void(wxInputStream&)> read;
    } cases[] = {
        {"units", Text([](wxOutputStream& out) { CChannelUnitsSettings().WriteHeader(out); }),
         [](wxInputStream& in) { CChannelUnitsSettings().ReadHeader(in); }},
        {"computed", Text([](wxOutputStream& out) { CCompChannelSettings().WriteHeader(out); }),
         [](wxInputStream& in) { CCompChannelSettings().ReadHeader(in); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.text.size(), 20u);
        // Cut before the end line, so only the error can end the reading.
        for (size_t fail_at = 0; fail_at + 10 < c.text.size(); fail_at += 7) {
            zvotest::FailingInput in(c.text, fail_at);
            c.read(in);
            EXPECT_FALSE(in.IsOk());
        }
    }
}

} // namespace
