#include "core/readscope.h"

#include "platform/ui/beforeyield.h"

#include <algorithm>
#include <vector>

namespace {
// The scopes holding a read lock now, on the one user-interface thread.
std::vector<ReadScope*>& openScopes()
{
    static std::vector<ReadScope*> scopes;
    return scopes;
}
}   // namespace

ReadScope::ReadScope(const rt::db::Workspace& ws)
{
    if (!ws.isOpen() || ws.inTransaction()) return;
    static const bool hooked = (rt::ui::setBeforeYield(&ReadScope::endAll), true);
    (void)hooked;
    rt::ui::letGoOfReadLocksWhenIdle();
    ws_ = ws;
    ws_.beginReads();
    active_ = true;
    openScopes().push_back(this);
}

void ReadScope::end()
{
    if (!active_) return;
    active_ = false;
    std::erase(openScopes(), this);
    ws_.endReads();
}

void ReadScope::endOver(const rt::db::Workspace& ws)
{
    // A copy: each end takes its scope off the list.
    const std::vector<ReadScope*> scopes = openScopes();
    for (ReadScope* s : scopes)
        if (s->ws_ == ws) s->end();
}

void ReadScope::endAll()
{
    const std::vector<ReadScope*> scopes = openScopes();
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) (*it)->end();
}
