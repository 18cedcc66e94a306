// A dialog's layout as text, to hold a dialog's look while its construction changes.
#pragma once

#include <wx/ctrlsub.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <cctype>
#include <string>

namespace zvotest {

// What a field shows: a spin's value and range, a text's text, a list's item count and
// selection; nothing for other windows.
inline std::string FieldValueText(const wxWindow& window)
{
    if (const auto* spin = dynamic_cast<const wxSpinCtrl*>(&window))
        return "=" + std::to_string(spin->GetValue()) + "[" + std::to_string(spin->GetMin()) + "," +
               std::to_string(spin->GetMax()) + "]";
    if (const auto* spin = dynamic_cast<const wxSpinCtrlDouble*>(&window))
        return "=" + wxString::Format("%g[%g,%g]", spin->GetValue(), spin->GetMin(), spin->GetMax()).ToStdString();
    if (const auto* text = dynamic_cast<const wxTextCtrl*>(&window))
        return "='" + text->GetValue().ToStdString() + "'";
    if (const auto* list = dynamic_cast<const wxListBox*>(&window); list && list->HasMultipleSelection()) {
        wxArrayInt chosen;
        return "(" + std::to_string(list->GetCount()) + " items, " + std::to_string(list->GetSelections(chosen)) +
               " chosen)";
    }
    if (const auto* list = dynamic_cast<const wxItemContainerImmutable*>(&window))
        return "(" + std::to_string(list->GetCount()) + " items, " + std::to_string(list->GetSelection()) + ")";
    return std::string();
}

// The dialog's sizers in layout order, each item as proportion/flags/border followed by
// the window's class, id, label and value ("_" for a spacer, a nested sizer's items in
// brackets), then the ids of the windows that take the keyboard focus in tab order.
inline std::string SizerItemsText(const wxSizer& sizer)
{
    std::string text = "[";
    for (const wxSizerItem* item : sizer.GetChildren()) {
        text += std::to_string(item->GetProportion()) + "/" + std::to_string(item->GetFlag()) + "/" +
                std::to_string(item->GetBorder()) + " ";
        if (const wxWindow* window = item->GetWindow()) {
            text += window->GetClassInfo()->GetClassName() + std::string("#") + std::to_string(window->GetId());
            if (dynamic_cast<const wxStaticText*>(window))
                text += " '" + window->GetLabel().ToStdString() + "'";
            text += FieldValueText(*window);
        } else if (const wxSizer* inner = item->GetSizer()) {
            text += SizerItemsText(*inner);
        } else {
            text += "_";
        }
        text += "; ";
    }
    return text + "]";
}

inline std::string DialogLayoutText(const wxWindow& dialog)
{
    std::string text = dialog.GetSizer() ? SizerItemsText(*dialog.GetSizer()) : std::string("no sizer");
    text += " tab:";
    for (const wxWindow* child : dialog.GetChildren())
        if (child->CanAcceptFocus())
            text += " " + std::to_string(child->GetId());
    return text;
}

// The layout text with the toolkit's own ids, which depend on how many windows came before,
// written as "auto": the ids after '#' and those of the tab line.
inline std::string WithoutAutomaticIds(std::string text)
{
    const size_t tab = text.rfind(" tab:");
    for (size_t k = 0; k + 1 < text.size(); ++k) {
        const bool id = text[k] == '#' || (text[k] == ' ' && tab != std::string::npos && k > tab);
        if (!id || text[k + 1] != '-')
            continue;
        size_t end = k + 2;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        if (end > k + 2)
            text.replace(k + 1, end - k - 1, "auto");
    }
    return text;
}

} // namespace zvotest
