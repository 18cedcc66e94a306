#include "CMediaControls.h"

#include "CMediaEngineProbe.h"

#include <wx/log.h>
#include <wx/mediactrl.h>

namespace {

CMediaControls::Initializer& CurrentInitializer()
{
    static CMediaControls::Initializer initializer;
    return initializer;
}

} // namespace

const wxString CMediaControls::BACKENDS[3] = {wxT("wxQTMediaBackend"), wxT("wxGStreamerMediaBackend"), wxString()};

void CMediaControls::SetInitializer(Initializer initializer)
{
    CurrentInitializer() = std::move(initializer);
}

// An engine that cannot serve is not tried; each one tried gets a fresh control, since a
// failed attempt may leave a half-made window behind, which a second attempt must not
// build on. When no engine serves at all, the pane shows a note instead and media files
// open in their default application.
wxMediaCtrl* CMediaControls::Create(wxWindow* parent, int id)
{
    const Initializer default_initializer = [id](wxMediaCtrl& ctrl, wxWindow* owner, const wxString& backend) {
        return CMediaEngineProbe::CanServe(backend) &&
               ctrl.Create(owner, id, wxString(), wxDefaultPosition, wxDefaultSize, 0, backend, wxDefaultValidator,
                           wxT("mediaCtrl"));
    };
    const Initializer& initialize = CurrentInitializer() ? CurrentInitializer() : default_initializer;
    for (const wxString& backend : BACKENDS) {
        auto* ctrl = new wxMediaCtrl;
        bool created = false;
        {
            wxLogNull quiet;
            created = initialize(*ctrl, parent, backend);
        }
        if (created)
            return ctrl;
        delete ctrl;
    }
    return nullptr;
}
