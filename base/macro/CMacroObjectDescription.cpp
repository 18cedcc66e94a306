// CMacroObject: the one-line texts of operations, the block indentation and the text of a
// duration.
#include "CMacroObject.h"

#include "wxCLocaleTextOutputStream.h"

#include <wx/intl.h>

#include <cmath>
#include <vector>

namespace {

// Block operations: the first int parameter begins or ends the block.
constexpr int32_t BLOCK_BEGIN = 0;
constexpr int32_t BLOCK_END = 1;

// Stimulator parameters (I1) with a special meaning; from FIRST_VALUE_PARAMETER on they
// change a value.
constexpr int32_t STIM_LOAD_FROM_FILE = 2;
constexpr int32_t FIRST_VALUE_PARAMETER = 3;

// The colour of Color operations taken from the spreadsheet.
constexpr int32_t COLOR_FROM_SHEET = 8;

// Beyond this many seconds either way the millisecond and clock forms would need whole
// numbers past 64 bits; such durations are written in seconds.
constexpr double LARGEST_CLOCK_SECONDS = 1e15;

// An entry of a class table, or the empty text outside it.
wxString Entry(const CMacroChoiceList& table, int32_t index)
{
    return index >= 0 ? table[static_cast<size_t>(index)] : wxString();
}

// "%g" in the C locale: durations and values are read back with a point.
wxString PlainGeneral(double value)
{
    return wxCLocaleTextOutputStream::FormatGeneral(value);
}

// The eight characters of bits 7 down to 0.
wxString EightBits(int32_t value)
{
    wxString bits;
    for (int bit = 7; bit >= 0; --bit)
        bits << ((value >> bit) & 1 ? wxT('1') : wxT('0'));
    return bits;
}

class Describer
{
public:
    Describer(CMacroObject& op, const CStimulatorNames& stimulators) : m_op(op), m_stimulators(stimulators) {}

    wxString Text();

private:
    bool Ints(size_t n) const { return m_op.m_int_params.size() >= n; }
    bool Floats(size_t n) const { return m_op.m_float_params.size() >= n; }
    bool Strings(size_t n) const { return m_op.m_string_params.size() >= n; }
    int32_t I(size_t k) const { return m_op.m_int_params[k]; }
    double F(size_t k) const { return static_cast<double>(m_op.m_float_params[k]); }
    const wxString& S(size_t k) const { return m_op.m_string_params[k]; }

    wxString General();
    wxString Wait();
    wxString Stimulator();
    wxString DigitalOutputs();
    wxString Text_();
    wxString Color();
    wxString Media();
    wxString Sheet();
    wxString Loop();
    wxString Parameter();
    wxString Message();
    wxString Conditional();
    wxString Application();
    wxString Keyboard();

