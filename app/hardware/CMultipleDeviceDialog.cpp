#include "CMultipleDeviceDialog.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <iterator>

wxIMPLEMENT_DYNAMIC_CLASS(CMultipleDeviceDialog, CZvoDialog);

wxBEGIN_EVENT_TABLE(CMultipleDeviceDialog, CZvoDialog) wxEND_EVENT_TABLE()

    namespace
{

    // The models 7 to 29 in model order; designations, not translated.
    const char* const kMultipleDeviceModels[] = {
        "zvo704", "zvo708", "zvo716",     "DLK800",    "804",       "808",     "816",      "832",
        "864",    "648",    "560B",       "ZVECG12",   "ZV-VYR8",   "ZV-VYR4", "ZV-QM-47", "ZV-TA",
        "KF-560", "ZV-K7V", "ZV-ECG12v2", "ZV-VYR8v2", "ZV-VYR4v2", "ZV-RA",   "ZV-EEG",
    };
    constexpr int FIRST_MULTIPLE_DEVICE_MODEL = 7;
    constexpr int NUM_MULTIPLE_DEVICE_MODELS = static_cast<int>(std::size(kMultipleDeviceModels));
    static_assert(NUM_MULTIPLE_DEVICE_MODELS == 23, "the models 7 to 29");

} // namespace

CMultipleDeviceDialog::CMultipleDeviceDialog() = default;

CMultipleDeviceDialog::CMultipleDeviceDialog(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                                             const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CMultipleDeviceDialog::CreateControls()
{
    m_first_model_number = FIRST_MULTIPLE_DEVICE_MODEL;
    m_num_model_entries = NUM_MULTIPLE_DEVICE_MODELS;
    wxArrayString models;
    for (const char* model : kMultipleDeviceModels)
        models.Add(wxString::FromUTF8(model));
    wxArrayString models_or_none = models;
    models_or_none.Add(_("None"));

    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* prompt =
        new wxStaticText(this, wxID_STATIC, _("Choose the Hardware devices \nin the order they will be used."));
    top->Add(prompt, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto chooser = [&](int id, const wxArrayString& entries, int selection) {
        auto* box = new wxComboBox(this, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, entries, wxCB_READONLY);
        box->SetSelection(selection);
        top->Add(box, 0, wxALIGN_LEFT | wxALL, 2);
        return box;
    };
    m_model_chooser1 = chooser(ID_MODEL_CHOOSER_1, models, 0);
    m_model_chooser2 = chooser(ID_MODEL_CHOOSER_2, models_or_none, m_num_model_entries);
    m_model_chooser3 = chooser(ID_MODEL_CHOOSER_3, models_or_none, m_num_model_entries);
    m_model_chooser4 = chooser(ID_MODEL_CHOOSER_4, models_or_none, m_num_model_entries);

    AddButtonRow(this, top, wxEXPAND | wxALL, {wxID_OK});
}

std::vector<int> CMultipleDeviceDialog::GetSelectedModels()
{
    m_selected_models.clear();
    for (wxComboBox* box : {m_model_chooser1, m_model_chooser2, m_model_chooser3, m_model_chooser4}) {
        const int selection = box ? box->GetSelection() : wxNOT_FOUND;
        if (selection < 0 || selection >= m_num_model_entries)
            break;
        m_selected_models.push_back(m_first_model_number + selection);
    }
    return m_selected_models;
}
