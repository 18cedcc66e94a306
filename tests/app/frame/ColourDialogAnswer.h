// Picks a colour in the toolkit's colour dialog as the user does.
#pragma once

#include <wx/colordlg.h>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace zvotest {

// The native dialog reads its colour back from its own widget after OK, so the colour goes
// there too when the dialog has one.
inline void ChooseColourInDialog(wxColourDialog& dialog, const wxColour& colour)
{
    dialog.GetColourData().SetColour(colour);
#ifdef __WXGTK__
    struct ChosenRgba
    {
        double red, green, blue, alpha;
    };
    // The toolkit's colour selection dialog holds the colour in its selection widget.
    using GetSelection = void* (*)(void*);
    using SetRgba = void (*)(void*, const ChosenRgba*);
    const auto get =
        reinterpret_cast<GetSelection>(dlsym(RTLD_DEFAULT, "gtk_color_selection_dialog_get_color_selection"));
    const auto set = reinterpret_cast<SetRgba>(dlsym(RTLD_DEFAULT, "gtk_color_selection_set_current_rgba"));
    const ChosenRgba rgba{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0};
    if (get && set && dialog.m_widget)
        if (void* selection = get(dialog.m_widget))
            set(selection, &rgba);
#endif
}

} // namespace zvotest
