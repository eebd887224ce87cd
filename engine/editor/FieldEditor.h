#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/ClassInfo.h"

namespace isles {

class Component;

// Shows and edits one editor field of a component in an ImGui window, through the field's
// registered JSON form: the value is written to JSON, edited, and read back as a scene file would
// read it, so the field's own checks apply. Numbers, switches, texts, vectors, colours and
// enumerations get widgets; fields of other types are shown as JSON text and not edited.
class FieldEditor {
public:
    enum class Widget { Switch, Integer, Number, Text, Vector, Colour, Choice, Json };

    // The widget a field gets, from its type.
    static Widget WidgetFor(const FieldInfo& field);
    // Draws the field's row (name, then widget) and reads an edit back into the field. Returns
    // what was wrong with a refused edit, or an empty string; edited is set when a new value was
    // read into the field.
    static std::string Draw(Component& component, const FieldInfo& field, bool& edited);
    // Reads value into the field with no references to resolve; the error, or empty on success.
    static std::string Apply(Component& component, const FieldInfo& field, const nlohmann::json& value);

    // Starts a row of the same layout for another value: the name, then a widget as wide as the
    // rest of the row.
    static void Label(const char* name);
    // Width of the name column, in pixels.
    static constexpr float kNameWidth = 150.0f;
};

}  // namespace isles
