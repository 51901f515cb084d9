#include "sheet/onBotonFicha.h"

#include "platform/analytics/UsageEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "viewing/modo_3D_RA.h"

namespace portiqa {

void onBotonFicha::describe(rt::ClassBuilder<onBotonFicha>& b) {
    b.field("productCard", &onBotonFicha::productCard)
        .field("menuScroll", &onBotonFicha::menuScroll)
        .field("scanRA", &onBotonFicha::scanRA)
        .field("animation", &onBotonFicha::animation)
        .field("ficha", &onBotonFicha::ficha)
        .field("logosComunes", &onBotonFicha::logosComunes);
}

void onBotonFicha::onPointerDown() {
    scanRA->setActive(false);
    menuScroll->setActive(true);
    rt::Button& card = *productCard;
    // The card takes no clicks while the menu is still carrying out a press (the first of
    // a double tap on this button): the page's button follows it, so that one sheet opens
    // and one event is sent.
    if (!card.isInteractable()) {
        return;
    }
    card.onClick.invoke();
    rt::sendUsageEvent("scanCatalogueFoundAndHit_" + card.object().name());
}

void OnReturnFichaMedia::describe(rt::ClassBuilder<OnReturnFichaMedia>& b) {
    b.field("logosComunes", &OnReturnFichaMedia::logosComunes)
        .method("OnReturn", &OnReturnFichaMedia::OnReturn);
}

void OnReturnFichaMedia::OnReturn() {
    rt::SceneObject* model = engine().findWithTag("modelo");
    if (!model) {
        return;
    }
    auto* mode = model->getComponent<modo_3D_RA>();
    if (!mode || !mode->modoRA()) {
        logosComunes->setActive(true);
    }
}

void datosItem::describe(rt::ClassBuilder<datosItem>& b) {
    b.field("fichaReferenciada", &datosItem::fichaReferenciada)
        .field("modelo3DReferenciado", &datosItem::modelo3DReferenciado)
        .field("balizaRA", &datosItem::balizaRA);
}

} // namespace portiqa
