/*
 * Implements the shared silent sink as a stateless object built on first use, so work on several
 * threads can share it.
 */
#include "CProgressSink.h"

namespace {

class CSilentProgress : public CProgressSink
{
public:
    void Start(const wxString&, int) override {}
    void Step(int) override {}
    void Message(const wxString&) override {}
    bool Cancelled() const override { return false; }
    bool IsSilent() const override { return true; }
};

} // namespace

CProgressSink& CProgressSink::Silent()
{
    static CSilentProgress silent;
    return silent;
}
