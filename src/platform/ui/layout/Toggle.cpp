/*
 * Holds the on/off state and passes a change to the check mark, the group and the listeners, in
 * that order. Clicks and both public setters meet in set(); setGroup() moves the membership and
 * lets the group switch its other toggles off.
 */
#include "platform/ui/layout/Toggle.h"

#include "platform/ui/layout/ToggleGroup.h"

namespace rt {

void Toggle::describe(ClassBuilder<Toggle>& b) {
    b.base<Selectable>()
        .field("isOn", &Toggle::m_isOn)
        .field("group", &Toggle::m_group)
        .field("onValueChanged", &Toggle::onValueChanged)
        .field("graphic", &Toggle::graphic)
        .method("setIsOn", &Toggle::setIsOn);
}

void Toggle::onCreate() {
    showGraphic();
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic.get()) {
        g->setCanvasRendererAlpha(m_isOn ? 1.0f : 0.0f);
    }
}

void Toggle::setIsOn(bool on) {
    set(on, true);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    set(on, false);
}

void Toggle::set(bool on, bool notify) {
    // Setting the value it already has raises nothing and does not reach the group.
    if (m_isOn == on) {
        return;
    }
    m_isOn = on;
    showGraphic();
    if (on) {
        if (ToggleGroup* g = m_group.get()) {
            // m_isOn is already true here, so the other members go off, with their events, before
            // this toggle's own event is raised below.
            g->notifyToggleOn(*this, notify);
        }
    }
    if (notify) {
        onValueChanged.invoke(Value(on));
    }
}

void Toggle::setGroup(ToggleGroup* group) {
    if (m_group.get() == group) {
        return;
    }
    if (ToggleGroup* old = m_group.get()) {
        old->unregisterToggle(*this);
    }
    m_group.reset(group);
    if (group) {
        group->registerToggle(*this);
        if (m_isOn) {
            group->notifyToggleOn(*this, true);
        }
    }
}

bool Toggle::onPointerClick() {
    ToggleGroup* g = m_group.get();
    if (m_isOn && g && !g->allowSwitchOff) {
        return true; // the group keeps its last toggle on
    }
    setIsOn(!m_isOn);
    return true;
}

void Toggle::onDestroy() {
    if (ToggleGroup* g = m_group.get()) {
        g->unregisterToggle(*this);
    }
}

} // namespace rt
