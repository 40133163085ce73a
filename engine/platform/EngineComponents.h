#pragma once
// The engine's component kinds for authored templates and scenes, and the readers for the
// engine values they hold. A game's component table calls RegisterEngineComponents first, then
// registers its own kinds.
//
// Values beyond those of ObjectReader.h:
//   mesh                 a primitive's name: "box", "sphere", ... (Meshes::Names)
//   sprite               a name in the App's SpriteRegistry, looked up when the document loads,
//                        so sprites are registered before the assets load; null for none
//   material             {"name", "color", "lit", "greyscale", "transparent", "texture" (a
//                        sprite), "emission" (0..1), "greyscaleAmount" (0..1)}
//   animator controller  a controller file's path under the assets folder (the folder that holds
//                        templates/ and scenes/), "animators/soldier.json"; files are read once
//   FloatRange           a number, or [min, max]
//   ColorRange           a colour, or {"min": colour, "max": colour}
//   Rect                 [x, y, width, height]
//   enums                by their value names: "ScaleWithScreenSize", "MiddleCenter", ...
//   Joint.type           authored as "jointType" ("type" is the component kind of every entry)

#include "engine/physics/Joint.h"
#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/EnumNames.h"
#include "engine/data/ObjectReader.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Painter2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

class Sprite;

void RegisterEngineComponents(ComponentRegistry& registry);

bool ReadValue(const DataCursor& c, std::shared_ptr<const Mesh>& out);
bool ReadValue(const DataCursor& c, const Sprite*& out);
bool ReadValue(const DataCursor& c, std::shared_ptr<Material>& out);
bool ReadValue(const DataCursor& c, std::shared_ptr<const AnimatorController>& out);
bool ReadValue(const DataCursor& c, FloatRange& out);
bool ReadValue(const DataCursor& c, ColorRange& out);
bool ReadValue(const DataCursor& c, Rect& out);

LF_ENUM_NAMES(JointType, {JointType::Ball, "Ball"}, {JointType::ConeTwist, "ConeTwist"});
LF_ENUM_NAMES(TextAlign, {TextAlign::UpperLeft, "UpperLeft"}, {TextAlign::UpperCenter, "UpperCenter"},
              {TextAlign::UpperRight, "UpperRight"}, {TextAlign::MiddleLeft, "MiddleLeft"},
              {TextAlign::MiddleCenter, "MiddleCenter"}, {TextAlign::MiddleRight, "MiddleRight"},
              {TextAlign::LowerLeft, "LowerLeft"}, {TextAlign::LowerCenter, "LowerCenter"},
              {TextAlign::LowerRight, "LowerRight"})
LF_ENUM_NAMES(ImageFill::Method, {ImageFill::Method::None, "None"},
              {ImageFill::Method::Horizontal, "Horizontal"}, {ImageFill::Method::Vertical, "Vertical"},
              {ImageFill::Method::Radial360, "Radial360"})
LF_ENUM_NAMES(CanvasScaler::ScreenMatchMode,
              {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
              {CanvasScaler::ScreenMatchMode::Expand, "Expand"})
LF_ENUM_NAMES(CanvasScaler::ScaleMode, {CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
              {CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"})
LF_ENUM_NAMES(ScrollRect::MovementType, {ScrollRect::MovementType::Unrestricted, "Unrestricted"},
              {ScrollRect::MovementType::Elastic, "Elastic"}, {ScrollRect::MovementType::Clamped, "Clamped"})
LF_ENUM_NAMES(GridLayoutGroup::Constraint, {GridLayoutGroup::Constraint::Flexible, "Flexible"},
              {GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"},
              {GridLayoutGroup::Constraint::FixedRowCount, "FixedRowCount"})
LF_ENUM_NAMES(ContentSizeFitter::FitMode, {ContentSizeFitter::FitMode::Unconstrained, "Unconstrained"},
              {ContentSizeFitter::FitMode::MinSize, "MinSize"},
              {ContentSizeFitter::FitMode::PreferredSize, "PreferredSize"})
LF_ENUM_NAMES(ParticleSystem::Shape, {ParticleSystem::Shape::Point, "Point"},
              {ParticleSystem::Shape::Sphere, "Sphere"}, {ParticleSystem::Shape::Cone, "Cone"})

} // namespace engine
