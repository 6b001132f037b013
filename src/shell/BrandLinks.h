#pragma once
#include <string>

namespace jam::shell {

// Which of the brand's links the menu can offer: a button whose link the brand does not have
// stays hidden. The links open through the ad framework's link operations.
namespace BrandLinks {
enum class Social { Facebook, Youtube, Instagram, Twitter, GPlus };

// The brand's address for a social page, empty when it has none.
std::string Url(Social page);
bool HasMoreApps();
}  // namespace BrandLinks

}  // namespace jam::shell
