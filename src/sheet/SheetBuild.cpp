/*
 * Keeps one record per engine of the last builder started. Nothing clears it when a build ends;
 * pending() asks the builder itself whether it is still building.
 */
#include "sheet/SheetBuild.h"

#include "platform/core/Engine.h"
#include "sheet/ModificaFicha.h"

#include <memory>

namespace portiqa {

SheetBuild& SheetBuild::of(rt::Engine& engine) {
    return engine.stateOrMake<SheetBuild>([] { return std::make_shared<SheetBuild>(); });
}

ModificaFicha* SheetBuild::pending() const {
    ModificaFicha* builder = m_builder.get();
    return builder && builder->building() ? builder : nullptr;
}

void SheetBuild::begin(ModificaFicha& builder) {
    m_builder.reset(&builder);
}

} // namespace portiqa
