// Compute probe: computed channels of one block over given source series. One command per
// line on standard input:
//   rate fs                          the block's sampling speed (default 1000)
//   source idx n v1..vn              a raw source at mapped index idx with its values
//   range idx min max                the display range of the units record of idx
//   channel type subtype p1 p2 p3 p4 ch1 ch2 ch3 ch4   the next computed channel (128 + k)
//   extra k e1..ek                   the extra parameters of the last computed channel
//   expr text                        the expression of the last computed channel
//   cal slope offset                 the calibration of the last computed channel
//   chpressure mmHg                  the barometric pressure measured at the start of the
//                                    block, in the last computed channel's definition
//   barometric mmHg                  the pressure the start of a recording stores for the
//                                    online calculations and evaluators (760 at first)
//   online                           a recording over the shortest source: one line per
//                                    computed channel, the values it stored
//   offline                          one pass over the stored sources: one line per computed
//                                    channel, its result code and then its values
//   edges                            the edge count of every computed channel, one line
//   clear                            a new block
// and of the block's eye-tracker record:
//   blockstart ms | unset            the block's start time, milliseconds since 1970
//   gazestart ms | unset             the record's start time
//   gazescreen left top width height the watched screen
//   gazeuser offset                  the shared time offset, seconds
//   gazeaoi k kind a b c d           shared area of interest k
//   gazesample t fx fy bx by lp rp [user text]   the next gaze sample
//   gazealign                        prints the record's time offset against the block
// and the commands of an online calculator (CalculatorRun.h):
//   calc type average rate           a new online-calculation record
//   calcchannels k c1..ck            its channel list
//   calcparams k p1..pk              its parameter list
//   calcvalues k                     k results before the calculator is built
//   calcunits min max                its first units record, with this display range
//   calcrange frame min max          the display range changes before that frame
//   calcinput idx n v1..vn           the values of frame slot idx, frame by frame
//   calcunits2 min max               its second units record, with this display range
//   calcpressure mmHg                the barometric pressure shared by the calculations
//   calcstore k                      copies the record into number k of the document's list
//                                    (1 to 12), which computed channels take as theirs
//   pressure mmHg                    the block's measured barometric pressure, for the
//                                    computed channels added after it
//   calcrun                          builds the calculator and runs the frames: "params"
//                                    the parameters after construction, "row t v..." for
//                                    each row published at frame t, "ends t..." the frames
//                                    that ended a cycle, "values" the final results, "done"
// Values are read with strtod ("nan" and "inf" included) and printed with 9 significant
// digits, which reads back every float exactly.
#include "CCompChannelSettings.h"
#include "CGazePointData.h"
#include "CZvoOnlineCalcData.h"
#include "CalculatorRun.h"
#include "ZvoComputeBench.h"
#include "../ProbeLine.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using probe::Line;

std::vector<float> Floats(Line& in)
{
    const std::vector<double> values = in.Counted();
    return std::vector<float>(values.begin(), values.end());
}

void Print(const std::vector<float>& values, const int* code = nullptr)
{
    std::string line;
    char text[40];
    if (code) {
        std::snprintf(text, sizeof text, "%d", *code);
        line = text;
    }
    for (const float v : values) {
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
        if (!line.empty())
            line += ' ';
        line += text;
    }
    std::cout << line << '\n';
}

class Probe
{
public:
    Probe() { Clear(); }

    void Command(const std::string& text)
    {
        Line in(text);
        const std::string cmd = in.Word();
        if (m_calculator.Command(cmd, in) || GazeCommand(cmd, in)) {
            std::cout.flush();
            return;
        }
        if (cmd == "rate")
            m_bench->settings.m_speed = in.Number();
        else if (cmd == "source")
            AddSource(in);
        else if (cmd == "range")
            Range(in);
        else if (cmd == "channel")
            AddChannel(in);
        else if (cmd == "pressure")
            m_pressure = in.Int();
        else if (cmd == "extra" && m_last)
            m_last->m_extra_parameters = in.Counted();
        else if (cmd == "expr" && m_last)
            m_last->m_expression = wxString::FromUTF8(in.Rest());
        else if (cmd == "cal" && m_last)
            Calibrate(in);
        else if (cmd == "chpressure" && m_last)
            m_last->m_start_barometric_pressure = in.Int();
        else if (cmd == "barometric")
            m_bench->settings.SetBarometricPressure(static_cast<int>(in.Number()));
        else if (cmd == "edges")
            PrintEdges();
        else if (cmd == "online") {
            for (const auto& values : m_bench->RunOnline())
                Print(values);
        } else if (cmd == "offline") {
            const std::vector<int> codes = m_bench->RunOffline();
            for (size_t k = 0; k < codes.size(); ++k)
                Print(m_bench->Stored(k), &codes[k]);
        } else if (cmd == "clear")
            Clear();
        else if (!cmd.empty())
            std::cerr << "unknown command: " << text << '\n';
        std::cout.flush();
    }

private:
    void Clear()
    {
        m_bench = std::make_unique<zvotest::ComputeBench>(1000);
        m_last = nullptr;
    }

