#pragma once
/// A registration list that asks the objects on it to refresh themselves.

#include "localisation/iRefresh.h"

namespace portiqa {

/// A chain of refreshable objects: register, unregister, and refresh them all.
class iChainRefresh {
public:
    virtual ~iChainRefresh() = default;
    /// Calls refresh() on every registered object, in registration order.
    virtual void triggerChain() = 0;
    /// Adds the object unless it is registered already.
    virtual void registerToChain(iRefresh& refreshable) = 0;
    /// Removes the object if it is registered.
    virtual void unregisterFromChain(iRefresh& refreshable) = 0;
};

} // namespace portiqa
