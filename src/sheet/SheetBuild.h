#pragma once
/// The build of the shared product sheet that is under way: the builder whose model and
/// texts are still to come. One per engine. A press on a card while it runs is ignored
/// (so no second model can arrive), and emptying the sheet stops it (so no model arrives
/// after the sheet was closed).

#include "platform/core/Handle.h"

namespace rt {
class Engine;
}

namespace portiqa {

class ModificaFicha;

class SheetBuild {
public:
    static SheetBuild& of(rt::Engine& engine);

    /// The builder whose model is still to come, or nullptr.
    ModificaFicha* pending() const;
    void begin(ModificaFicha& builder);

private:
    rt::Handle<ModificaFicha> m_builder;
};

} // namespace portiqa
