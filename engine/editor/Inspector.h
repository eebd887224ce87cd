#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/render/SceneView.h"

namespace isles {

class Component;
class GameObject;
class GizmoList;
class Overlay;
class Scene;
class Transform;
class World;

// Keys the inspector's windows and text fields react to.
enum class InspectorKey {
    Tab,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Delete,
    Backspace,
    Enter,
    Escape,
    A,
    C,
    V,
    X,
    Z,
    Count
};

// One frame of mouse and keyboard for the inspector, as the window reports them.
struct InspectorInput {
    // Mouse position in overlay pixels with (0, 0) at the bottom-left, as the game's pointer.
    Vec2 pointer;
    // Buttons held: left, right, middle.
    std::array<bool, 3> buttons{};
    // Wheel steps this frame, positive away from the user.
    float wheel = 0.0f;
    // Keys held, by InspectorKey.
    std::array<bool, static_cast<std::size_t>(InspectorKey::Count)> keys{};
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    // Characters typed this frame, UTF-8.
    std::string text;

    void SetKey(InspectorKey key, bool down) { keys[static_cast<std::size_t>(key)] = down; }
};

// Where the inspector drew one of its items in the last frame, for scripted input and tools.
struct InspectorItem {
    // "object:" and the object's path in the tree ("object:Player/Body"), "active:" and the path
    // for its switch, "field:" or "command:" and the class and name ("field:Mover._speed",
    // "command:Mover.ForceRespawn").
    std::string id;
    // In overlay pixels, (0, 0) at the bottom-left like InspectorInput.
    Rect rect;
};

// The level designer's tool window over the running game: the active scene's tree (names,
// active switches, selection), the selected object's components with their editor fields as the
// class registry describes them and their editor commands as buttons, a frame-time readout, and
// the gizmos of components that draw them (GizmoDrawer). It uses ImGui's own windows in the
// overlay's frame, on top of the interface; the host feeds it the mouse and keys.
//
// Each frame: Feed before Overlay::BeginFrame, Draw after the interface was painted. Changes that
// act on the scene (switching objects on and off, commands) run after the windows are drawn, so
// that the tree is never changed while it is being listed.
class Inspector {
public:
    explicit Inspector(Overlay& overlay);

    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    void Toggle() { _visible = !_visible; }
    bool ShowGizmos() const { return _showGizmos; }
    void SetShowGizmos(bool show) { _showGizmos = show; }
    bool ShowNavigation() const { return _showNavigation; }
    void SetShowNavigation(bool show) { _showNavigation = show; }

    // Hands this frame's mouse and keys to the windows; call before Overlay::BeginFrame with the
    // height of the frame to come. While the inspector is hidden it takes none.
    void Feed(const InspectorInput& input, float frameHeight);
    // Draws the windows for the world's active scene, and its gizmos through view when one is
    // given. Call between the overlay's BeginFrame and EndFrame.
    void Draw(World& world, const SceneView* view = nullptr);
    // True while the windows use the mouse or the keyboard: the host keeps that input from the game.
    bool WantsPointer() const;
    bool WantsKeyboard() const;

    // The selected object, or nullptr (also once it has been destroyed).
    GameObject* Selected() const { return _selected.Get(); }
    // Selects an object and opens the tree down to it.
    void Select(GameObject* object);

    // What the last frame drew where.
    const std::vector<InspectorItem>& Items() const { return _items; }
    const InspectorItem* FindItem(std::string_view id) const;

private:
    void DrawSceneWindow(World& world, Scene* scene);
    void DrawTree(Transform& transform, const std::string& path, int depth);
    void DrawObjectWindow();
    void DrawComponent(Component& component, std::size_t index);
    void DrawGizmos(Scene& scene, const SceneView& view);
    // Adds the navigation mesh of the active scene and the paths of its agents.
    void AddNavigation(GizmoList& gizmos, World& world) const;
    // Records the last ImGui item under id.
    void Record(std::string id);

    Overlay& _overlay;
    bool _visible = false;
    bool _showGizmos = true;
    // The navigation mesh and the agents' paths, over the other gizmos.
    bool _showNavigation = false;
    Ref<GameObject> _selected;
    // Set by Select: the tree opens down to the selection in the next frame.
    bool _reveal = false;
    std::vector<InspectorItem> _items;
    // Actions on the scene gathered while drawing, run once the windows are done.
    std::vector<std::function<void()>> _deferred;
    // Errors of refused field edits, by component id and field, shown under the field.
    std::map<std::pair<std::uint64_t, std::string>, std::string> _fieldErrors;
};

}  // namespace isles
