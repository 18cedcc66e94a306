// Cost of one stimulus report to the eye tracker: with a listener on the loopback (the
// connection kept open between reports) and without one (a refused connection each time).
#include "CDataModule.h"
#include "WxBenchmarkMain.h"

#include <wx/socket.h>

#include <memory>

namespace {

void BM_EyeTrackerReportWithListener(benchmark::State& state)
{
    wxIPV4address address;
    address.Hostname(wxT("127.0.0.1"));
    address.Service(4242);
    wxSocketServer server(address, wxSOCKET_BLOCK | wxSOCKET_REUSEADDR);
    if (!server.IsOk()) {
        state.SkipWithError("port 4242 is taken");
        return;
    }
    CDataModule module;
    module.SendGazepointMessage(wxT("IMAGE:0:0:start.png"));
    std::unique_ptr<wxSocketBase> peer(server.Accept(true));
    char sink[4096];
    for (auto _ : state) {
        module.SendGazepointMessage(wxT("IMAGE:100:200:stimulus picture.png"));
        // Keep the kernel buffers from filling: take what arrived.
        peer->SetFlags(wxSOCKET_NOWAIT);
        peer->Read(sink, sizeof(sink));
    }
    module.CloseEyeTrackerConnection();
}
BENCHMARK(BM_EyeTrackerReportWithListener)->Unit(benchmark::kMicrosecond);

void BM_EyeTrackerReportWithoutListener(benchmark::State& state)
{
    CDataModule module;
    for (auto _ : state)
        module.SendGazepointMessage(wxT("IMAGE:100:200:stimulus picture.png"));
}
BENCHMARK(BM_EyeTrackerReportWithoutListener)->Unit(benchmark::kMicrosecond);

} // namespace
