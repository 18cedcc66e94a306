/*
 * Loads the GStreamer library at run time, initialises it and looks up its player element, which
 * gives a plain yes or no. The static in GStreamerCanPlay runs that check on the first call and
 * keeps its result for the life of the process. CanServe first turns away names that no registered
 * wxWidgets class carries.
 */
#include "CMediaEngineProbe.h"

#include <wx/dynlib.h>
#include <wx/log.h>
#include <wx/object.h>

bool CMediaEngineProbe::CanServe(const wxString& backend)
{
    if (!backend.empty() && !wxClassInfo::FindClass(backend))
        return false;
    if (backend.empty() || backend == wxT("wxGStreamerMediaBackend"))
        return GStreamerCanPlay();
    return true;
}

bool CMediaEngineProbe::GStreamerCanPlay()
{
    using InitCheck = int (*)(int*, char***, void**);
    using FactoryFind = void* (*)(const char*);
    using ObjectUnref = void (*)(void*);
    static const bool can_play = [] {
        wxLogNull quiet;
        wxDynamicLibrary gstreamer(wxT("libgstreamer-1.0.so.0"), wxDL_NOW | wxDL_GLOBAL);
        if (!gstreamer.IsLoaded())
            return false;
        auto init_check = reinterpret_cast<InitCheck>(gstreamer.GetSymbol(wxT("gst_init_check")));
        auto factory_find = reinterpret_cast<FactoryFind>(gstreamer.GetSymbol(wxT("gst_element_factory_find")));
        auto object_unref = reinterpret_cast<ObjectUnref>(gstreamer.GetSymbol(wxT("gst_object_unref")));
        // The pointers are tested before init_check is called through one of them; a failed
        // initialisation is reported as false, where gst_init would end the program.
        if (!init_check || !factory_find || !object_unref || !init_check(nullptr, nullptr, nullptr))
            return false;
        void* factory = factory_find("playbin");
        if (!factory)
            return false;
        object_unref(factory);
        // GStreamer stays loaded for the toolkit's engine.
        gstreamer.Detach();
        return true;
    }();
    return can_play;
}
