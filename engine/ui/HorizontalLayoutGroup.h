#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/ui/TextAnchor.h"

namespace isles {

// Space kept free inside a rectangle's edges, in canvas units.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    bool operator==(const Padding&) const = default;
};

// Padding in scene files: [left, right, top, bottom].
template <>
struct FieldCodec<Padding> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, Padding& p, FieldReadContext&) {
        return detail::ReadNumbers(j, &p.left, 4);
    }
    static nlohmann::json Write(const Padding& p) { return {p.left, p.right, p.top, p.bottom}; }
    static void Remap(Padding&, const RemapTable&) {}
};

// Places the active children of its element side by side, left to right in hierarchy order, each
// at its own size, with spacing between them; the row as a whole sits inside the padding as the
// child alignment says. Runs after the frame's updates, so it has the last word on the children's
// positions; their sizes are their own.
class HorizontalLayoutGroup final : public Component {
public:
    static void Describe(ClassInfo<HorizontalLayoutGroup>& c);

    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    const Padding& GetPadding() const { return _padding; }
    void SetPadding(Padding padding) { _padding = padding; }
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { _childAlignment = alignment; }

    // Places the children now. Each is anchored to the top-left corner of the row's element.
    void Arrange();

    // The row needs a rectangle to lay out in; one is added when the object has none.
    void Awake() override;
    void LateUpdate() override { Arrange(); }

private:
    float _spacing = 0.0f;
    Padding _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

}  // namespace isles
