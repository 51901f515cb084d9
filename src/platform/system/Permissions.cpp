/*
 * Keeps the permission answers by name and journals each request and answer. A request is listed
 * and journaled before the backend's dialog opens, and answer() settles it whenever the reply
 * comes.
 */
#include "platform/system/Permissions.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace rt {

Permissions& Permissions::of(Engine& engine) {
    return engine.require<Permissions>();
}

// A denied permission and one never answered both give false.
bool Permissions::hasUserAuthorizedPermission(std::string_view name) const {
    auto it = m_granted.find(std::string(name));
    return it != m_granted.end() && it->second;
}

void Permissions::requestUserPermission(std::string_view name) {
    const std::string n(name);
    m_requests.push_back(n);
    m_engine.journal().record("permission", {{"action", "request"}, {"name", n}});
    // A repeated request is listed again in m_requests but waits only once.
    if (std::find(m_pending.begin(), m_pending.end(), n) == m_pending.end()) {
        m_pending.push_back(n);
    }
    // Last, because the dialog may call answer() at once, which must find the request pending to
    // remove it.
    showDialog(n);
}

void Permissions::answer(std::string_view name, bool granted) {
    const std::string n(name);
    m_granted[n] = granted;
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), n), m_pending.end());
    m_engine.journal().record("permission",
                              {{"action", granted ? "granted" : "denied"}, {"name", n}});
}

} // namespace rt
