#pragma once
/// Runtime permissions by name ("android.permission.CAMERA",
/// "android.permission.WRITE_EXTERNAL_STORAGE"). A request shows the platform's dialog and
/// returns at once; the answer arrives later. The headless backend records requests and
/// takes its answers from `answer` (the session commands grant and deny); the desktop
/// backend grants every permission at once.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

class Engine;

class Permissions {
public:
    enum class Backend { Headless, GrantAll };

    /// The engine's permissions, made and installed as its service on first use.
    static Permissions& of(Engine& engine);
    explicit Permissions(Engine& engine) : m_engine(engine) {}

    void setBackend(Backend backend) { m_backend = backend; }
    Backend backend() const { return m_backend; }

    bool hasUserAuthorizedPermission(std::string_view name) const;
    /// Shows the dialog for the permission (recorded), and returns at once.
    void requestUserPermission(std::string_view name);
    /// The user's answer to the dialog (or a setting changed later).
    void answer(std::string_view name, bool granted);

    /// Every request, in order, for tests.
    const std::vector<std::string>& requests() const { return m_requests; }
    /// Requests still waiting for an answer.
    const std::vector<std::string>& pending() const { return m_pending; }

private:
    Engine& m_engine;
    Backend m_backend = Backend::Headless;
    std::unordered_map<std::string, bool> m_granted;
    std::vector<std::string> m_requests;
    std::vector<std::string> m_pending;
};

} // namespace rt
