#include "engine/editor/Inspector.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/editor/FieldEditor.h"
#include "engine/editor/Gizmos.h"
#include "engine/editor/TextField.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Overlay.h"

namespace isles {

namespace {

constexpr std::pair<ImGuiKey, InspectorKey> kKeys[] = {
    {ImGuiKey_Tab, InspectorKey::Tab},
    {ImGuiKey_LeftArrow, InspectorKey::Left},
    {ImGuiKey_RightArrow, InspectorKey::Right},
    {ImGuiKey_UpArrow, InspectorKey::Up},
    {ImGuiKey_DownArrow, InspectorKey::Down},
    {ImGuiKey_Home, InspectorKey::Home},
    {ImGuiKey_End, InspectorKey::End},
    {ImGuiKey_Delete, InspectorKey::Delete},
    {ImGuiKey_Backspace, InspectorKey::Backspace},
    {ImGuiKey_Enter, InspectorKey::Enter},
    {ImGuiKey_Escape, InspectorKey::Escape},
    {ImGuiKey_A, InspectorKey::A},
    {ImGuiKey_C, InspectorKey::C},
    {ImGuiKey_V, InspectorKey::V},
    {ImGuiKey_X, InspectorKey::X},
    {ImGuiKey_Z, InspectorKey::Z},
};

const ImVec4 kErrorColor{1.0f, 0.45f, 0.4f, 1.0f};

// The class and its registered bases, the root base first.
std::vector<const ClassInfoBase*> ClassChain(const ClassInfoBase& info) {
    std::vector<const ClassInfoBase*> chain;
    for (const ClassInfoBase* c = &info; c; c = c->BaseClass()) {
        chain.push_back(c);
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

}  // namespace

Inspector::Inspector(Overlay& overlay) : _overlay(overlay) {
    ImGui::SetCurrentContext(_overlay.Context());
    ImGuiIO& io = ImGui::GetIO();
    for (const auto& [imguiKey, key] : kKeys) {
        io.KeyMap[imguiKey] = static_cast<int>(key);
    }
}

void Inspector::Feed(const InspectorInput& input, float frameHeight) {
    ImGui::SetCurrentContext(_overlay.Context());
    ImGuiIO& io = ImGui::GetIO();
    bool on = _visible;
    io.MousePos = on ? ImVec2(input.pointer.x, frameHeight - input.pointer.y) : ImVec2(-FLT_MAX, -FLT_MAX);
    for (std::size_t i = 0; i < input.buttons.size(); ++i) {
        io.MouseDown[i] = on && input.buttons[i];
    }
    io.MouseWheel = on ? input.wheel : 0.0f;
    for (std::size_t i = 0; i < input.keys.size(); ++i) {
        io.KeysDown[i] = on && input.keys[i];
    }
    io.KeyCtrl = on && input.ctrl;
    io.KeyShift = on && input.shift;
    io.KeyAlt = on && input.alt;
    if (on && !input.text.empty()) {
        io.AddInputCharactersUTF8(input.text.c_str());
    }
}

bool Inspector::WantsPointer() const {
    ImGui::SetCurrentContext(_overlay.Context());
    return _visible && ImGui::GetIO().WantCaptureMouse;
}

bool Inspector::WantsKeyboard() const {
    ImGui::SetCurrentContext(_overlay.Context());
    return _visible && ImGui::GetIO().WantCaptureKeyboard;
}

void Inspector::Select(GameObject* object) {
    _selected = object;
    _reveal = object != nullptr;
}

const InspectorItem* Inspector::FindItem(std::string_view id) const {
    for (const InspectorItem& item : _items) {
        if (item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

void Inspector::Record(std::string id) {
    ImVec2 min = ImGui::GetItemRectMin();
    ImVec2 max = ImGui::GetItemRectMax();
    float height = ImGui::GetIO().DisplaySize.y;
    _items.push_back({std::move(id), Rect{min.x, height - max.y, max.x - min.x, max.y - min.y}});
}

void Inspector::Draw(World& world, const SceneView* view) {
    _items.clear();
    if (!_visible) {
        return;
    }
    ImGui::SetCurrentContext(_overlay.Context());
    Scene* scene = world.ActiveScene();
    DrawSceneWindow(world, scene);
    DrawObjectWindow();
    if (scene && view && _showGizmos) {
        DrawGizmos(*scene, *view);
    }
    _reveal = false;
    std::vector<std::function<void()>> deferred;
    deferred.swap(_deferred);
    for (const auto& action : deferred) {
        action();
    }
}

void Inspector::DrawSceneWindow(World& world, Scene* scene) {
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({300, std::max(200.0f, io.DisplaySize.y * 0.6f)}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Scene")) {
        const Time& time = world.GetTime();
        ImGui::Text("%.1f ms  %.0f fps", io.Framerate > 0.0f ? 1000.0f / io.Framerate : 0.0f, io.Framerate);
        ImGui::SameLine();
        ImGui::TextDisabled("frame %lld, %.1f s", time.frameCount, time.time);
        ImGui::Checkbox("Gizmos", &_showGizmos);
        ImGui::SameLine();
        ImGui::Checkbox("Navigation", &_showNavigation);
        ImGui::Separator();
        if (!scene) {
            ImGui::TextDisabled("No scene is loaded.");
        } else {
            ImGui::TextDisabled("%s, %zu objects", scene->Name().c_str(), scene->ObjectCount());
            for (Transform* root : scene->Roots()) {
                DrawTree(*root, root->GetGameObject()->Name(), 0);
            }
        }
    }
    ImGui::End();
}

void Inspector::DrawTree(Transform& transform, const std::string& path, int depth) {
    GameObject& object = *transform.GetGameObject();
    GameObject* selected = Selected();
    ImGui::PushID(&object);
    bool active = object.ActiveSelf();
    if (ImGui::Checkbox("##active", &active)) {
        Ref<GameObject> target(&object);
        _deferred.push_back([target, active] {
            if (GameObject* o = target.Get()) {
                o->SetActive(active);
            }
        });
    }
    Record("active:" + path);
    ImGui::SameLine();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_OpenOnDoubleClick |
                               ImGuiTreeNodeFlags_SpanAvailWidth;
    bool leaf = transform.ChildCount() == 0;
    if (leaf) {
        flags |= ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen;
    }
    if (depth == 0) {
        flags |= ImGuiTreeNodeFlags_DefaultOpen;
    }
    if (selected == &object) {
        flags |= ImGuiTreeNodeFlags_Selected;
    }
    if (_reveal && selected && selected != &object && selected->GetTransform()->IsChildOf(transform)) {
        ImGui::SetNextItemOpen(true);
    }
    bool shownInactive = !object.ActiveInHierarchy();
    if (shownInactive) {
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    }
    bool open = ImGui::TreeNodeEx("##node", flags, "%s", object.Name().c_str());
    if (shownInactive) {
        ImGui::PopStyleColor();
    }
    Record("object:" + path);
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) {
        Select(&object);
        _reveal = false;
    }
    if (open && !leaf) {
        for (Transform* child : transform.Children()) {
            DrawTree(*child, path + "/" + child->GetGameObject()->Name(), depth + 1);
        }
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void Inspector::DrawObjectWindow() {
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({std::max(320.0f, io.DisplaySize.x - 390.0f), 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({380, std::max(200.0f, io.DisplaySize.y - 20.0f)}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Inspector")) {
        GameObject* object = Selected();
        if (!object) {
            ImGui::TextDisabled("Select an object in the scene tree.");
        } else {
            std::string name = object->Name();
            FieldEditor::Label("Name");
            if (TextField("##name", name)) {
                object->SetName(name);
            }
            bool active = object->ActiveSelf();
            FieldEditor::Label("Active");
            if (ImGui::Checkbox("##active", &active)) {
                Ref<GameObject> target(object);
                _deferred.push_back([target, active] {
                    if (GameObject* o = target.Get()) {
                        o->SetActive(active);
                    }
                });
            }
            int layer = object->Layer();
            FieldEditor::Label("Layer");
            if (ImGui::InputInt("##layer", &layer)) {
                object->SetLayer(std::clamp(layer, 0, 31));
            }
            std::vector<Component*> components = object->Components();
            for (std::size_t i = 0; i < components.size(); ++i) {
                DrawComponent(*components[i], i);
            }
        }
    }
    ImGui::End();
}

void Inspector::DrawComponent(Component& component, std::size_t index) {
    const ClassInfoBase& info = component.Class();
    ImGui::PushID(static_cast<int>(index));
    if (ImGui::CollapsingHeader(info.Name().c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        if (auto* transform = dynamic_cast<Transform*>(&component)) {
            Vec3 position = transform->LocalPosition();
            FieldEditor::Label("Position");
            if (ImGui::DragFloat3("##position", &position.x, 0.05f)) {
                transform->SetLocalPosition(position);
            }
            Vec3 angles = transform->LocalEulerAngles();
            FieldEditor::Label("Rotation");
            if (ImGui::DragFloat3("##rotation", &angles.x, 0.5f)) {
                transform->SetLocalEulerAngles(angles);
            }
            Vec3 scale = transform->LocalScale();
            FieldEditor::Label("Scale");
            if (ImGui::DragFloat3("##scale", &scale.x, 0.01f)) {
                transform->SetLocalScale(scale);
            }
        } else {
            bool enabled = component.Enabled();
            FieldEditor::Label("Enabled");
            if (ImGui::Checkbox("##enabled", &enabled)) {
                Ref<Component> target(&component);
                _deferred.push_back([target, enabled] {
                    if (Component* c = target.Get()) {
                        c->SetEnabled(enabled);
                    }
                });
            }
        }
        std::vector<const ClassInfoBase*> chain = ClassChain(info);
        for (const ClassInfoBase* type : chain) {
            for (const FieldInfo& field : type->Fields()) {
                bool edited = false;
                std::string error = FieldEditor::Draw(component, field, edited);
                Record("field:" + info.Name() + "." + field.name);
                auto key = std::make_pair(component.InstanceId(), field.name);
                if (!error.empty()) {
                    _fieldErrors[key] = error;
                } else if (edited) {
                    _fieldErrors.erase(key);
                }
                if (auto found = _fieldErrors.find(key); found != _fieldErrors.end()) {
                    ImGui::TextColored(kErrorColor, "%s", found->second.c_str());
                }
            }
        }
        for (const ClassInfoBase* type : chain) {
            for (const std::string& command : type->Commands()) {
                if (ImGui::Button(command.c_str())) {
                    Ref<Component> target(&component);
                    const MethodInfo* method = type->FindMethod(command);
                    std::string label = info.Name() + "." + command;
                    _deferred.push_back([target, method, label] {
                        Component* c = target.Get();
                        if (!c || !method) {
                            return;
                        }
                        try {
                            method->call(*c);
                        } catch (const std::exception& e) {
                            Log::Error("The editor command {} on '{}' failed: {}", label,
                                       c->GetGameObject()->Name(), e.what());
                        }
                    });
                }
                Record("command:" + info.Name() + "." + command);
                ImGui::SameLine();
            }
        }
        ImGui::NewLine();
    }
    ImGui::PopID();
}

void Inspector::DrawGizmos(Scene& scene, const SceneView& view) {
    GizmoList gizmos;
    GameObject* selected = Selected();
    // Trigger volumes are invisible in play; level designers see them here.
    const Color trigger(0.2f, 1.0f, 0.4f, 0.8f);
    const Color selectedTrigger(1.0f, 1.0f, 0.2f, 1.0f);
    scene.VisitHierarchy(false, [&](Component& component) {
        if (!component.Enabled()) {
            return true;
        }
        bool isSelected = component.GetGameObject() == selected;
        if (auto* drawer = dynamic_cast<GizmoDrawer*>(&component)) {
            drawer->DrawGizmos(gizmos, isSelected);
        }
        Transform& t = *component.GetTransform();
        Color color = isSelected ? selectedTrigger : trigger;
        if (auto* box = dynamic_cast<BoxCollider*>(&component); box && box->IsTrigger()) {
            gizmos.Box(t.TransformPoint(box->Center()), Vec3::Scale(box->Size(), t.LossyScale()),
                       t.Rotation(), color);
        } else if (auto* sphere = dynamic_cast<SphereCollider*>(&component); sphere && sphere->IsTrigger()) {
            Vec3 scale = t.LossyScale();
            float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
            gizmos.Sphere(t.TransformPoint(sphere->Center()), sphere->Radius() * largest, color);
        }
        return true;
    });
    if (_showNavigation) {
        AddNavigation(gizmos, scene.GetWorld());
    }
    gizmos.Draw(_overlay.DrawList(), view, ImGui::GetIO().DisplaySize.y);
}

void Inspector::AddNavigation(GizmoList& gizmos, World& world) const {
    auto* nav = world.GetSystem<NavMeshSystem>();
    if (!nav || !nav->Current()) {
        return;
    }
    // The walkable surface as a wire mesh, and where each agent means to walk.
    const Color surface(0.2f, 0.7f, 1.0f, 0.45f);
    for (const std::array<Vec3, 3>& triangle : nav->Current()->Triangles()) {
        gizmos.Line(triangle[0], triangle[1], surface);
        gizmos.Line(triangle[1], triangle[2], surface);
        gizmos.Line(triangle[2], triangle[0], surface);
    }
    const Color path(1.0f, 0.85f, 0.1f, 1.0f);
    for (NavMeshAgent* agent : nav->Agents()) {
        if (!agent || !agent->IsActiveAndEnabled()) {
            continue;
        }
        const std::vector<Vec3>& corners = agent->Path().corners;
        const Vec3 lift{0.0f, 0.15f, 0.0f};
        for (std::size_t i = 1; i < corners.size(); ++i) {
            gizmos.Line(corners[i - 1] + lift, corners[i] + lift, path);
        }
        if (!corners.empty()) {
            gizmos.Sphere(corners.back() + lift, 0.2f, path);
        }
    }
}

}  // namespace isles
