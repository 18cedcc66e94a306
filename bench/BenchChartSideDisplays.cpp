// Cost of the side displays that redraw with every pass: the eye-tracking display's update
// of a 1920 by 1080 record at 25 % over 3 s of 60 Hz gaze samples, against a plain loop that
// stamps and colours the same map, and with the displayed window unmoved; and the IMU view
// painting two units over 300,000 displayed points. Needs a display: run under xvfb-run -a.
#include "CChartDocument.h"
#include "CChartDocumentHost.h"
#include "CDataModule.h"
#include "CGazePointData.h"
#include "CzvoEyeTrackingDisplay.h"
#include "CzvoIMUDisplayGC.h"
#include "GuiBenchApp.h"
#include "EyeTrackingReplay.h"
#include "ZvoHeatmap.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A new size and its size event (the toolkit sends it from SetSize on some platforms,
// later on others).
void Resize(wxWindow& window, wxSize size)
{
    int sent = 0;
    auto count = [&sent](wxSizeEvent& event) {
        ++sent;
        event.Skip();
    };
    window.Bind(wxEVT_SIZE, count);
    window.SetSize(size);
    window.Unbind(wxEVT_SIZE, count);
    if (sent > 0)
        return;
    wxSizeEvent event(size, window.GetId());
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
}

// ---- Side displays.

constexpr int GAZE_SAMPLES = 240; // 4 s at 60 Hz; the last 3 s are the window
constexpr int IMU_POINTS = 300000;
constexpr int IMU_UNITS = 2;

// The document the side displays see: a data module with six displayed analog inputs (the
// acceleration channels of two IMUs) and one gaze record.
class CBenchDocument : public CChartDocument
{
public:
    CBenchDocument()
    {
        CAcquisitionSettings settings = m_module.GetAcquisitionSettings();
        settings.m_ain_calibration.clear();
        for (int c = 0; c < 3 * IMU_UNITS; ++c) {
            CChannelUnitsSettings units;
            units.m_mode_index = 0;
            settings.m_ain_calibration.push_back(units);
        }
        m_module.SetAcquisitionSettings(settings, false);
        for (CDisplayChannel* channel : m_module.GetDisplayChPointerVector()) {
            channel->ReserveDataSize(IMU_POINTS, 1);
            const int axis = channel->m_mapped_index;
            for (int i = 0; i < IMU_POINTS; ++i)
                channel->AddData(static_cast<float>(std::sin(0.0001 * i * (axis + 1) + axis)));
        }
        CDisplayWindow& shown = m_module.GetDisplayWindow();
        shown.m_num_data_points = IMU_POINTS;
        shown.m_cursor1_point_index = IMU_POINTS / 3;
        shown.m_cursor2_point_index = 2 * IMU_POINTS / 3;
        CIMUSettings& imu = m_module.GetIMUSettings();
        imu.m_imu_vector.assign(IMU_UNITS, IMU_Setup());
        for (int u = 0; u < IMU_UNITS; ++u)
            for (int k = 0; k < 3; ++k)
                imu.m_imu_vector[static_cast<size_t>(u)].m_channel_index[k] = 3 * u + k;
        imu.m_max_acceleration = 1;

        m_gaze.m_screen_width = 1920;
        m_gaze.m_screen_height = 1080;
        for (int i = 0; i < GAZE_SAMPLES; ++i) {
            CEyeTrackingData sample;
            sample.m_time = i / 60.0f;
            sample.m_bpog_x = static_cast<float>(0.5 + 0.3 * std::sin(0.1 * i));
            sample.m_bpog_y = static_cast<float>(0.5 + 0.3 * std::cos(0.13 * i));
            sample.m_fpog_x = sample.m_bpog_x;
            sample.m_fpog_y = sample.m_bpog_y;
            sample.m_fpog_id = static_cast<float>(i / 20);
            sample.m_fpog_duration = 0.02f * (i % 20);
            m_gaze.m_gaze_data.push_back(sample);
        }
        m_gaze.UserSettings().Reset();
    }

    CDisplaySettings& GetDisplaySettings() override { return m_module.GetDisplaySettings(); }
    CDataModule* GetDataModule() override { return &m_module; }
    double GetDisplayStart() const override { return m_display_start; }
    std::vector<IMUDisplayVector> GetIMUDisplayVectors() override
    {
        std::vector<IMUDisplayVector> units;
        for (const IMU_Setup& imu : m_module.GetIMUSettings().m_imu_vector) {
            IMUDisplayVector channels;
            for (int index : imu.m_channel_index)
                channels.push_back(index < 0 ? nullptr : m_module.FindDsplChannelByMappedIndex(index));
            units.push_back(channels);
        }
        return units;
    }
    CGazePointData* GetEyeTrackingDataVectorAtCursor(double& time_in_block, wxDateTime& block_start, float) override
    {
        time_in_block = 100.0; // past the last sample: the window ends there
        block_start = wxDateTime();
        return &m_gaze;
    }

    CDataModule m_module;
    CGazePointData m_gaze;
    double m_display_start = 0.0;
};

