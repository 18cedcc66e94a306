#include "CPrefDialog.h"

#include "CPlurimondConstants.h"

namespace {

// The fixed size times the display scaling; a default extent stays default.
wxSize ScaledPrefDialogSize(const wxSize& size)
{
    const auto scaled = [](int extent) {
        return extent > 0 ? static_cast<int>(extent * CPlurimondConstants::m_display_scaling) : extent;
    };
    return wxSize(scaled(size.x), scaled(size.y));
}

} // namespace

CPrefDialog::CPrefDialog(wxWindow* parent, int page_mask, const CAcquisitionSettings& settings, wxWindowID id,
                         const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : CNotBuiltDialog(wxT("CPrefDialog"), parent, id, caption, pos, ScaledPrefDialogSize(size), style),
      m_page_mask(page_mask), m_acquisition_settings(settings)
{
}

void CPrefDialog::ReadSettingsFromDocument(CPlxDocument*) {}

void CPrefDialog::SaveSettingsToDocument(CPlxDocument*) {}
