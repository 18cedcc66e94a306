// The inputs of an ANT+ sensor device a test records from, and the frames it hands over.
#pragma once

#include "CDevice.h"
#include "CDeviceSleep.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <atomic>
#include <string>
#include <vector>

namespace zvotest {

// Enables the inputs of the device in the given order, with the averaging factor.
inline void UseInputs(CDevice& device, const std::vector<int>& inputs, int averaging = 1)
{
    device.m_used_analog_channels.clear();
    for (int input : inputs)
        device.m_used_analog_channels.push_back(&device.m_analog_channels.at(static_cast<size_t>(input)));
    device.m_num_channels_used = static_cast<int>(inputs.size());
    device.m_oversampling = averaging;
}

// The values ReadData writes for frames frames into a section of capacity values (nothing
// may land past it), with the frame count it leaves.
inline std::vector<float> ReadFrames(CDevice& device, int frames, int capacity, int* frames_after = nullptr)
{
    constexpr float UNTOUCHED = -99.0f;
    std::vector<float> buffer(static_cast<size_t>(capacity) + 4, UNTOUCHED);
    long trigger = 7;
    std::atomic<int> keep_waiting{1};
    wxString text = wxT("kept");
    int count = frames;
    EXPECT_EQ(device.ReadData(buffer.data(), capacity, count, trigger, keep_waiting, text), 0);
    EXPECT_EQ(trigger, 7);
    EXPECT_EQ(text, "kept");
    if (frames_after)
        *frames_after = count;
    EXPECT_EQ(buffer[static_cast<size_t>(capacity)], UNTOUCHED) << "nothing past the capacity";
    std::vector<float> written;
    for (float value : buffer) {
        if (value == UNTOUCHED)
            break;
        written.push_back(value);
    }
    return written;
}

inline void ExpectValues(const std::vector<float>& values, const std::vector<float>& expected)
{
    ASSERT_EQ(values.size(), expected.size());
    for (size_t k = 0; k < values.size(); ++k)
        EXPECT_NEAR(values[k], expected[k], 1e-5) << k;
}

// A network key file of the given text at path, its folder made when missing.
inline void WriteKeyFile(const wxString& path, const std::string& text)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened()) << path;
    file.Write(text.data(), text.size());
}

// The devices' pauses (the nap after the stick's reset) shortened to a yield while it lives.
class ScopedNoNaps
{
public:
    ScopedNoNaps() { CDeviceSleep::SetScale(0); }
    ~ScopedNoNaps() { CDeviceSleep::SetScale(1); }
    ScopedNoNaps(const ScopedNoNaps&) = delete;
    ScopedNoNaps& operator=(const ScopedNoNaps&) = delete;
};

} // namespace zvotest
