#pragma once
/// Kinds of content assets. A kind is a short lowercase id: the "kind" field of a JSON asset
/// and the key under which loaders are registered with the AssetDatabase. It is a plain
/// string view so that comparing, passing and writing a kind as a literal cost nothing;
/// kinds that only content names (an unknown JSON "kind") are owned by the database.

#include <string_view>

namespace rt {

/// A kind of asset, such as AssetKinds::kText. Views a string that outlives it: one of the
/// constants below, a literal, or a string owned by the database.
using AssetKind = std::string_view;

/// The kinds the runtime knows of. Systems may add their own kinds by registering loaders.
namespace AssetKinds {
/// Text files (.txt, .xml, .csv, .md), bytes unchanged.
inline constexpr AssetKind kText = "text";
/// A tree of objects instantiated at run time (JSON).
inline constexpr AssetKind kTemplate = "template";
/// A scene: a tree of objects loaded as a whole (JSON).
inline constexpr AssetKind kScene = "scene";
/// Sound clips (WAV or OGG).
inline constexpr AssetKind kAudio = "audio";
/// Pictures (PNG).
inline constexpr AssetKind kTexture = "texture";
/// 3D models (glTF 2.0).
inline constexpr AssetKind kModel = "model";
/// Materials (JSON).
inline constexpr AssetKind kMaterial = "material";
/// Animation clips (JSON).
inline constexpr AssetKind kAnimation = "animation";
/// The menu's animation state machine (JSON).
inline constexpr AssetKind kStateMachine = "statemachine";
} // namespace AssetKinds

} // namespace rt
