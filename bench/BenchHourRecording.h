// The recording the file benchmarks work on: one hour of 16 channels at 1000 samples per
// second (57.6 million samples, 576 MB of channel files), written as a recording leaves
// its block folder, and a user interface that shows nothing.
#pragma once

#include "CBufferFileStream.h"
#include "CDataChannel.h"
#include "CDocumentUi.h"

#include <wx/filename.h>
#include <wx/wfstream.h>

#include <cmath>
#include <cstdint>
#include <random>

namespace benchhour {

constexpr int CHANNELS = 16;
constexpr double SPEED = 1000;
constexpr int64_t SAMPLES = 3600 * 1000;
// The bytes of the block's channel files.
constexpr double CHANNEL_BYTES = static_cast<double>(CHANNELS) * (SAMPLES * 10.0 + 128);

// Answers every question with `answer` and shows nothing.
class QuietUi : public CDocumentUi
{
public:
    explicit QuietUi(int answer = 0) : m_answer(answer) {}
    int MessageBox(const wxString&, const wxString&, long) override { return m_answer; }
    void BeginBusyCursor() override {}
    void EndBusyCursor() override {}
    void LogMessage(const wxString&) override {}

private:
    int m_answer;
};

// Raw counts of a 16-bit unit: a slow wave with noise, different on every channel.
inline void WriteChannelFile(const wxString& path, int channel)
{
    wxFileOutputStream file(path);
    CBufferFileStream out(file);
    out.WriteHeader(1);
    std::mt19937 noise(static_cast<unsigned>(channel + 1));
    std::normal_distribution<double> gauss(0.0, 40.0);
    const double step = 2 * M_PI * (0.8 + 0.1 * channel) / SPEED;
    for (int64_t i = 0; i < SAMPLES; ++i)
        out.WriteDouble(std::round(8000 * std::sin(step * static_cast<double>(i)) + gauss(noise)));
}

// The hour's channel files CH000.dat to CH015.dat in block_folder (made when missing).
inline void WriteBlockFolder(const wxString& block_folder)
{
    wxFileName::Mkdir(block_folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    for (int c = 0; c < CHANNELS; ++c)
        WriteChannelFile(CDataChannel::GetBufferFileName(block_folder, c), c);
}

} // namespace benchhour
