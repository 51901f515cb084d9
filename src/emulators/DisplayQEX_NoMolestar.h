#pragma once
/// The QEX's do-not-disturb page: six options (1, 2, 4, 8, 12 hours, off), OK and
/// cancel. The chosen duration only decides that do-not-disturb is on.

#include "emulators/QEX.h"
#include "platform/core/Component.h"

namespace portiqa {

class DisplayQEX_NoMolestar : public rt::Component {
public:
    static constexpr const char* kClassName = "DisplayQEX_NoMolestar";
    static void describe(rt::ClassBuilder<DisplayQEX_NoMolestar>& b);

    rt::Handle<QEX> qex;
    rt::Handle<rt::SceneObject> noMolestar1Hora;
    rt::Handle<rt::SceneObject> noMolestar2Horas;
    rt::Handle<rt::SceneObject> noMolestar4Horas;
    rt::Handle<rt::SceneObject> noMolestar8Horas;
    rt::Handle<rt::SceneObject> noMolestar12Horas;
    rt::Handle<rt::SceneObject> noMolestarDesactivado;

    /// True when any duration is selected (the "off" mark is not active).
    bool noMolestar() const;

    void Set1Hora() { select(noMolestar1Hora); }
    void Set2Horas() { select(noMolestar2Horas); }
    void Set4Horas() { select(noMolestar4Horas); }
    void Set8Horas() { select(noMolestar8Horas); }
    void Set12Horas() { select(noMolestar12Horas); }
    void SetDesactivado() { select(noMolestarDesactivado); }
    void OnOK();
    void OnCancel();

protected:
    /// The page always opens with "off" selected.
    void onEnable() override { SetDesactivado(); }

private:
    void select(const rt::Handle<rt::SceneObject>& mark);
};

} // namespace portiqa
