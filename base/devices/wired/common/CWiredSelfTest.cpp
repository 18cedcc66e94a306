#include "CWiredSelfTest.h"

#include "CDevice.h"
#include "CDeviceSleep.h"

#include <wx/intl.h>

namespace {

constexpr size_t SELF_TEST_BUFFER_BYTES = 0xFFFFF;

} // namespace

CWiredSelfTest::CWiredSelfTest(CDevice& device) : m_device_base(device) {}

void CWiredSelfTest::AllocateCaptureBuffer()
{
    m_buffer.assign(SELF_TEST_BUFFER_BYTES, 0);
}

void CWiredSelfTest::FreeCaptureBuffer()
{
    m_buffer.clear();
    m_buffer.shrink_to_fit();
}

bool CWiredSelfTest::ReadCapture(uint32_t bytes)
{
    m_got = 0;
    if (m_buffer.size() < bytes)
        return false;
    m_device_base.m_usb.UsbDataReadMultipleLoops(bytes, m_buffer.data(), m_got);
    return m_got >= static_cast<long>(bytes);
}

uint16_t CWiredSelfTest::Word(size_t index) const
{
    return static_cast<uint16_t>(m_buffer[2 * index] | (m_buffer[2 * index + 1] << 8));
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