    CMacroObject& m_op;
    const CStimulatorNames& m_stimulators;
};

wxString Describer::Text()
{
    switch (m_op.m_kind) {
    case CMacroObject::KIND_GENERAL:
        return General();
    case CMacroObject::KIND_WAIT:
        return Wait();
    case CMacroObject::KIND_STIMULATOR:
        return Stimulator();
    case CMacroObject::KIND_DIGITAL_OUTPUTS:
        return DigitalOutputs();
    case CMacroObject::KIND_TEXT:
        return Text_();
    case CMacroObject::KIND_COLOR:
        return Color();
    case CMacroObject::KIND_MEDIA:
        return Media();
    case CMacroObject::KIND_SPREADSHEET:
        return Sheet();
    case CMacroObject::KIND_LOOP:
        return Loop();
    case CMacroObject::KIND_PARAMETER:
        return Parameter();
    case CMacroObject::KIND_MESSAGE:
        return Message();
    case CMacroObject::KIND_CONDITIONAL:
        return Conditional();
    case CMacroObject::KIND_APPLICATION:
        return Application();
    case CMacroObject::KIND_KEYBOARD:
        return Keyboard();
    default:
        return wxString();
    }
}

wxString Describer::General()
{
    wxString text = _("General:");
    if (!Ints(1))
        return text;
    switch (I(0)) {
    case 0:
        return text + _(" Start Recording");
    case 1:
        return text + _(" Stop Recording");
    case 3:
        return text + _(" New File");
    case 6:
        return text + _("Resume Previously Running Macro");
    case 7:
        return text + _("Mark Record:");
    case 2:
    case 8:
        text << (I(0) == 2 ? _(" Save File: ") : _(" Save Screen Image: "));
        if (Strings(1)) {
            text << S(0);
            if (Ints(2)) {
                if (I(1) == 1)
                    text << _(" : increment");
                else if (I(1) == 2)
                    text << _(" : DateTime");
                else if (I(1) >= 3 && I(1) <= 6)
                    text << wxString::Format(_(" : append parameter%d"), I(1) - 2);
            }
        }
        return text;
    case 4:
        return Strings(1) ? text + _("Open File: ") + S(0) : text;
    case 5:
        return Strings(1) ? text + _("File Directory: ") + S(0) : text;
    case 9:
        text << _("Set PumpSpeed: ");
        if (Strings(1))
            text << S(0);
        return text;
    default:
        return text;
    }
}

wxString Describer::Wait()
{
    if (!Ints(1)) {
        m_op.m_int_params = {0};
        m_op.m_float_params = {1, 1};
    } else if (!Floats(1) && Strings(2)) {
        m_op.m_float_params = {static_cast<float>(CMacroObject::ParseTimeString(S(0))),
                               static_cast<float>(CMacroObject::ParseTimeString(S(1)))};
    }
    const wxString heading = _("Wait:");
    if (!Ints(1) || !Floats(2))
        return heading;
    switch (I(0)) {
    case 0:
        return _("Wait for: ") + CMacroObject::FormatTimeString(F(0));
    case 1:
        return _("Wait between: ") + CMacroObject::FormatTimeString(F(0)) + _(" and ") +
               CMacroObject::FormatTimeString(F(1));
    case 2:
        if (!Ints(2))
            return heading;
        return wxString::Format(_("Wait for Event: %d: Timeout: "), I(1)) + CMacroObject::FormatTimeString(F(1));
    case 3:
    case 4:
    case 5:
    case 6:
        if (!Ints(2))
            return heading;
        return wxString::Format(_("Wait until Parameter %d equals: %d"), I(0) - 2, I(1));
    case 7:
        return _("Wait until Recording");
    default:
        return heading;
    }
}

wxString Describer::Stimulator()
{
    wxString text = _("Stimulator:");
    if (!Ints(3))
        return text;
    // A stimulator outside the table of names keeps the heading.
    if (I(0) >= 0 && I(0) < CStimulatorNames::MAX_OUTPUTS)
        text = wxGetTranslation(m_stimulators.Name(I(0))) + wxT(": ");
    std::vector<int32_t>& ints = m_op.m_int_params;
    if (ints[1] < 0 || static_cast<size_t>(ints[1]) >= CMacroObject::m_stim_param_choiceStrings.size())
        ints[1] = 0;
    text << Entry(CMacroObject::m_stim_param_choiceStrings, ints[1]) << wxT(": ");
    if (ints[1] >= FIRST_VALUE_PARAMETER) {
        if (ints[2] < 0 || static_cast<size_t>(ints[2]) >= CMacroObject::m_OP_choiceStrings.size())
            ints[2] = 0;
        text << Entry(CMacroObject::m_OP_choiceStrings, ints[2]);
        if (Floats(1))
            text << wxT(": ") << PlainGeneral(F(0));
    }
    if (ints[1] == STIM_LOAD_FROM_FILE) {
        text << wxT("Load: ");
        if (Strings(1))
            text << S(0);
    }
    return text;
}

wxString Describer::DigitalOutputs()
{
    wxString text = _("Digital Output:");
    if (Ints(2))
        text << _(" On:") << EightBits(I(0)) << _("; Off:") << EightBits(I(1));
    return text;
}

wxString Describer::Text_()
{
    wxString text = _("Text:");
    if (!Ints(4))
        return text;
    if (I(0) != 0)
        return _("Text:From Spreadsheet");
    if (!Strings(3))
        return text;
    text << S(0) << wxT(": ");
    switch (I(1)) {
    case 0:
        text << _("Normal");
        break;
    case 1:
        text << _("Bold");
        break;
    case 2:
        text << _("Italic");
        break;
    case 3:
        text << _("Bold Italic");
        break;
    default:
        break;
    }
    text << wxString::Format(_(",size:%d "), I(2));
    if (I(3) != 0)
        text << wxString::Format(_(",Angle:%d"), I(3));
    text << _(", Color:") << S(1) << _(", Bkgnd:") << S(2);
    return text;
}

wxString Describer::Color()
{
    wxString text = _("Color: ");
    if (!Ints(1) || I(0) < 0 || I(0) > COLOR_FROM_SHEET)
        return text;
    text << Entry(CMacroObject::m_color_choiceStrings, I(0));
    if (I(0) == COLOR_FROM_SHEET && Ints(2))
        text << wxString::Format(_(": Column %d"), I(1));
    return text;
}

wxString Describer::Media()
{
    const wxString text = _("Media: ");
    if (!Ints(1) || !Strings(1))
        return text;
    if (I(0) == 0)
        return text + _("Wildcard:") + S(0);
    if (I(0) == 1)
        return text + _("SpreadSheet: Column") + S(0);
    return S(0);
}

wxString Describer::Sheet()
{
    const wxString heading = _("Sheet:");
    if (!Ints(2) || !Strings(1))
        return heading;
    switch (I(0)) {
    case 0:
        return _("SpreadSheet: Select ") + S(0);
    case 1:
        return wxString::Format(_("SpreadSheet: Row Number=%d"), I(1));
    case 2:
        return _("SpreadSheet: Next Row");
    case 3:
        return _("SpreadSheet: Next Random Row can Repeat");
    case 4:
        return _("SpreadSheet: Next Random Row no Repeat");
    case 5:
        return wxString::Format(_("SpreadSheet: Mark from Column %d"), I(1));
    default:
        return heading;
    }
}

wxString Describer::Loop()
{
    if (Ints(2) && I(0) == BLOCK_BEGIN)
        return wxString::Format(_("Begin Loop: Count =%d"), I(1));
    if (Ints(2) && I(0) == BLOCK_END)
        return _("End Loop");
    return _("Loop:");
}

wxString Describer::Parameter()
{
    if (!Ints(3))
        return _("Parameter:");
    wxString text = wxString::Format(_("Parameter%d: "), I(0) + 1);
    if (I(1) >= 0 && I(1) <= 2)
        text << Entry(CMacroObject::m_OP_choiceStrings, I(1)) << wxString::Format(wxT(" %d"), I(2));
    return text;
}

wxString Describer::Message()
{
    wxString text = _("Message:");
    if (!Ints(1) || !Strings(1))
        return text;
    text << (I(0) != 0 ? _("HTML:") : _("Text:"));
    if (Ints(2) && I(1) != 0)
        text << _("Wait:");
    return text + S(0);
}

wxString Describer::Conditional()
{
    if (Ints(4) && I(0) == BLOCK_BEGIN && I(2) >= 0 && I(2) <= 2)
        return wxString::Format(_("If: Parameter%d "), I(1) + 1) +
               Entry(CMacroObject::m_conditional_choiceStrings, I(2)) + wxString::Format(wxT("%d"), I(3));
    if (Ints(2) && I(0) == BLOCK_END)
        return _("End If");
    return _("Conditional:");
}

wxString Describer::Application()
{
    wxString text = _("App:");
    if (Strings(1))
        text << S(0);
    return text;
}

wxString Describer::Keyboard()
{
    wxString text = _("Keyboard:");
    if (Strings(1))
        text << S(0);
    if (Ints(3)) {
        if (I(1) != 0)
            text << _(":Shift");
        if (I(2) != 0)
            text << _(":Ctrl");
        if (I(0) != 0)
            text << _(":Enter");
    }
    return text;
}

} // namespace

