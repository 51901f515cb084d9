#pragma once
/// Names the mesh its object's MeshRenderer draws: a built-in primitive, a glTF file or one
/// node of a glTF file.

#include "platform/core/Component.h"

#include <array>
#include <string>
#include <string_view>

namespace rt {

/// A mesh filter (content class "MeshFilter"). The mesh is a built-in primitive name
/// ("cube", "quad", "cylinder", "sphere") or the path of a glTF file (.gltf or .glb)
/// below content/, optionally followed by "#" and the name of one node of it
/// ("models/qex.glb#Carcasa": that node's mesh only, in its own frame). The headless
/// backend keeps the name; a renderer builds or loads the mesh when it first draws it.
class MeshFilter : public Component {
public:
    static constexpr const char* kClassName = "MeshFilter";
    static void describe(ClassBuilder<MeshFilter>& b);

    static constexpr std::array<std::string_view, 4> kPrimitives{"cube", "quad", "cylinder",
                                                                 "sphere"};

    const std::string& mesh() const { return m_mesh; }
    void setMesh(std::string mesh) { m_mesh = std::move(mesh); }

    /// True for one of the built-in primitive names.
    static bool isPrimitive(std::string_view mesh);
    /// True for a path ending in .gltf or .glb (compared without regard to case), with or
    /// without a "#Node" after it.
    static bool isGltfPath(std::string_view mesh);
    /// The file of a glTF mesh reference: what comes before "#" (all of it without one).
    static std::string_view filePart(std::string_view mesh);
    /// The node of a glTF mesh reference: what comes after "#" (empty without one).
    static std::string_view nodePart(std::string_view mesh);

protected:
    /// Checks the name once the object exists, so that a misspelt mesh is reported with
    /// the object's path instead of silently drawing nothing.
    void onCreate() override;

private:
    std::string m_mesh;
};

} // namespace rt
