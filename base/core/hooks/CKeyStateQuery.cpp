/*
 * Holds one process-wide query behind a mutex; Set replaces it and IsKeyDown works on a copy.
 */
#include "CKeyStateQuery.h"

#include <mutex>

namespace {

std::mutex& QueryLock()
{
    static std::mutex lock;
    return lock;
}

CKeyStateQuery::Query& CurrentQuery()
{
    static CKeyStateQuery::Query query;
    return query;
}

} // namespace

void CKeyStateQuery::Set(Query query)
{
    std::lock_guard<std::mutex> guard(QueryLock());
    CurrentQuery() = std::move(query);
}

bool CKeyStateQuery::IsKeyDown(wxKeyCode key)
{
    // Called after the lock is released, so a query that itself calls Set cannot deadlock.
    Query query;
    {
        std::lock_guard<std::mutex> guard(QueryLock());
        query = CurrentQuery();
    }
    return query ? query(key) : false;
}
