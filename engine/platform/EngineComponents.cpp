// [SECTION] value readers
// [SECTION] the component table: render, UI, animation

#include "engine/platform/EngineComponents.h"

#include <filesystem>
#include <map>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/App.h"
#include "engine/data/Json.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenShapeLayout.h"

namespace engine {

// [SECTION] value readers

bool ReadValue(const DataCursor& c, std::shared_ptr<const Mesh>& out) {
    // Resolves an authored primitive name to the shared mesh that Meshes holds under it. On an
    // unknown name the function returns false with out already set to null, so a caller must not
    // expect its previous mesh to survive a failure.
    std::string name;
    if (!c.GetString(name, "a mesh name")) {
        return false;
    }
    out = Meshes::Get(name);
    if (!out) {
        // The error spells out the names that would have worked. The separator goes in front of
        // each name except the first, so two names read "box, sphere" with no trailing comma.
        std::string known;
        for (const std::string& n : Meshes::Names()) {
            known += (known.empty() ? "" : ", ") + n;
        }
        c.Error("no mesh named \"" + name + "\" (one of: " + known + ")");
        return false;
    }
    return true;
}

// The result is a plain pointer to a sprite that the registry found, so nothing here owns it. Null
// in the document succeeds with a null pointer, while a name that can't be found also leaves null
// but returns false; only the return value tells the two apart.
bool ReadValue(const DataCursor& c, const Sprite*& out) {
    out = nullptr;
    if (c.IsNull()) {
        return true;
    }
    std::string name;
    if (!c.GetString(name, "a sprite name")) {
        return false;
    }
    // The registry is asked only while an App is current. Without one, out stays null and a named
    // sprite ends in the error below.
    if (App::Current()) {
        out = SpriteRegistry::Get().Find(name);
    }
    if (!out) {
        c.Error("no sprite named \"" + name + "\" (sprites are registered before the assets load)");
        return false;
    }
    return true;
}

// Builds a new Material for each authored object, so two components with identical material text
// still get separate instances. Every key is optional, and an absent one leaves the value that
// Material's constructor gave. The material is handed over even when a field was wrong, so callers
// go by the return value.
bool ReadValue(const DataCursor& c, std::shared_ptr<Material>& out) {
    ObjectReader reader(c);
    if (!reader.IsObject()) {
        return false;
    }
    // The context counts errors for the whole document, so success is judged by the difference.
    // With 3 errors before and 3 after, this material is good; with 4 after, it has failed, and
    // earlier mistakes elsewhere don't matter.
    size_t before = c.Context().ErrorCount();
    auto m = std::make_shared<Material>();
    reader.Optional("name", m->name);
    reader.Optional("color", m->color);
    reader.Optional("lit", m->lit);
    reader.Optional("greyscale", m->greyscale);
    reader.Optional("transparent", m->transparent);
    reader.Optional("texture", m->texture);
    // One variable serves both shader amounts. Each is passed to SetFloat only when its Optional
    // call returns true, so the first amount can't leak into the second when "greyscaleAmount" is
    // absent.
    float amount = 0;
    if (reader.Optional("emission", amount)) {
        m->SetFloat(Material::EMISSION, amount);
    }
    if (reader.Optional("greyscaleAmount", amount)) {
        m->SetFloat(Material::GREYSCALE, amount);
    }
    reader.Finish();
    out = std::move(m);
    return c.Context().ErrorCount() == before;
}

namespace {

// The folder that holds templates/ and scenes/, found above the document being read; the
// document's own folder when it lies elsewhere.
std::filesystem::path AssetsRootOf(const std::string& documentFile) {
    // For "assets/templates/units/a.json" the walk starts at "assets/templates/units", steps up to
    // "assets/templates" and returns "assets". The innermost matching folder wins, since the walk
    // goes upwards.
    std::filesystem::path folder = std::filesystem::path(documentFile).parent_path();
    // The loop has two stops because paths end in two ways: a relative path shrinks to empty,
    // while the parent of an absolute root is the root itself and would repeat forever.
    for (std::filesystem::path p = folder; !p.empty() && p != p.parent_path(); p = p.parent_path()) {
        if (p.filename() == "templates" || p.filename() == "scenes") {
            return p.parent_path();
        }
    }
    return folder;
}

} // namespace

// Reads a controller path relative to the assets root rather than to the document, so a template
// can move between subfolders without changing its text. Null gives no controller and counts as
// success. Components that name the same file share one const controller through the cache.
bool ReadValue(const DataCursor& c, std::shared_ptr<const AnimatorController>& out) {
    out = nullptr;
    if (c.IsNull()) {
        return true;
    }
    std::string relative;
    if (!c.GetString(relative, "an animator controller path")) {
        return false;
    }
    // From "assets/scenes/main.json", the value "animators/soldier.json" becomes
    // "assets/animators/soldier.json". Normalising makes spellings such as
    // "animators/./soldier.json" give the same cache key; it works on the text alone and doesn't
    // resolve symbolic links.
    const std::filesystem::path path = (AssetsRootOf(c.Context().File()) / relative).lexically_normal();
    // Many templates share one controller; read each file once per process.
    static std::map<std::string, std::weak_ptr<const AnimatorController>> cache;
    // Indexing adds an empty entry for a path not seen before, and its lock() gives null, so the
    // code goes on to load. The cache holds weak references: once the last user lets go of a
    // controller it is freed, and the next request loads the file again.
    if (auto shared = cache[path.string()].lock()) {
        out = shared;
        return true;
    }
    try {
        // A loader error becomes an error of the document that named the file, quoting the path as
        // authored. Other exception types pass through to the caller.
        out = LoadAnimatorController(path);
    } catch (const AnimatorControllerError& e) {
        c.Error(std::string("animator controller \"") + relative + "\": " + e.what());
        return false;
    }
    // Stored only after a successful load, so a failed file leaves an empty entry and is tried
    // again at the next request.
    cache[path.string()] = out;
    return true;
}

// Accepts 2 as a range made from one value, or [1, 3] as one made from a pair. Any other shape is
// reported as an expected-type error.
bool ReadValue(const DataCursor& c, FloatRange& out) {
    if (c.Value().is_number()) {
        float v = 0;
        ReadValue(c, v);
        out = FloatRange(v);
        return true;
    }
    std::vector<float> pair;
    // The length is checked before the elements are read, because the code below indexes pair[0]
    // and pair[1]. An array of one or three numbers stops here.
    if (!c.Value().is_array() || c.Value().size() != 2) {
        c.ExpectedError("a number or [min, max]");
        return false;
    }
    if (!ReadValue(c, pair)) {
        return false;
    }
    out = FloatRange(pair[0], pair[1]);
    return true;
}

// The JSON type decides the form: an object is read as min and max, and anything else is handed to
// the colour reader, which also reports what is wrong with it.
bool ReadValue(const DataCursor& c, ColorRange& out) {
    if (!c.Value().is_object()) {
        Color single;
        if (!ReadValue(c, single)) {
            return false;
        }
        out = ColorRange(single);
        return true;
    }
    // Both ends are required, so a range with only "min" is an error rather than half a default.
    // The fields are written straight into out, so after a failure it may hold one new end and one
    // old one.
    ObjectReader reader(c);
    size_t before = c.Context().ErrorCount();
    reader.Required("min", out.min);
    reader.Required("max", out.max);
    reader.Finish();
    return c.Context().ErrorCount() == before;
}

// Borrows the four-number vector reader and passes the numbers on in order, so [0, 0, 0.5, 1]
// gives x 0, y 0, width 0.5 and height 1. A failed read leaves out untouched.
bool ReadValue(const DataCursor& c, Rect& out) {
    Vector4 v;
    if (!ReadValue(c, v)) {
        return false;
    }
    out = {v.x, v.y, v.z, v.w};
    return true;
}

// [SECTION] the component table

namespace {

// Adds the fields that Image and Text share from Graphic, and returns the same registration so the
// caller can chain its own fields. It takes a non-const reference, which is why callers first keep
// the registration in a named variable.
template <class K>
K& GraphicFields(K& kind) {
    return kind.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

// The counterpart of GraphicFields for Button and Toggle. A field added here becomes available to
// both kinds at once.
template <class K>
K& SelectableFields(K& kind) {
    return kind.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("colors", &Selectable::colors)
        .Field("pressedScale", &Selectable::pressedScale);
}

// The part common to all three layout groups. The grid calls it directly, while rows and columns
// reach it through RowFields.
template <class K>
K& LayoutGroupFields(K& kind) {
    return kind.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

// Layers the row and column settings on top of LayoutGroupFields. The grid doesn't use it because
// its spacing is a separate member, GridLayoutGroup::spacing.
template <class K>
K& RowFields(K& kind) {
    return LayoutGroupFields(kind)
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

// These are values nested inside components rather than components themselves, hence
// RegisterRecord instead of Register.
void RegisterRecords(ComponentRegistry& r) {
    r.RegisterRecord<ParticleBurst>("ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count);
    r.RegisterRecord<ColorBlock>("ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor);
    r.RegisterRecord<RectPadding>("RectPadding")
        .Field("left", &RectPadding::left)
        .Field("right", &RectPadding::right)
        .Field("top", &RectPadding::top)
        .Field("bottom", &RectPadding::bottom);
}

// In every chain the quoted string is the key that authored files use, and the member pointer is
// where the value goes. Renaming a C++ member leaves the files valid, but changing a string breaks
// each document that uses the old key.
void RegisterRender(ComponentRegistry& r) {
    r.Register<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("rect", &Camera::rect)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearColor", &Camera::clearColor)
        .Field("depth", &Camera::depth);
    r.Register<DirectionalLight>("DirectionalLight")
        .Field("color", &DirectionalLight::color)
        .Field("intensity", &DirectionalLight::intensity)
        .Field("ambient", &DirectionalLight::ambient)
        .Field("softness", &DirectionalLight::softness);
    // The mesh is the one thing a renderer can't be authored without. Mesh and material go through
    // their setters, whereas castShadows is written directly as a member.
    r.Register<MeshRenderer>("MeshRenderer")
        .RequiredProperty<std::shared_ptr<const Mesh>>(
            "mesh", [](MeshRenderer& m, const std::shared_ptr<const Mesh>& mesh) { m.SetMesh(mesh); })
        .Property<std::shared_ptr<Material>>(
            "material",
            [](MeshRenderer& m, const std::shared_ptr<Material>& mat) { m.SetSharedMaterial(mat); })
        .Field("castShadows", &MeshRenderer::castShadows)
        .AfterLoad([](MeshRenderer& m, Validator&) {
            // A renderer authored without a material, or with one that came out null, gets a
            // default one here. Each gets its own new instance, so changing one such material
            // doesn't recolour other renderers.
            if (!m.GetSharedMaterial()) {
                m.SetSharedMaterial(std::make_shared<Material>());
            }
        });
    // The seed is read as a 64-bit integer because the upper half of the unsigned 32-bit range, up
    // to 4294967295, doesn't fit a signed 32-bit one. The cast keeps the low 32 bits, so -1
    // becomes 4294967295.
    r.Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endSizeFactor", &ParticleSystem::endSizeFactor)
        .Field("fadeOut", &ParticleSystem::fadeOut)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("drag", &ParticleSystem::drag)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("worldSpace", &ParticleSystem::worldSpace)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("additive", &ParticleSystem::additive)
        .Property<std::int64_t>(
            "randomSeed",
            [](ParticleSystem& p, std::int64_t seed) { p.randomSeed = static_cast<std::uint32_t>(seed); })
        .AfterLoad([](ParticleSystem& p, Validator& v) {
            // Checks the loaded component, so a default left in place is tested like an authored
            // value. Zero is refused as well as negative numbers.
            if (p.duration <= 0) {
                v.Error("duration", "must be positive");
            }
            // Unlike the duration, zero passes here. Both checks run independently, so one load
            // can report both mistakes.
            if (p.maxParticles < 0) {
                v.Error("maxParticles", "must not be negative");
            }
        });
    r.Register<Decal>("Decal")
        .Field("sprite", &Decal::sprite)
        .Field("size", &Decal::size)
        .Field("color", &Decal::color)
        .Field("groundHeight", &Decal::groundHeight)
        .Field("followHeight", &Decal::followHeight);
}

// Kinds with a common base fetch their shared fields from the helper templates above; the others
// list everything in their own chain. Values that must pass through a setter use Property with a
// lambda, and plain members use Field.
void RegisterUi(ComponentRegistry& r) {
    // Pivot before the anchored position: setting the pivot keeps the anchored position.
    r.Register<RectTransform>("RectTransform")
        .Property<Vector2>("anchorMin", [](RectTransform& t, const Vector2& v) { t.SetAnchorMin(v); })
        .Property<Vector2>("anchorMax", [](RectTransform& t, const Vector2& v) { t.SetAnchorMax(v); })
        .Property<Vector2>("pivot", [](RectTransform& t, const Vector2& v) { t.SetPivot(v); })
        .Property<Vector2>("anchoredPosition",
                           [](RectTransform& t, const Vector2& v) { t.SetAnchoredPosition(v); })
        .Property<Vector2>("sizeDelta", [](RectTransform& t, const Vector2& v) { t.SetSizeDelta(v); });
    r.Register<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting);
    // The two modes are enumerations written by name, such as "ScaleWithScreenSize". The names
    // come from the LF_ENUM_NAMES tables in EngineComponents.h, so a new enumerator needs an entry
    // there before documents can use it.
    r.Register<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    r.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

    // Kept in a variable because GraphicFields can't bind to a temporary. The same holds for the
    // text, button, toggle and layout registrations below.
    auto image = r.Register<Image>("Image");
    GraphicFields(image)
        .Field("sprite", &Image::sprite)
        .Field("greyscale", &Image::greyscale)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
    auto text = r.Register<Text>("Text");
    GraphicFields(text)
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap);

    // A button has no authored fields beyond those of Selectable; what a click does isn't part of
    // this table.
    auto button = r.Register<Button>("Button");
    SelectableFields(button);
    // The authored state is set without notification, so loading a toggle that starts on doesn't
    // look like a user switching it. "graphic" is Toggle's own member, separate from the
    // "targetGraphic" that SelectableFields adds.
    auto toggle = r.Register<Toggle>("Toggle");
    SelectableFields(toggle)
        .Field("graphic", &Toggle::graphic)
        .Property<bool>("isOn", [](Toggle& t, bool on) { t.SetIsOnWithoutNotify(on); });

    // Rows and columns accept exactly the same keys, so an authored group changes direction by
    // changing its kind alone.
    auto row = r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    RowFields(row);
    auto column = r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    RowFields(column);
    auto grid = r.Register<GridLayoutGroup>("GridLayoutGroup");
    LayoutGroupFields(grid)
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
    // Only landscape has rectangle values here; there are no portrait counterparts, just a layout
    // reference for each of the two shapes.
    r.Register<ScreenShapeLayout>("ScreenShapeLayout")
        .Field("landscapeAnchorMin", &ScreenShapeLayout::landscapeAnchorMin)
        .Field("landscapeAnchorMax", &ScreenShapeLayout::landscapeAnchorMax)
        .Field("landscapePivot", &ScreenShapeLayout::landscapePivot)
        .Field("landscapeAnchoredPosition", &ScreenShapeLayout::landscapeAnchoredPosition)
        .Field("landscapeSizeDelta", &ScreenShapeLayout::landscapeSizeDelta)
        .Field("portraitLayout", &ScreenShapeLayout::portraitLayout)
        .Field("landscapeLayout", &ScreenShapeLayout::landscapeLayout);
    r.Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight)
        .Field("layoutPriority", &LayoutElement::layoutPriority);
    r.Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
    r.Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
    r.Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
    // Registered without fields so that documents can still name the kind.
    r.Register<RectMask2D>("RectMask2D");
}

// The controller arrives already loaded by the path reader above and may be shared by many
// animators. It is const, so per-object settings such as speed belong on the Animator itself.
void RegisterAnimation(ComponentRegistry& r) {
    r.Register<Animator>("Animator")
        .Field("speed", &Animator::speed)
        .Field("unscaledTime", &Animator::unscaledTime)
        .Property<std::shared_ptr<const AnimatorController>>(
            "controller",
            [](Animator& a, const std::shared_ptr<const AnimatorController>& c) { a.SetController(c); });
}

// [SECTION] physics and navigation
void RegisterPhysics(ComponentRegistry& r) {
    // Each collider kind repeats "center" with its own member pointer, as there is no shared
    // helper for colliders. A setting meant for all shapes has to be added to all four chains.
    r.Register<SphereCollider>("SphereCollider")
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
    r.Register<CapsuleCollider>("CapsuleCollider")
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    r.Register<BoxCollider>("BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    r.Register<GroundCollider>("GroundCollider")
        .Field("center", &GroundCollider::center)
        .Field("size", &GroundCollider::size);
    r.Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic);
    // The key "jointType" and the member name differ on purpose, so a search for one won't find
    // the other. Its values are "Ball" and "ConeTwist".
    r.Register<Joint>("Joint")
        .Field("connectedBody", &Joint::connectedBody)
        .Field("jointType", &Joint::type) // "type" names the component kind
        .Field("anchor", &Joint::anchor)
        .Field("axis", &Joint::axis)
        .Field("swingLimit", &Joint::swingLimit)
        .Field("twistLimit", &Joint::twistLimit);
    r.Register<Ragdoll>("Ragdoll").Field("bones", &Ragdoll::bones).Field("colliders", &Ragdoll::colliders);
    r.Register<NavMeshAgent>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("avoidanceQuality", &NavMeshAgent::avoidanceQuality);
    r.Register<NavMeshSurface>("NavMeshSurface")
        .Field("center", &NavMeshSurface::center)
        .Field("size", &NavMeshSurface::size)
        .Field("cellSize", &NavMeshSurface::cellSize)
        .Field("agentRadius", &NavMeshSurface::agentRadius);
    r.Register<NavMeshObstacle>("NavMeshObstacle")
        .Field("center", &NavMeshObstacle::center)
        .Field("size", &NavMeshObstacle::size);
}

// [SECTION] audio: a source's clip is given by code (the game's sound table), never authored
void RegisterAudio(ComponentRegistry& r) {
    r.Register<AudioSource>("AudioSource")
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup);
}

} // namespace

// The single entry point, which fills the given registry and keeps no state of its own. A new
// group of kinds needs a call here, because the functions above are local to this source file.
void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterRecords(registry);
    RegisterRender(registry);
    RegisterUi(registry);
    RegisterAnimation(registry);
    RegisterPhysics(registry);
    RegisterAudio(registry);
}

} // namespace engine
