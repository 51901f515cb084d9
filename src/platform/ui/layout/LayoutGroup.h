#pragma once
/// The base of the layout groups that place their children in a row or a column.

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace rt {

/// A row or column layout. Abstract: content adds VerticalLayoutGroup or
/// HorizontalLayoutGroup. Children that are inactive, or whose LayoutElement has
/// ignoreLayout, take no part. A child size the group does not control stays the child's
/// own; a controlled one is the child's preferred size, grown to share the free space
/// when the group forces its children to expand along that axis.
class LayoutGroup : public Component {
public:
    static constexpr const char* kClassName = "LayoutGroup";
    static void describe(ClassBuilder<LayoutGroup>& b);
    ~LayoutGroup() override = 0;

    /// Space between two neighbouring children.
    float spacing = 0.0f;
    /// Inner margins: left, right, top, bottom.
    glm::vec4 padding{0.0f};
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    /// 1 for a column (children stacked downwards), 0 for a row (left to right).
    virtual int mainAxis() const = 0;
    bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool forceExpand(int axis) const {
        return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    }
    /// Padding before and after the children along an axis.
    float paddingStart(int axis) const { return axis == 0 ? padding.x : padding.z; }
    float paddingEnd(int axis) const { return axis == 0 ? padding.y : padding.w; }
};

} // namespace rt
