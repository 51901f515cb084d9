#pragma once
/// Runtime permissions by name ("android.permission.CAMERA",
/// "android.permission.WRITE_EXTERNAL_STORAGE"). A request shows the platform's dialog and
/// returns at once; the answer arrives later through answer(). Every request and answer is
/// recorded (a "permission" journal entry and the lists below) whatever the backend; the
/// backend decides what the dialog does (showDialog): the headless one leaves the request
/// pending until the session commands grant or deny answer it, the desktop one grants
/// every permission at once.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

class Engine;

class Permissions {
public:
    static constexpr const char* kServiceName = "Permissions";

    /// The engine's installed permissions; MissingService when there are none.
    static Permissions& of(Engine& engine);
    explicit Permissions(Engine& engine) : m_engine(engine) {}
    virtual ~Permissions() = default;
    Permissions(const Permissions&) = delete;
    Permissions& operator=(const Permissions&) = delete;

    bool hasUserAuthorizedPermission(std::string_view name) const;
    /// Shows the dialog for the permission (recorded), and returns at once.
    void requestUserPermission(std::string_view name);
    /// The user's answer to the dialog (or a setting changed later).
    void answer(std::string_view name, bool granted);

    /// Every request, in order, for tests.
    const std::vector<std::string>& requests() const { return m_requests; }
    /// Requests still waiting for an answer.
    const std::vector<std::string>& pending() const { return m_pending; }

protected:
    /// The platform's dialog for a request just recorded as pending; an answer may come
    /// at once (answer()) or later.
    virtual void showDialog(const std::string& name) = 0;

private:
    Engine& m_engine;
    std::unordered_map<std::string, bool> m_granted;
    std::vector<std::string> m_requests;
    std::vector<std::string> m_pending;
};

} // namespace rt