// The bench's frame, host of its document for the displays inside it.
class CBenchFrame : public wxFrame, public CChartDocumentHost
{
public:
    using wxFrame::wxFrame;
};

class CSideDisplays
{
public:
    CSideDisplays()
    {
        m_frame = new CBenchFrame(nullptr, wxID_ANY, "side displays", wxDefaultPosition, wxSize(1000, 700));
        m_frame->SetChartDocument(&m_document);
        m_eye = new CzvoEyeTrackingDisplay(&m_document, m_frame, 11197, wxNullBitmap, wxPoint(0, 0), wxSize(500, 300));
        m_imu = new CzvoIMUDisplayGC(m_frame, 11195, wxPoint(500, 0), wxSize(400, 400));
        Resize(*m_imu, wxSize(400, 400));
        m_imu->Setup(true, false);
    }
    ~CSideDisplays() { m_frame->Destroy(); }

    CBenchDocument m_document;
    CBenchFrame* m_frame = nullptr;
    CzvoEyeTrackingDisplay* m_eye = nullptr;
    CzvoIMUDisplayGC* m_imu = nullptr;
};

CSideDisplays* g_side = nullptr;

void EyeTrackingUpdate(benchmark::State& state)
{
    for (auto _ : state) {
        g_side->m_eye->UpdateDataIfNeeded(true);
        benchmark::DoNotOptimize(g_side->m_eye->m_heat_image.GetData());
    }
    const CEyeGazeWindow window = EyeTrackingWalkWindow(g_side->m_document.m_gaze.m_gaze_data, GAZE_SAMPLES - 1,
                                                        g_side->m_document.m_gaze.UserSettings(), 1920, 1080, 25);
    state.counters["stamps"] = static_cast<double>(window.m_heat_points.size());
    state.counters["pixels"] = 480.0 * 270.0;
}
BENCHMARK(EyeTrackingUpdate)->Unit(benchmark::kMicrosecond);

// The same stamps added to a plain float map and coloured from the scale, with nothing of
// the display around it.
void EyeTrackingPlainLoop(benchmark::State& state)
{
    const unsigned width = 480, height = 270;
    const CEyeGazeWindow window = EyeTrackingWalkWindow(g_side->m_document.m_gaze.m_gaze_data, GAZE_SAMPLES - 1,
                                                        g_side->m_document.m_gaze.UserSettings(), 1920, 1080, 25);
    heatmap_stamp_t* stamp = heatmap_stamp_gen(16);
    const float saturation = 100.0f / 16.6667f;
    const unsigned char* scale = heatmap_cs_default->colors;
    for (auto _ : state) {
        std::vector<float> map(static_cast<size_t>(width) * height, 0.0f);
        std::vector<unsigned char> rgb(3 * map.size()), alpha(map.size());
        for (const auto& [px, py] : window.m_heat_points) {
            for (int dy = -16; dy <= 16; ++dy) {
                const int64_t y = py + dy;
                if (y < 0 || y >= height)
                    continue;
                for (int dx = -16; dx <= 16; ++dx) {
                    const int64_t x = px + dx;
                    if (x >= 0 && x < width)
                        map[static_cast<size_t>(y * width + x)] += stamp->buf[(dy + 16) * 33 + dx + 16];
                }
            }
        }
        for (size_t i = 0; i < map.size(); ++i) {
            const float v = std::min(1.0f, map[i] / saturation);
            const unsigned char* colour = scale + static_cast<size_t>(1024.0f * v + 0.5f) * 4;
            rgb[3 * i] = colour[0];
            rgb[3 * i + 1] = colour[1];
            rgb[3 * i + 2] = colour[2];
            alpha[i] = static_cast<unsigned char>(static_cast<int>(255.0f * v));
        }
        benchmark::DoNotOptimize(rgb.data());
        benchmark::DoNotOptimize(alpha.data());
    }
    heatmap_stamp_free(stamp);
}
BENCHMARK(EyeTrackingPlainLoop)->Unit(benchmark::kMicrosecond);

void EyeTrackingUnmovedUpdate(benchmark::State& state)
{
    g_side->m_eye->UpdateDataIfNeeded(true);
    for (auto _ : state)
        g_side->m_eye->UpdateDataIfNeeded(false);
}
BENCHMARK(EyeTrackingUnmovedUpdate)->Unit(benchmark::kNanosecond);

// Every displayed point of both units is looked up, turned and stroked at each paint.
void IMUPaintTwoUnits(benchmark::State& state)
{
    wxBitmap bitmap(400, 400, 24);
    for (auto _ : state) {
        wxMemoryDC dc(bitmap);
        g_side->m_imu->Render(dc);
    }
    state.SetItemsProcessed(state.iterations() * IMU_UNITS * IMU_POINTS);
}
BENCHMARK(IMUPaintTwoUnits)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(zvobench::CreateGuiBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_side = new CSideDisplays;
    benchmark::RunSpecifiedBenchmarks();
    delete g_side;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
