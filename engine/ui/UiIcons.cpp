#include "engine/ui/UiIcons.h"

#include <array>
#include <cmath>
#include <span>
#include <tuple>

namespace isles {

namespace {

constexpr float kPi = 3.14159265358979f;

// A colour from 0xRRGGBB and an alpha.
constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// A five-pointed star, point up: a pentagon with a triangle on each side. The triangles reach
// into the pentagon so that no seam shows where they meet.
void FillStar(const UiPen& pen, Vec2 centre, float outer, float inner, Color color) {
    std::array<Vec2, 5> tips, corners;
    for (int i = 0; i < 5; ++i) {
        float tip = -0.5f * kPi + static_cast<float>(i) * 2.0f * kPi / 5.0f;
        float corner = tip + kPi / 5.0f;
        tips[static_cast<std::size_t>(i)] = centre + Vec2{std::cos(tip), std::sin(tip)} * outer;
        corners[static_cast<std::size_t>(i)] = centre + Vec2{std::cos(corner), std::sin(corner)} * inner;
    }
    pen.Fill(corners, color);
    for (std::size_t i = 0; i < 5; ++i) {
        Vec2 tip = tips[i];
        Vec2 left = corners[(i + 4) % 5];
        Vec2 right = corners[i];
        const Vec2 triangle[] = {tip, left + (left - tip) * 0.35f, right + (right - tip) * 0.35f};
        pen.Fill(triangle, color);
    }
}

void Coin(const UiPen& pen) {
    pen.FillCircle({50, 55}, 42, Hex(0xC7780A));
    pen.FillCircle({50, 48}, 42, Hex(0xFFC83A));
    pen.StrokeCircle({50, 48}, 33, 4.5f, Hex(0xE59A12));
    FillStar(pen, {50, 49}, 19, 8.5f, Hex(0xE59A12));
    pen.FillEllipse({31, 28}, {10, 5.5f}, Hex(0xFFFFFF, 0.7f), -40);
}

void Wood(const UiPen& pen) {
    const UiPen log = pen.Rotated(-18, {50, 50});
    const Color bark = Hex(0x8B5A2B), darkBark = Hex(0x6A4120);
    const Color face = Hex(0xF0C68A), ring = Hex(0xD49A55);
    log.FillCapsule({32, 54}, {78, 54}, 22, bark);
    log.FillCapsule({46, 42}, {70, 42}, 2.2f, darkBark);
    log.FillCapsule({54, 66}, {80, 66}, 2.2f, darkBark);
    log.FillCapsule({62, 54}, {86, 54}, 2.0f, darkBark);
    log.FillEllipse({30, 54}, {15, 23}, darkBark);
    log.FillEllipse({30, 54}, {12, 19.5f}, face);
    log.FillEllipse({30, 54}, {8, 13}, ring);
    log.FillEllipse({30, 54}, {5.8f, 9.8f}, face);
    log.FillEllipse({30, 54}, {2.4f, 4}, ring);
    // A sprout on top, to read as wood rather than a pipe.
    log.FillCapsule({60, 32}, {62, 22}, 2.2f, Hex(0x4E8A25));
    log.FillEllipse({70, 18}, {9, 4.8f}, Hex(0x6CC13A), -25);
}

void Stone(const UiPen& pen) {
    const Vec2 hull[] = {{16, 70}, {22, 42}, {42, 22}, {70, 24}, {88, 46}, {82, 74}, {52, 84}};
    const Vec2 light[] = {{22, 42}, {42, 22}, {70, 24}, {58, 44}, {30, 52}};
    const Vec2 dark[] = {{58, 44}, {88, 46}, {82, 74}, {52, 84}, {52, 60}};
    pen.Fill(hull, Hex(0x9BA4AF));
    pen.Fill(light, Hex(0xC6CDD5));
    pen.Fill(dark, Hex(0x77808C));
    pen.FillCapsule({36, 36}, {48, 29}, 2.6f, Hex(0xFFFFFF, 0.75f));
}

void Coal(const UiPen& pen) {
    // Three faceted lumps: each a dark body, a lit top facet and a shaded side.
    const Color body = Hex(0x30333C), top = Hex(0x505766), side = Hex(0x1D1F26);
    const Vec2 backBody[] = {{46, 36}, {58, 20}, {80, 16}, {94, 32}, {90, 56}, {66, 62}, {48, 54}};
    const Vec2 backTop[] = {{46, 36}, {58, 20}, {80, 16}, {94, 32}, {72, 36}};
    const Vec2 backSide[] = {{72, 36}, {94, 32}, {90, 56}, {66, 62}};
    const Vec2 leftBody[] = {{8, 68}, {14, 44}, {34, 30}, {56, 36}, {66, 58}, {56, 82}, {28, 88}};
    const Vec2 leftTop[] = {{14, 44}, {34, 30}, {56, 36}, {40, 50}, {18, 56}};
    const Vec2 leftSide[] = {{40, 50}, {56, 36}, {66, 58}, {56, 82}, {42, 74}};
    const Vec2 rightBody[] = {{56, 72}, {62, 56}, {78, 50}, {92, 60}, {90, 80}, {72, 90}, {58, 86}};
    const Vec2 rightTop[] = {{62, 56}, {78, 50}, {92, 60}, {74, 66}};
    for (const auto& [hull, lit, shaded] :
         {std::tuple{std::span<const Vec2>(backBody), std::span<const Vec2>(backTop),
                     std::span<const Vec2>(backSide)},
          std::tuple{std::span<const Vec2>(leftBody), std::span<const Vec2>(leftTop),
                     std::span<const Vec2>(leftSide)}}) {
        pen.Fill(hull, body);
        pen.Fill(lit, top);
        pen.Fill(shaded, side);
    }
    pen.Fill(rightBody, body);
    pen.Fill(rightTop, top);
    const Color glint = Hex(0xDDEBFF, 0.9f);
    const Vec2 sparkle[] = {{30, 36}, {32.5f, 41}, {30, 46}, {27.5f, 41}};
    pen.Fill(sparkle, glint);
    pen.FillCapsule({64, 23}, {73, 21}, 1.8f, glint);
    pen.FillCapsule({76, 55}, {82, 56}, 1.5f, glint);
}

void Heart(const UiPen& pen) {
    const Color red = Hex(0xF2415A);
    const Vec2 left{31, 38}, right{69, 38}, tip{50, 88};
    const float radius = 21;
    // Where the straight sides touch the lobes.
    auto tangent = [&](Vec2 centre, float side) {
        Vec2 toTip = tip - centre;
        float distance = toTip.Length();
        float angle = std::atan2(toTip.y, toTip.x) + side * std::acos(radius / distance);
        return centre + Vec2{std::cos(angle), std::sin(angle)} * radius;
    };
    pen.FillCircle(left, radius, red);
    pen.FillCircle(right, radius, red);
    const Vec2 body[] = {tangent(left, 1.0f), left, right, tangent(right, -1.0f), tip};
    pen.Fill(body, red);
    pen.FillEllipse({28, 31}, {8, 5}, Hex(0xFFFFFF, 0.6f), -40);
}

void Gear(const UiPen& pen) {
    const Color white = Hex(0xFFFFFF);
    for (int i = 0; i < 8; ++i) {
        pen.Rotated(static_cast<float>(i) * 45.0f, {50, 50}).FillRoundedRect({43, 5, 14, 22}, 3.5f, white);
    }
    pen.StrokeCircle({50, 50}, 24, 17, white);
}

void Play(const UiPen& pen) {
    const Vec2 triangle[] = {{28, 14}, {88, 50}, {28, 86}};
    pen.FillRoundedPolygon(triangle, 9, Hex(0xFFFFFF));
}

// A hand pointing up with the index finger: each part is drawn first a little larger in the
// outline colour, then in white, so that the outline runs round the whole hand.
void Hand(const UiPen& pen) {
    struct Part {
        Vec2 a, b;
        float radius;
    };
    const Part fingers[] = {
        {{44, 14}, {44, 52}, 9.5f},  // index
        {{58, 46}, {58, 56}, 8.5f},  // middle, folded
        {{70, 50}, {70, 60}, 8.0f},  // ring, folded
        {{80, 56}, {80, 64}, 7.0f},  // little, folded
        {{33, 70}, {20, 52}, 8.5f},  // thumb
    };
    const Rect palm{30, 48, 58, 40};
    const Rect cuff{36, 82, 48, 13};
    const Color outline = Hex(0x2B2F3A);
    const float line = 3.5f;
    for (const Part& part : fingers) {
        pen.FillCapsule(part.a, part.b, part.radius + line, outline);
    }
    pen.FillRoundedRect({palm.x - line, palm.y - line, palm.width + 2 * line, palm.height + 2 * line},
                        16 + line, outline);
    pen.FillRoundedRect({cuff.x - line, cuff.y - line, cuff.width + 2 * line, cuff.height + 2 * line},
                        4 + line, outline);
    pen.FillRoundedRect(palm, 16, Hex(0xFFFFFF));
    for (const Part& part : fingers) {
        pen.FillCapsule(part.a, part.b, part.radius, Hex(0xFFFFFF));
    }
    pen.FillRoundedRect(cuff, 4, Hex(0x58B4F0));
    // The fingertip's nail, so the pointing finger reads at small sizes.
    pen.FillCapsule({44, 12}, {44, 17}, 4.0f, Hex(0xE6E9EF));
}

struct IconEntry {
    std::string_view name;
    void (*draw)(const UiPen&);
};

constexpr IconEntry kIcons[] = {
    {"coin", Coin}, {"wood", Wood},   {"stone", Stone}, {"coal", Coal},
    {"hand", Hand}, {"heart", Heart}, {"gear", Gear},   {"play", Play},
};

}  // namespace

bool IsIcon(std::string_view sprite) {
    for (const IconEntry& icon : kIcons) {
        if (icon.name == sprite) {
            return true;
        }
    }
    return false;
}

bool DrawIcon(std::string_view sprite, const UiPen& pen) {
    for (const IconEntry& icon : kIcons) {
        if (icon.name == sprite) {
            icon.draw(pen);
            return true;
        }
    }
    return false;
}

}  // namespace isles
