#pragma once

#include <array>
#include <string_view>

#include "platform/core/Fields.h"

// The UI's enumerations, with the names content files use for them ("type": "Filled"). The names sit
// next to the enums so that every reader of content sees the same ones.
namespace engine {

// Where content sits inside a rectangle: text in its rect, children in a layout group.
enum class UiAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

enum class UiImageType { Simple, Filled };

// Filled images: how much of the picture `fillAmount` shows.
enum class UiFillMethod { Horizontal, Vertical, Radial360 };

// The edge a fill starts from, for `fillOrigin`. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial360: 0 bottom, 1 right, 2 top, 3 left.
namespace fill_origin {
inline constexpr int kLeft = 0;
inline constexpr int kRight = 1;
inline constexpr int kBottom = 0;
inline constexpr int kTop = 1;
inline constexpr int kRadialBottom = 0;
inline constexpr int kRadialRight = 1;
inline constexpr int kRadialTop = 2;
inline constexpr int kRadialLeft = 3;
}  // namespace fill_origin

enum class UiFontStyle { Normal, Bold };

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

enum class SelectableTransition { None, ColorTint };

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

enum class ContentFitMode { Unconstrained, MinSize, PreferredSize };

enum class InputContentType { Standard, Password, IntegerNumber, DecimalNumber };

template <>
struct EnumNames<UiAlignment> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, 9> kNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                             "LowerLeft",  "LowerCenter",  "LowerRight"};
};

template <>
struct EnumNames<UiImageType> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, 2> kNames = {"Simple", "Filled"};
};

template <>
struct EnumNames<UiFillMethod> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, 3> kNames = {"Horizontal", "Vertical", "Radial360"};
};

template <>
struct EnumNames<UiFontStyle> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, 2> kNames = {"Normal", "Bold"};
};

template <>
struct EnumNames<CanvasRenderMode> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, 2> kNames = {"ScreenSpaceOverlay", "WorldSpace"};
};

template <>
struct EnumNames<CanvasScaleMode> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, 2> kNames = {"ConstantPixelSize", "ScaleWithScreenSize"};
};

template <>
struct EnumNames<SelectableTransition> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, 2> kNames = {"None", "ColorTint"};
};

template <>
struct EnumNames<SliderDirection> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, 4> kNames = {"LeftToRight", "RightToLeft", "BottomToTop",
                                                             "TopToBottom"};
};

template <>
struct EnumNames<ContentFitMode> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, 3> kNames = {"Unconstrained", "MinSize", "PreferredSize"};
};

template <>
struct EnumNames<InputContentType> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, 4> kNames = {"Standard", "Password", "IntegerNumber",
                                                             "DecimalNumber"};
};

// Fractions (0, 0.5 or 1) of the free space placed before the content: x from the left, y from the top.
inline glm::vec2 AlignmentFraction(UiAlignment alignment) {
  const int index = static_cast<int>(alignment);
  return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

}  // namespace engine
