#pragma once
/// Something that can be asked to refresh itself, for a refresh chain.

namespace portiqa {

/// An object that a refresh chain (iChainRefresh) asks to refresh.
class iRefresh {
public:
    virtual ~iRefresh() = default;
    /// Brings the object up to date; called by the chain it is registered with.
    virtual void refresh() = 0;
};

} // namespace portiqa
