#include "ZvoOwnWindow.h"

#include <wx/utils.h>
#include <wx/window.h>

#if defined(__WXGTK3__)
#include <dlfcn.h>
#endif

namespace zvochart {

bool ShowAsWindowOfItsOwn(wxWindow* window)
{
#if defined(__WXGTK3__)
    // Only the X server copies between a window's pictures without the toolkit's buffer.
    if (!window || wxGetDisplayInfo().type != wxDisplayX11)
        return false;
    // The toolkit's drawing library is loaded with the toolkit; its headers are not needed
    // for this one call (none where the library lacks it).
    using EnsureNative = int (*)(GdkWindow*);
    static const EnsureNative ensure_native =
        reinterpret_cast<EnsureNative>(dlsym(RTLD_DEFAULT, "gdk_window_ensure_native"));
    GdkWindow* drawing = window->GTKGetDrawingWindow();
    if (!ensure_native || !drawing || !ensure_native(drawing))
        return false;
    window->SetDoubleBuffered(false);
    return true;
#else
    static_cast<void>(window);
    return false;
#endif
}

} // namespace zvochart
