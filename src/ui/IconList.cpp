/*
 * Searches icon metadata and cuts the matches into pages. RefreshIcons passes the selected style
 * and search text to GetIcons, which loads the text and leaves parsing and filtering to IconsIn;
 * it then stores the total and copies one page into Icons. The full list is not kept, so changed
 * selections show only after another RefreshIcons.
 */
#include "ui/IconList.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Resources.h"

namespace jam::ui {

namespace {

// A per-page entry as a positive whole number, or 0.
int PositiveNumber(const std::string& s) {
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use, so the end test rejects "25px". An
    // empty string, a leading space and a number too large for int fail as well.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v <= 0) return 0;
    return v;
}

template <class T>
int Clamped(int index, const std::vector<T>& list) {
    // The list must not be empty: the upper bound would be -1, below the lower one, which
    // std::clamp does not allow. With four entries, index 9 becomes 3 and -2 becomes 0.
    return std::clamp(index, 0, static_cast<int>(list.size()) - 1);
}

}  // namespace

FontAwesomeDAL& FontAwesomeDAL::GetInstance() {
    static FontAwesomeDAL instance;
    return instance;
}

std::string FontAwesomeDAL::AsciiLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::vector<FontAwesomeIcon> FontAwesomeDAL::IconsIn(const std::string& metadata,
                                                     const std::string& styleName,
                                                     const std::string& searchString) {
    std::vector<FontAwesomeIcon> out;
    // With exceptions off, broken text gives a discarded value, which fails the object test below.
    auto doc = nlohmann::ordered_json::parse(metadata, nullptr, false);  // document order
    if (!doc.is_object()) return out;
    const std::string search = AsciiLower(searchString);
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        if (!v.is_object()) continue;
        auto unicode = v.find("unicode"), label = v.find("label"), st = v.find("styles");
        if (unicode == v.end() || !unicode->is_string() || label == v.end() ||
            !label->is_string() || st == v.end() || !st->is_array())
            continue;
        // One entry that is not a string drops the whole icon; get_ref in the loop below would
        // throw on it.
        if (!std::all_of(st->begin(), st->end(), [](const auto& s) { return s.is_string(); }))
            continue;
        const std::string& lab = label->get_ref<const std::string&>();
        if (!search.empty() && AsciiLower(lab).find(search) == std::string::npos &&
            AsciiLower(it.key()).find(search) == std::string::npos)
            continue;
        // An icon gives one result per matching style, so one with "solid" and "regular" counts
        // twice when styleName is empty.
        for (const auto& s : *st) {
            const std::string& style = s.get_ref<const std::string&>();
            if (!styleName.empty() && style != styleName) continue;
            out.push_back({lab, it.key(), unicode->get<std::string>(), style});
        }
    }
    return out;
}

std::vector<FontAwesomeIcon> FontAwesomeDAL::GetIcons(const std::string& styleName,
                                                      const std::string& searchString) const {
    if (!Engine::CurrentOrNull()) return {};
    auto text = GetResources().LoadText(kIconsResource);
    return text ? IconsIn(*text, styleName, searchString) : std::vector<FontAwesomeIcon>{};
}

std::string FontAwesomePresentation::GetSelectedStyle() const {
    if (styles.empty()) return {};
    return styles[static_cast<size_t>(Clamped(selectedStyleIndex, styles))];
}

int FontAwesomePresentation::GetSelectedPerPage() const {
    if (!perPageValues.empty()) {
        int v = PositiveNumber(
            perPageValues[static_cast<size_t>(Clamped(selectedPerPageIndex, perPageValues))]);
        if (v > 0) return v;
        for (const auto& s : perPageValues)
            if (int w = PositiveNumber(s); w > 0) return w;
    }
    return 25;
}

void FontAwesomePresentation::RefreshIcons() {
    std::string style = GetSelectedStyle();
    // The list's "all styles" entry is no real style; the search takes an empty name for any.
    if (style == "all styles") style.clear();
    auto all = FontAwesomeDAL::GetInstance().GetIcons(style, SearchIcon);
    totalSearchIconResults = static_cast<int>(all.size());
    selectedPageNo = std::max(1, selectedPageNo);
    const size_t n = static_cast<size_t>(GetSelectedPerPage());
    // The page is at least 1 by now, so the subtraction cannot go negative and wrap. At 25 per
    // page, page 3 starts at 50 and holds 10 icons out of 60; page 4 starts at 75 and stays empty.
    const size_t from = n * static_cast<size_t>(selectedPageNo - 1);
    Icons.clear();
    if (from < all.size())
        Icons.assign(all.begin() + static_cast<std::ptrdiff_t>(from),
                     all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), from + n)));
}

std::string FontAwesomePresentation::GetFontAssetWithSelectedStyle() const {
    // Chosen by the style's text and not its index, so reordering styles changes nothing here. An
    // unknown style gives an empty name.
    const std::string s = GetSelectedStyle();
    if (s == "all styles") return AllStylesFontAsset;
    if (s == "regular") return RegularFontAsset;
    if (s == "brands") return BrandsFontAsset;
    if (s == "solid") return SolidFontAsset;
    return {};
}

}  // namespace jam::ui
