// The settings of one serial parser device and the extraction of its number.
#pragma once

#include <wx/string.h>

// A plain record: what the parser sends, which port at which speed, and how one number is
// cut out of a reply line. It lives in memory only; every run starts with the defaults.
struct CSerialData
{
    // The port that means "none chosen": ports count from 0 in the serial-port list.
    static constexpr int NO_PORT = -1;

    CSerialData();

    // The number in reply: it starts at the first character of m_ignore_until and ends
    // before the first character of m_extract_until at or after that start. False (value
    // unchanged) when there is no start or no end. Otherwise true, and value takes the
    // number read from the beginning of that text as the C conversion reads it (decimal
    // point, exponent, hexadecimal, inf and nan) whatever the locale; value stays as it was
    // when no number can be read there or the number is out of the range of a double.
    bool ParseData(const wxString& reply, double& value) const;

    int m_preset;           // 0 "Custom", 1 "Mettler Toledo Scale"; never written back
    int m_baud_rate;        // 9600
    int m_port;             // NO_PORT, or the position in the serial-port list
    int m_min_reply_length; // a reply line counts only when it is longer than this
    wxString m_data_format; // "n,8,1" as typed; the line always runs 8N1
    wxString m_command;
    wxString m_stop_command;  // continuous mode only
    wxString m_ignore_until;  // start set, "+-1234567890"
    wxString m_extract_until; // end set, one blank
    bool m_append_cr;
    bool m_append_lf;
    bool m_continuous; // false: single values on request; true: one command starts a stream

    // The number at the beginning of text as the C conversion reads it in the C locale;
    // false (number unchanged) when there is none or it is out of the range of a double.
    static bool ReadNumber(const wxString& text, double& number);
    // text with the carriage return and line feed the settings ask for.
    wxString WithTerminators(const wxString& text) const;
};
