// What the wired recorders' factory self-tests share: the report pages, the pauses and the
// direct captures of the unit's stream.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class CDevice;

// A self-test reads the unit's stream itself, without the transport's reader thread, into
// a capture buffer (0xFFFFF bytes unless the test asks for another size), zero-filled when
// the measurements begin. It writes the
// report into the device's test report (under the device's lock) and announces each page.
class CWiredSelfTest
{
protected:
    explicit CWiredSelfTest(CDevice& device);

    static constexpr size_t DEFAULT_CAPTURE_BYTES = 0xFFFFF;

    void AllocateCaptureBuffer(size_t bytes = DEFAULT_CAPTURE_BYTES);
    void FreeCaptureBuffer();
    // Reads bytes into the start of the buffer; true when every byte came.
    bool ReadCapture(uint32_t bytes);
    // The unsigned little-endian word at a word index of the buffer.
    uint16_t Word(size_t index) const;
    // The signed little-endian 32-bit word at a word index of the buffer.
    int32_t SignedWord32(size_t index) const;
    // The text of a capture that came short, in place of its values.
    wxString ShortCaptureText(uint32_t bytes) const;

    // A new page of the report (kept after what the journal has not taken yet).
    void Page(const wxString& text);
    void Append(const wxString& text);
    void Post();
    void Pause(int ms);

    CDevice& m_device_base;

private:
    std::vector<uint8_t> m_buffer;
    long m_got = 0;
};
