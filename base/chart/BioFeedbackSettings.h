// The settings record that the biofeedback display carries.
#pragma once

#include <wx/string.h>

// A small value record with its defaults.
struct BioFeedbackSettings
{
    BioFeedbackSettings() { Reset(); }
    void Reset()
    {
        m_first_value = 600.0f;
        m_second_value = 0.85f;
        m_third_value = 5.0f;
        m_label.clear();
    }

    float m_first_value;
    float m_second_value;
    float m_third_value;
    wxString m_label;
};
