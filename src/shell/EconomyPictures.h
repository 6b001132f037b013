#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Picture.h"
#include "platform/math/Color.h"

// The economy's pictures, drawn in code and registered once per engine under "Economy/...":
// a heart, a coin, a diamond, a gift box, a card back, the prize wheel of N cells, and the
// products' and vehicles' pictures.
namespace jam::shell::EconomyPictures {

inline const std::string Heart = "Economy/Heart";
inline const std::string Coin = "Economy/Coin";
inline const std::string Diamond = "Economy/Diamond";
inline const std::string Gift = "Economy/Gift";
inline const std::string Card = "Economy/Card";
// The wheel of `cells` coloured cells, cell 0 at the top, the rest counter-clockwise.
std::string Wheel(int cells);
// A product's picture: one of a few shapes in its own colour, by product id.
std::string Product(int productId);
// A vehicle seen from the side in the given body colour.
std::string Vehicle(int index, Color body);

// Paints a picture from an inside test on [-1, 1]² (y up) that gives the colour of a point,
// or alpha 0 outside, with 3 x 3 samples per pixel for smooth edges.
std::shared_ptr<Picture> Paint(int size, const std::function<Color(float x, float y)>& colorAt);

void RegisterAll();

}  // namespace jam::shell::EconomyPictures
