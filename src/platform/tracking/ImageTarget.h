#pragma once
/// An image target of the AR tracking package: the placement of one printed page, and the
/// handler that shows what hangs below it while the page is tracked.

#include "platform/core/Component.h"
#include "platform/reflect/Messages.h"

namespace rt {

/// An image target (content class "ImageTarget"); the target's name is its object's name
/// ("BalizaRA_QEX"). When the tracker finds the page, every renderer below the object is
/// enabled and onFound is raised (authored calls, then run-time listeners); when it loses
/// the page they are disabled and onLost is raised. At creation nothing is tracked, so
/// the renderers below it are hidden.
class ImageTarget : public Component {
public:
    static constexpr const char* kClassName = "ImageTarget";
    static void describe(ClassBuilder<ImageTarget>& b);

    PersistentEvent onFound;
    PersistentEvent onLost;

    /// True between a found and the next lost.
    bool tracked() const { return m_tracked; }
    /// The tracker found the page.
    void found();
    /// The tracker lost the page.
    void lost();

protected:
    void onCreate() override;

private:
    void showChildren(bool visible);
    bool m_tracked = false;
};

} // namespace rt
