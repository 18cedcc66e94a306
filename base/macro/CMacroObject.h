// One operation of a macro.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

// A macro operation: its kind (0 General to 13 Keyboard; -1 none yet), an optional mark
// added after it ran, and three open-ended parameter lists whose slots each kind gives
// its own meaning. A value type: copies carry the lists element by element.
class CMacroObject
{
public:
    enum
    {
        NO_KIND = -1,
        KIND_GENERAL = 0,
        KIND_KEYBOARD = 13,
    };

    CMacroObject() { Reset(NO_KIND); }
    explicit CMacroObject(int kind) { Reset(kind); }
    CMacroObject(const CMacroObject&) = default;
    CMacroObject& operator=(const CMacroObject&) = default;
    virtual ~CMacroObject() = default;

    // Empty lists, no mark, the given kind; a General operation starts as "Start
    // Recording" (first int parameter 0).
    void Reset(int kind);

    int32_t m_kind = NO_KIND;
    // Non-zero: add a mark with m_mark_text after the operation ran.
    int32_t m_add_mark = 0;
    wxString m_mark_text;
    std::vector<float> m_float_params;
    std::vector<wxString> m_string_params;
    std::vector<int32_t> m_int_params;
};