int CMacroObject::Indent() const
{
    if ((m_kind != KIND_LOOP && m_kind != KIND_CONDITIONAL) || m_int_params.size() < 2)
        return 0;
    if (m_int_params[0] == BLOCK_BEGIN)
        return 1;
    if (m_int_params[0] == BLOCK_END)
        return -1;
    return 0;
}

wxString CMacroObject::GetDescription(const CStimulatorNames& stimulators)
{
    return Describer(*this, stimulators).Text();
}

wxString CMacroObject::FormatTimeString(double seconds)
{
    if (std::isnan(seconds))
        return wxT("0 ") + _("ms");
    if (!(std::fabs(seconds) < LARGEST_CLOCK_SECONDS))
        return PlainGeneral(seconds) + wxT(" s");
    if (seconds < 1)
        return wxString::Format(wxT("%lld "), static_cast<long long>(std::llround(seconds * 1000))) + _("ms");
    if (seconds < 60)
        return PlainGeneral(seconds) + wxT(" s");
    const long long minutes = static_cast<long long>(seconds / 60);
    const double rest = static_cast<double>(static_cast<float>(seconds - 60.0 * static_cast<double>(minutes)));
    if (seconds < 3600)
        return wxString::Format(wxT("%02lld:"), minutes) + PlainGeneral(rest);
    return wxString::Format(wxT("%02lld:%02lld:"), minutes / 60, minutes % 60) + PlainGeneral(rest);
}
