#pragma once
/// The plain refresh chain.

#include "localisation/iChainRefresh.h"

#include <vector>

namespace portiqa {

/// An ordered list of refreshable objects, each at most once. The chain refers to the
/// objects and does not own them: an object unregisters itself before it is destroyed.
class ChainImplementation : public iChainRefresh {
public:
    /// Refreshes the objects registered when the call begins, in registration order.
    /// A refresh may register or unregister objects: one unregistered before its turn
    /// is skipped, one registered during the walk is refreshed from the next trigger on.
    void triggerChain() override;
    void registerToChain(iRefresh& refreshable) override;
    void unregisterFromChain(iRefresh& refreshable) override;

    /// The registered objects, in registration order.
    const std::vector<iRefresh*>& registered() const { return refreshables; }

private:
    std::vector<iRefresh*> refreshables;
};

} // namespace portiqa
