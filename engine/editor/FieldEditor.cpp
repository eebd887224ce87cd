#include "engine/editor/FieldEditor.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/editor/TextField.h"

namespace isles {

namespace {

// Longest JSON text shown for a field that is not edited.
constexpr std::size_t kLongestJson = 400;

bool IsUnsigned(std::type_index type) {
    return type == typeid(unsigned char) || type == typeid(unsigned short) || type == typeid(unsigned int) ||
           type == typeid(unsigned long) || type == typeid(unsigned long long);
}

bool IsInteger(std::type_index type) {
    return IsUnsigned(type) || type == typeid(char) || type == typeid(signed char) || type == typeid(short) ||
           type == typeid(int) || type == typeid(long) || type == typeid(long long);
}

}  // namespace

FieldEditor::Widget FieldEditor::WidgetFor(const FieldInfo& field) {
    std::type_index type = field.type;
    if (type == typeid(bool)) {
        return Widget::Switch;
    }
    if (IsInteger(type)) {
        return Widget::Integer;
    }
    if (type == typeid(float) || type == typeid(double)) {
        return Widget::Number;
    }
    if (type == typeid(std::string)) {
        return Widget::Text;
    }
    if (type == typeid(Vec2) || type == typeid(Vec3)) {
        return Widget::Vector;
    }
    if (type == typeid(Color)) {
        return Widget::Colour;
    }
    if (!field.choices.empty()) {
        return Widget::Choice;
    }
    return Widget::Json;
}

std::string FieldEditor::Apply(Component& component, const FieldInfo& field, const nlohmann::json& value) {
    FieldReadContext context;
    return field.read(component, value, context);
}

void FieldEditor::Label(const char* name) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(name);
    ImGui::SameLine(kNameWidth);
    ImGui::SetNextItemWidth(-FLT_MIN);
}

std::string FieldEditor::Draw(Component& component, const FieldInfo& field, bool& edited) {
    edited = false;
    nlohmann::json value = field.write(component);
    ImGui::PushID(field.name.c_str());
    Label(field.name.c_str());
    ImGui::BeginGroup();

    std::optional<nlohmann::json> changed;
    switch (WidgetFor(field)) {
        case Widget::Switch: {
            bool on = value.is_boolean() && value.get<bool>();
            if (ImGui::Checkbox("##value", &on)) {
                changed = on;
            }
            break;
        }
        case Widget::Integer: {
            bool positive = IsUnsigned(field.type);
            std::int64_t number = value.is_number() ? value.get<std::int64_t>() : 0;
            const std::int64_t zero = 0;
            if (ImGui::DragScalar("##value", ImGuiDataType_S64, &number, 0.2f, positive ? &zero : nullptr)) {
                changed = number;
            }
            break;
        }
        case Widget::Number: {
            double number = value.is_number() ? value.get<double>() : 0.0;
            float speed = static_cast<float>(std::fmax(std::fabs(number) * 0.01, 0.01));
            if (ImGui::DragScalar("##value", ImGuiDataType_Double, &number, speed, nullptr, nullptr,
                                  "%.3f")) {
                changed = number;
            }
            break;
        }
        case Widget::Text: {
            std::string text = value.is_string() ? value.get<std::string>() : std::string();
            if (TextField("##value", text)) {
                changed = text;
            }
            break;
        }
        case Widget::Vector: {
            std::array<float, 3> numbers{};
            int count = value.is_array() ? static_cast<int>(std::min<std::size_t>(value.size(), 3)) : 0;
            for (int i = 0; i < count; ++i) {
                const nlohmann::json& number = value[static_cast<std::size_t>(i)];
                numbers[static_cast<std::size_t>(i)] = number.is_number() ? number.get<float>() : 0.0f;
            }
            if (count > 0 &&
                ImGui::DragScalarN("##value", ImGuiDataType_Float, numbers.data(), count, 0.05f)) {
                changed = nlohmann::json(std::vector<float>(numbers.begin(), numbers.begin() + count));
            }
            break;
        }
        case Widget::Colour: {
            std::array<float, 4> rgba{1, 1, 1, 1};
            for (std::size_t i = 0; i < 4 && value.is_array() && i < value.size(); ++i) {
                rgba[i] = value[i].is_number() ? value[i].get<float>() : 0.0f;
            }
            if (ImGui::ColorEdit4("##value", rgba.data(),
                                  ImGuiColorEditFlags_Float | ImGuiColorEditFlags_HDR)) {
                changed = nlohmann::json(std::vector<float>(rgba.begin(), rgba.end()));
            }
            break;
        }
        case Widget::Choice: {
            std::string current = value.is_string() ? value.get<std::string>() : value.dump();
            if (ImGui::BeginCombo("##value", current.c_str())) {
                for (const std::string& choice : field.choices) {
                    if (ImGui::Selectable(choice.c_str(), choice == current)) {
                        changed = choice;
                    }
                }
                ImGui::EndCombo();
            }
            break;
        }
        case Widget::Json: {
            std::string text = value.dump();
            if (text.size() > kLongestJson) {
                text = text.substr(0, kLongestJson) + "...";
            }
            ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
            ImGui::TextWrapped("%s", text.c_str());
            ImGui::PopStyleColor();
            break;
        }
    }
    ImGui::EndGroup();
    ImGui::PopID();

    if (!changed) {
        return {};
    }
    std::string error = Apply(component, field, *changed);
    edited = error.empty();
    return error;
}

}  // namespace isles
