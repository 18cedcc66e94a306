#include "cmacroconditionalpanel.h"

#include "CMacroObject.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(cmacroconditionalpanel, CMacroStepPage);

wxBEGIN_EVENT_TABLE(cmacroconditionalpanel, CMacroStepPage) wxEND_EVENT_TABLE()

    cmacroconditionalpanel::cmacroconditionalpanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                   const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

void cmacroconditionalpanel::CreateControls()
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void cmacroconditionalpanel::LoadMacroObject(CMacroObject*) {}

void cmacroconditionalpanel::SaveMacroObject(CMacroObject*) {}
