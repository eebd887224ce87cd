#include "engine/editor/TextField.h"

#include <imgui.h>

namespace isles {

namespace {

// ImGui edits a character buffer; when the text outgrows it, the string takes the new length and
// hands back its (possibly moved) storage.
int Resize(ImGuiInputTextCallbackData* data) {
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        auto* text = static_cast<std::string*>(data->UserData);
        text->resize(static_cast<std::size_t>(data->BufTextLen));
        data->Buf = text->data();
    }
    return 0;
}

}  // namespace

bool TextField(const char* label, std::string& text) {
    return ImGui::InputText(label, text.data(), text.capacity() + 1, ImGuiInputTextFlags_CallbackResize,
                            Resize, &text);
}

}  // namespace isles
