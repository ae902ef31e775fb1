// The 3D scene's GLSL bodies (GlslHeader goes in front of each): meshes, drawn
// instanced; the sky behind everything; the trails' ribbons. All write linear HDR colour.
// Lighting and most of the fog are worked out per vertex: under a software renderer the
// pixels cost the most, and the meshes are low-poly and flat-shaded anyway.
#pragma once

namespace pw::platform::render::gl {

/// Vertex attribute locations of the mesh program: the mesh's own attributes (aPosition,
/// aNormal, aUv, aColor at 0 to 3), then per instance the model matrix's columns (aModel0
/// to aModel3), aTint and aEmission.
inline constexpr int INSTANCE_ATTRIBUTE_FIRST = 4;
inline constexpr int INSTANCE_ATTRIBUTE_COUNT = 6;

/// The mesh program, in variants chosen by a "#define" line put in front of both bodies:
/// SHADOWS (the sun's light is looked up in the shadow map), TERRAIN (the ground's detail
/// texture), WATER (the sea's ripples, fresnel sky and glint).
extern const char* const MESH_VERTEX;
extern const char* const MESH_FRAGMENT;
/// The shadow map's pass: depth only, the mesh program's attributes (the same locations).
extern const char* const DEPTH_VERTEX;
extern const char* const DEPTH_FRAGMENT;
/// A full-screen triangle from gl_VertexID (no attributes).
extern const char* const SKY_VERTEX;
extern const char* const SKY_FRAGMENT;
/// Attributes: aPosition, aUv, aColor.
extern const char* const TRAIL_VERTEX;
extern const char* const TRAIL_FRAGMENT;

}  // namespace pw::platform::render::gl
