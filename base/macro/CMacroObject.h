// One operation of a macro.
#pragma once

#include <wx/arrstr.h>
#include <wx/stream.h>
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
        KIND_WAIT = 1,
        KIND_STIMULATOR = 2,
        KIND_DIGITAL_OUTPUTS = 3,
        KIND_TEXT = 4,
        KIND_COLOR = 5,
        KIND_MEDIA = 6,
        KIND_SPREADSHEET = 7,
        KIND_LOOP = 8,
        KIND_PARAMETER = 9,
        KIND_MESSAGE = 10,
        KIND_CONDITIONAL = 11,
        KIND_APPLICATION = 12,
        KIND_KEYBOARD = 13,
    };
    // What ReadFile met instead of an operation: the end line of its macro.
    static constexpr int END_OF_MACRO = -1000;

    CMacroObject() { Reset(NO_KIND); }
    explicit CMacroObject(int kind) { Reset(kind); }
    CMacroObject(const CMacroObject&) = default;
    CMacroObject& operator=(const CMacroObject&) = default;
    virtual ~CMacroObject() = default;

    // Empty lists, no mark, the given kind; a General operation starts as "Start
    // Recording" (first int parameter 0).
    void Reset(int kind);

    // The five lines of the operation's record; line feeds of string parameters are
    // written as 0x1C, the operation itself is left as it is. Always 0.
    int WriteFile(wxOutputStream& out) const;
    // The next operation record of the stream: 1 when all four of its lines were read, 0
    // or less for an incomplete one, END_OF_MACRO when its macro's end line came first.
    int ReadFile(wxInputStream& in);

    // A duration typed as "100 ms", "1.5 s", "02:30" or "01:02:03.5", in seconds; text
    // without a number gives 0.
    static double ParseTimeString(const wxString& text);

    // Bare file names (name and extension) the macro editor offers as choices: the
    // media folder's files, the macro-sheet folder's sheets and stimulator settings files.
    static wxArrayString m_media_name_vector;
    static wxArrayString m_sheet_name_vector;
    static wxArrayString m_stim_filename_vector;

    int32_t m_kind = NO_KIND;
    // Non-zero: add a mark with m_mark_text after the operation ran.
    int32_t m_add_mark = 0;
    wxString m_mark_text;
    std::vector<float> m_float_params;
    std::vector<wxString> m_string_params;
    std::vector<int32_t> m_int_params;
};
