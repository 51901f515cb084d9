#pragma once
/// A layout group that places its children in a row, left to right.

#include "platform/ui/layout/LayoutGroup.h"

namespace rt {

/// Content class "HorizontalLayoutGroup".
class HorizontalLayoutGroup : public LayoutGroup {
public:
    static constexpr const char* kClassName = "HorizontalLayoutGroup";
    static void describe(ClassBuilder<HorizontalLayoutGroup>& b);
    int mainAxis() const override { return 0; }
};

} // namespace rt
