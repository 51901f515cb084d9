#pragma once
/// A layout group that places its children in a column, top to bottom.

#include "platform/ui/layout/LayoutGroup.h"

namespace rt {

/// Content class "VerticalLayoutGroup".
class VerticalLayoutGroup : public LayoutGroup {
public:
    static constexpr const char* kClassName = "VerticalLayoutGroup";
    static void describe(ClassBuilder<VerticalLayoutGroup>& b);
    int mainAxis() const override { return 1; }
};

} // namespace rt
