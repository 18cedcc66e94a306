// The test message catalog (tests/support/zvotest_de.po, built by msgfmt into
// ZVO_TEST_LOCALE_DIR) loaded as the interface language for as long as the object lives.
#pragma once

#include "ZvoTestPaths.h"

#include <wx/translation.h>

namespace zvotest {

class ScopedTestCatalog
{
public:
    ScopedTestCatalog()
    {
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(ZVO_TEST_LOCALE_DIR);
        auto* translations = new wxTranslations;
        translations->SetLanguage("de");
        m_loaded = translations->AddCatalog("zvotest");
        wxTranslations::Set(translations);
    }
    ~ScopedTestCatalog() { wxTranslations::Set(nullptr); }
    ScopedTestCatalog(const ScopedTestCatalog&) = delete;
    ScopedTestCatalog& operator=(const ScopedTestCatalog&) = delete;
    bool Loaded() const { return m_loaded; }

private:
    bool m_loaded = false;
};

} // namespace zvotest