    // Raw sources take the mapped indices below the computed channels.
    void AddSource(Line& in)
    {
        const int index = in.Int();
        if (index < 0 || index >= zvotest::ComputeBench::FIRST_COMPUTED)
            std::cerr << "no raw source at " << index << '\n';
        else
            m_bench->AddSource(index, Floats(in));
    }

    void Range(Line& in)
    {
        const int index = in.Int();
        const double low = in.Number(), high = in.Number();
        if (CChannelUnitsSettings* units = m_bench->Units(index)) {
            units->m_display_min = low;
            units->m_display_max = high;
        }
    }

    void AddChannel(Line& in)
    {
        // Computed channels take the mapped indices 128 to 255.
        if (m_bench->ComputedCount() >= zvotest::ComputeBench::NUM_MAPPED - zvotest::ComputeBench::FIRST_COMPUTED) {
            std::cerr << "no room for another computed channel\n";
            return;
        }
        CCompChannelSettings d;
        d.m_function_type = in.Int();
        d.m_subtype = in.Int();
        for (int i = 1; i < CCompChannelSettings::NUM_PARAMETERS; ++i)
            d.m_parameters[i] = in.Number();
        for (int& source : d.m_source_channels)
            source = in.Int();
        d.m_online_calc_list = m_calculator.Document();
        d.m_start_barometric_pressure = m_pressure;
        m_last = &m_bench->AddComputed(d);
    }

    void PrintEdges()
    {
        std::string line;
        for (size_t k = 0; k < m_bench->ComputedCount(); ++k) {
            line += k ? " " : "";
            line += std::to_string(m_bench->edges[zvotest::ComputeBench::FIRST_COMPUTED + k]);
        }
        std::cout << line << '\n';
    }

    void Calibrate(Line& in)
    {
        const int index = zvotest::ComputeBench::FIRST_COMPUTED + static_cast<int>(m_bench->ComputedCount()) - 1;
        CChannelUnitsSettings& units = *m_bench->Units(index);
        units.m_slope = in.Number();
        units.m_offset = in.Number();
        m_bench->Channel(m_bench->ComputedCount() - 1).SetCalibrationFunction(units, index);
    }

    static wxDateTime Millis(Line& in)
    {
        const std::string word = in.Word();
        if (word == "unset")
            return wxDateTime();
        return wxDateTime(wxLongLong(static_cast<wxLongLong_t>(std::strtod(word.c_str(), nullptr))));
    }

    bool GazeCommand(const std::string& cmd, Line& in)
    {
        CGazePointData& gaze = m_bench->gaze;
        if (cmd == "blockstart")
            m_bench->settings.m_start_time = Millis(in);
        else if (cmd == "gazestart")
            gaze.m_start_time = Millis(in);
        else if (cmd == "gazescreen") {
            gaze.m_screen_left = static_cast<float>(in.Number());
            gaze.m_screen_top = static_cast<float>(in.Number());
            gaze.m_screen_width = static_cast<float>(in.Number());
            gaze.m_screen_height = static_cast<float>(in.Number());
        } else if (cmd == "gazeuser")
            gaze.UserSettings().m_time_offset = static_cast<float>(in.Number());
        else if (cmd == "gazeaoi") {
            const int k = in.Int();
            const std::vector<double> v = in.Numbers(5);
            if (k >= 0 && k < UserEyeTrackingSettings::NUM_AOI)
                gaze.UserSettings().m_aoi[k] =
                    EyeTrackingAOI{static_cast<int32_t>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                                   static_cast<float>(v[3]), static_cast<float>(v[4])};
        } else if (cmd == "gazesample") {
            const std::vector<double> v = in.Numbers(7);
            CEyeTrackingData s;
            s.m_time = static_cast<float>(v[0]);
            s.m_fpog_x = static_cast<float>(v[1]);
            s.m_fpog_y = static_cast<float>(v[2]);
            s.m_bpog_x = static_cast<float>(v[3]);
            s.m_bpog_y = static_cast<float>(v[4]);
            s.m_left_pupil = static_cast<float>(v[5]);
            s.m_right_pupil = static_cast<float>(v[6]);
            s.m_user_data = wxString::FromUTF8(in.Rest());
            gaze.m_gaze_data.push_back(s);
        } else if (cmd == "gazealign")
            Print({gaze.GetTimeOffsetwrtBlock(m_bench->settings.m_start_time)});
        else
            return false;
        return true;
    }

    std::unique_ptr<zvotest::ComputeBench> m_bench;
    CCompChannelSettings* m_last = nullptr;
    int m_pressure = -1;
    probe::CalculatorRun m_calculator;
};

} // namespace

int main()
{
    Probe probe;
    std::string line;
    while (std::getline(std::cin, line))
        probe.Command(line);
    return 0;
}
