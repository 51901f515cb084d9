#pragma once
/// The sheet's call emulation button: sends "emularLlamada" to the product model.

#include "platform/core/Component.h"

namespace portiqa {

class emulaLlamada : public rt::Component {
public:
    static constexpr const char* kClassName = "emulaLlamada";
    static void describe(rt::ClassBuilder<emulaLlamada>& b);

    /// Wired to the interface button's click; does nothing without a model.
    void OnClick();
};

} // namespace portiqa
