// Builds one block from a seed (a pressure at 1000 samples per second, marks carrying
// barometric pressures, temperatures and activities in their text forms, plain and hidden
// marks), runs the blood-pressure pass over it with a recording engine whose boundaries are
// scripted, and prints the fixture and the results, one item a line:
//   rate r / points n / offset_ms: the block's start after the reference, in ms
//   numbers n29 n30 n31 n32 n38 n39 / markcolumns v / boundaries b.. / empty s..
//   mark index type hex(text)   (in list order)
//   row v.. (138 values) / text hex(text)   (in step)
// Usage: bppass_probe <seed>
#include "CBlock.h"
#include "CChannelUnitsSettings.h"
#include "COfflineCalcData.h"
#include "ZvoPassEngineFake.h"

#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double PROBE_RATE = 1000;
constexpr int64_t PROBE_POINTS = 60000;

std::string Hex(const wxString& text)
{
    std::string hex;
    char byte[3];
    for (unsigned char c : text.utf8_string()) {
        std::snprintf(byte, sizeof byte, "%02x", c);
        hex += byte;
    }
    return hex;
}

void Numbers(const char* name, const std::vector<double>& values)
{
    std::printf("%s", name);
    for (double v : values)
        std::printf(" %.17g", v);
    std::printf("\n");
}

// A mark text of one of the kinds the pass reads, or a plain one.
wxString ProbeMarkText(std::mt19937& random)
{
    const unsigned n = random() % 12 + 1;
    const unsigned a = random() % 900;
    const unsigned b = random() % 100;
    switch (random() % 9) {
    case 0:
        return wxString::Format("Baro.P.=%u mmHg", 700 + a % 100);
    case 1:
        return wxString::Format("Baro.P.= %u.%02u mmHg", 700 + a % 100, b);
    case 2:
        return wxString::Format("Baro.P.=%u", 700 + a % 100);
    case 3:
        return wxString::Format("Temp.=%u.%udegC: at rest", 30 + a % 10, b % 10);
    case 4:
        return wxString::Format("Temp%u= %u.%u degC", n, 30 + a % 10, b % 10);
    case 5:
        return wxString::Format("Act%u=%u# Temp%u=%udegC", n, a, (n % 12) + 1, b);
    case 6:
        return wxString::Format("Act%u=%u.%u", n, a, b);
    case 7:
        return wxString::Format("Stim %u", a);
    default:
        return wxString::Format("note %u", a);
    }
}

std::unique_ptr<CBlock> ProbeBlock()
{
    auto block = std::make_unique<CBlock>(0);
    CAcquisitionSettings& s = block->m_acq_settings;
    s.m_speed = PROBE_RATE;
    s.m_num_points = PROBE_POINTS;
    CChannelUnitsSettings units;
    units.m_slope = 1;
    units.m_offset = 0;
    s.m_ain_calibration = {units};
    s.m_ain_used.reset();
    s.m_dac_used.reset();
    s.m_din_used.reset();
    s.m_ain_used.set(0);
    s.m_start_time = wxDateTime(3, wxDateTime::Feb, 2025, 8, 15, 30, 250);
    block->SetupDataChannels();
    for (int64_t i = 0; i < PROBE_POINTS; ++i)
        block->m_analog_channels[0].AppendToOfflineDisplayData(80.0 + static_cast<double>(i % 777) * 0.05);
    CAcquisitionSettings document = s;
    block->UpdateChannelData(document, nullptr);
    return block;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    wxInitializer initializer;
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)));
    std::unique_ptr<CBlock> block = ProbeBlock();

    // Boundaries 300 to 2299 samples apart; beats of 400 to 1500 samples are accepted.
    std::vector<int> boundaries;
    for (int b = static_cast<int>(random() % 500); b < PROBE_POINTS; b += static_cast<int>(300 + random() % 2000))
        boundaries.push_back(b);
    std::vector<int> empty;
    for (int b : boundaries) {
        if (random() % 11 == 0)
            empty.push_back(b);
    }
    // Marks: about one every 1.5 s, some sharing an index with the one before, some hidden.
    int64_t at = 0;
    for (int k = 0; k < 40; ++k) {
        if (random() % 5 != 0)
            at += static_cast<int64_t>(random() % 3000);
        block->AddMark(ProbeMarkText(random), static_cast<long>(at), -1);
        if (random() % 7 == 0)
            block->m_marks.back().m_type = MARK_REMOTE_HIDDEN;
    }

    COfflineCalcData settings;
    settings.m_channels = {0};
    settings.m_parameters.assign(40, 0.0);
    std::vector<double>& n = settings.m_parameters;
    n[29] = 1.5 + static_cast<double>(random() % 4);
    n[30] = 6 + static_cast<double>(random() % 5);
    n[31] = 1;
    n[32] = 2.5 + static_cast<double>(random() % 6);
    n[35] = 1;
    n[38] = 150;
    n[39] = 40;
    zvotest::RecordingPassEngine engine;
    engine.keep_series = false;
    engine.boundaries = zvotest::RecordingPassEngine::Script(boundaries);
    engine.empty_rows = std::set<int64_t>(empty.begin(), empty.end());
    engine.bp_mark_columns = -7;
    const wxDateTime reference = block->m_acq_settings.m_start_time - wxTimeSpan::Milliseconds(7800);

    std::vector<std::vector<double>> rows;
    std::vector<wxString> texts;
    wxDateTime pass_reference = reference;
    block->CalculateBPParametersDocument(settings, rows, texts, nullptr, pass_reference, &engine);

    std::printf("rate %.17g\npoints %lld\noffset_ms %lld\n", PROBE_RATE, static_cast<long long>(PROBE_POINTS),
                static_cast<long long>((block->m_acq_settings.m_start_time - reference).GetMilliseconds().GetValue()));
    Numbers("numbers", {n[29], n[30], n[31], n[32], n[38], n[39]});
    Numbers("markcolumns", {engine.bp_mark_columns});
    Numbers("boundaries", std::vector<double>(boundaries.begin(), boundaries.end()));
    Numbers("empty", std::vector<double>(empty.begin(), empty.end()));
    for (const CMark& mark : block->m_marks)
        std::printf("mark %lld %d %s\n", static_cast<long long>(mark.m_sample_index), static_cast<int>(mark.m_type),
                    Hex(mark.m_text).c_str());
    for (size_t r = 0; r < rows.size(); ++r) {
        Numbers("row", rows[r]);
        std::printf("text %s\n", Hex(texts[r]).c_str());
    }
    return 0;
}
