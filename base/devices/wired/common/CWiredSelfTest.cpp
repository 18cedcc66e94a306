/*
 * Gives the self-tests a capture buffer, readers for its words and a way to write the device's
 * report. The buffer must be allocated before ReadCapture, and the word readers are meant for a
 * capture that came complete.
 */
#include "CWiredSelfTest.h"

#include "CDevice.h"
#include "CDeviceSleep.h"

#include <wx/intl.h>

CWiredSelfTest::CWiredSelfTest(CDevice& device) : m_device_base(device) {}

void CWiredSelfTest::AllocateCaptureBuffer(size_t bytes)
{
    m_buffer.assign(bytes, 0);
}

void CWiredSelfTest::FreeCaptureBuffer()
{
    m_buffer.clear();
    // clear alone keeps the memory; this asks for its release.
    m_buffer.shrink_to_fit();
}

bool CWiredSelfTest::ReadCapture(uint32_t bytes)
{
    // Reset first, so a capture refused for a small buffer is reported as 0 bytes.
    m_got = 0;
    if (m_buffer.size() < bytes)
        return false;
    m_device_base.m_usb.UsbDataReadMultipleLoops(bytes, m_buffer.data(), m_got);
    return m_got >= static_cast<long>(bytes);
}

uint16_t CWiredSelfTest::Word(size_t index) const
{
    // The index is not checked: byte 2 * index + 1 must lie inside the buffer.
    return static_cast<uint16_t>(m_buffer[2 * index] | (m_buffer[2 * index + 1] << 8));
}

int32_t CWiredSelfTest::SignedWord32(size_t index) const
{
    const uint8_t* at = &m_buffer[4 * index];
    // Assembled unsigned, because shifting the top byte into the sign bit of an int is best
    // avoided.
    const uint32_t word = static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
                          (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
    return static_cast<int32_t>(word);
}

wxString CWiredSelfTest::ShortCaptureText(uint32_t bytes) const
{
    return wxString::Format(_("Read %ld of %u bytes\t "), m_got, static_cast<unsigned>(bytes));
}

void CWiredSelfTest::Page(const wxString& text)
{
    m_device_base.SetTestReport(text);
}

void CWiredSelfTest::Append(const wxString& text)
{
    m_device_base.AppendTestReport(text);
}

void CWiredSelfTest::Post()
{
    m_device_base.PostTestReportUpdate();
}

void CWiredSelfTest::Pause(int ms)
{
    CDeviceSleep::Milliseconds(ms);
}
