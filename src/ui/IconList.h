#pragma once
#include <string>
#include <vector>

// The icon list of the interface's design tools: our own icon metadata (the text resource
// "ui/icons", a JSON object whose keys are icon names and whose values hold "unicode", "label"
// and "styles"), searched and shown a page at a time.
namespace jam::ui {

struct FontAwesomeIcon {
    std::string label, name, unicode, style;
};

class FontAwesomeDAL {
public:
    static constexpr const char* kIconsResource = "ui/icons";

    static FontAwesomeDAL& GetInstance();
    // Every (icon, style) pair of the metadata, in document order, whose style is styleName
    // (any when empty) and, when searchString is not empty, whose label or name contains it
    // ignoring ASCII case. An icon with a field of the wrong type is skipped.
    std::vector<FontAwesomeIcon> GetIcons(const std::string& styleName,
                                          const std::string& searchString) const;
    // The same over a metadata text; broken text gives no icons.
    static std::vector<FontAwesomeIcon> IconsIn(const std::string& metadata,
                                                const std::string& styleName,
                                                const std::string& searchString);
    static std::string AsciiLower(std::string s);
};

class FontAwesomePresentation {
public:
    std::string SearchIcon;
    int totalSearchIconResults = 0;
    std::vector<FontAwesomeIcon> Icons;  // the current page
    std::vector<std::string> styles = {"all styles", "regular", "solid", "brands"};
    std::vector<std::string> perPageValues = {"25", "50", "75", "100"};
    int selectedPageNo = 1;
    int selectedStyleIndex = 0;
    int selectedPerPageIndex = 0;
    bool overrideFontAsset = true;
    std::string AllStylesFontAsset, RegularFontAsset, SolidFontAsset, BrandsFontAsset;

    // Reads the icons of the selected style and search and fills the selected page. A page
    // below 1 is page 1; a page past the end is empty.
    void RefreshIcons();
    void ResetIconsPaging() { selectedPageNo = 1; }
    // The selected style (the index clamped into the list); empty when there are none.
    std::string GetSelectedStyle() const;
    // The selected per-page count; an entry that is not a positive whole number falls back to
    // the first entry that is, and to 25 when none is.
    int GetSelectedPerPage() const;
    int GetAllIconsCount() const { return totalSearchIconResults; }
    std::string GetFontAssetWithSelectedStyle() const;
};

}  // namespace jam::ui
