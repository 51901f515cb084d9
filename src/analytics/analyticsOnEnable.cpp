#include "analytics/analyticsOnEnable.h"

#include "platform/analytics/Analytics.h"
#include "platform/analytics/UsageEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "shell/ProductIdentifier.h"

namespace portiqa {

void analyticsOnEnable::describe(rt::ClassBuilder<analyticsOnEnable>& b) {
    b.field("categoria", &analyticsOnEnable::categoria).field("accion", &analyticsOnEnable::accion);
}

void analyticsOnEnable::onEnable() {
    if (!rt::Analytics::instance()) {
        return;
    }
    rt::SceneObject* modelo = engine().findWithTag("modelo");
    if (!modelo) {
        // The scenes only activate this object while a sheet is open; say so instead of
        // sending an event without a product.
        rt::Log::error(label() + ": no object tagged \"modelo\"; activate it only while a "
                                 "product sheet is open");
        return;
    }
    rt::sendUsageEvent("ficha" + productIdentifier(modelo->name()) + "_" + accion, categoria);
}

} // namespace portiqa
