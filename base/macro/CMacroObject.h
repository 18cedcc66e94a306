// One operation of a macro.
#pragma once

#include "CMacroChoiceList.h"
#include "CStimulatorNames.h"

#include <wx/arrstr.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class CMacroRecordLines;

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

    // The change of indentation the operation makes in the editor's list: +1 for the begin
    // of a loop or a conditional block, -1 for its end, 0 for every other operation (a loop
    // or conditional with fewer than two int parameters included).
    int Indent() const;

    // The operation's one-line text in the editor's list, naming stimulators after the names
    // given (the start-up names without); a kind outside 0 to 13 has the empty text. Not a
    // plain query: a Wait operation without its parameters gets them (I0 = 0, F0 = F1 = 1,
    // or F0 and F1 from the texts S0 and S1 of older versions), and a Stimulator
    // operation's parameter (I1) and operation (I2) out of range become 0.
    wxString GetDescription(const CStimulatorNames& stimulators = CStimulatorNames());

    // The five lines of the operation's record; line ends (LF, CR, CR LF) of the mark text
    // and the string parameters are written as 0x1C and the field separator 0x1D as a
    // blank, the operation itself is left as it is. Always 0.
    int WriteFile(wxOutputStream& out) const;
    // The next operation record of the stream: 1 when all four of its lines were read, 0
    // or less for an incomplete one, END_OF_MACRO when its macro's end line came first.
    // The record ends at its end line, or at one of its four lines met a second time. On
    // the string parameters' line every separator starts a value, an empty last one too.
    int ReadFile(wxInputStream& in);
    // The same from lines of records already taken from their stream.
    int ReadFile(CMacroRecordLines& lines);

    // A duration typed as "100 ms", "1.5 s", "02:30" or "01:02:03.5", in seconds; text
    // without a number gives 0.
    static double ParseTimeString(const wxString& text);
    // The text of a duration in seconds, in the form its size calls for: "100 ms" below 1,
    // "1.5 s" below 60, "01:30" below 3600, "01:02:3.5" from there on; ParseTimeString
    // reads each one back. Values the clock and millisecond forms cannot hold in whole
    // numbers (beyond 1e15 seconds either way, infinite ones) take the "1e+16 s" form, a
    // value that is not a number reads "0 ms".
    static wxString FormatTimeString(double seconds);

    // The fixed lists of the editor, each read in the language of the moment.
    // The kind names, in kind order (14).
    static const CMacroChoiceList m_macro_Categories;
    // The HTML help texts of the editor: one per kind in kind order, then a general one (15).
    static const CMacroChoiceList m_macro_help;
    // The colours of Color operations by I0 (9, the last one "Spreadsheet").
    static const CMacroChoiceList m_color_choiceStrings;
    // Set to, increase by, decrease by: the operations of Stimulator (I2) and Parameter
    // (I1) operations (3).
    static const CMacroChoiceList m_OP_choiceStrings;
    // The comparisons of Conditional operations by I2: "=", ">", "<".
    static const CMacroChoiceList m_conditional_choiceStrings;
    // The stimulator parameters of Stimulator operations by I1 (18).
    static const CMacroChoiceList m_stim_param_choiceStrings;

    int32_t m_kind = NO_KIND;
    // Non-zero: add a mark with m_mark_text after the operation ran.
    int32_t m_add_mark = 0;
    wxString m_mark_text;
    std::vector<float> m_float_params;
    std::vector<wxString> m_string_params;
    std::vector<int32_t> m_int_params;
};
