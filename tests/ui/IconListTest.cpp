/*
 * Puts a small icon document into the resource store as text, then checks what the icon lookup
 * returns and how the paging model slices it. A lookup takes a style filter and a search text, and
 * an empty string for either leaves that side unfiltered. The paging model turns its own search,
 * style, page and page-size fields into a slice when RefreshIcons is called, so fields are set
 * first and Icons is read afterwards. The last test registers nothing and reads the list that
 * ships with the program.
 */
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "platform/core/Resources.h"
#include "ui/IconList.h"

namespace {

using namespace jam::ui;

class IconListTest : public jam::test::EngineTest {
protected:
    // n icons "icon-i" labelled "Arrow i" (even i) or "Box i", each in the solid style.
    void Serve(int n) {
        // Each entry but the first is preceded by a comma. The names hold no "Arrow", so a search
        // for it can match only the labels of the even entries.
        std::string doc = "{";
        for (int i = 0; i < n; ++i)
            doc += (i ? "," : "") + std::string("\"icon-") + std::to_string(i) +
                   "\": {\"unicode\": \"e" + std::to_string(i) + "\", \"label\": \"" +
                   (i % 2 ? "Box " : "Arrow ") + std::to_string(i) + "\", \"styles\": [\"solid\"]}";
        jam::GetResources().RegisterText(FontAwesomeDAL::kIconsResource, doc + "}");
    }
};

TEST_F(IconListTest, ASearchMatchesLabelsAndNamesInAnyAsciiCase) {
    jam::GetResources().RegisterText(FontAwesomeDAL::kIconsResource, R"({
        "arrow-left": {"unicode": "e000", "label": "Left", "styles": ["solid", "regular"]},
        "turn": {"unicode": "e001", "label": "ARROW Turn", "styles": ["solid"]},
        "box": {"unicode": "e002", "label": "Box", "styles": ["solid"]},
        "bad-label": {"unicode": "e003", "label": 7, "styles": ["solid"]},
        "bad-style": {"unicode": "e004", "label": "Arrow Bad", "styles": ["solid", 3]},
        "Ärrow": {"unicode": "e005", "label": "ÄRROW", "styles": ["solid"]}})");
    // "bad-style" has a matching label, so the count of three also shows that one bad style drops
    // the whole entry, its valid "solid" included.
    for (const char* search : {"arrow", "Arrow", "ARROW", "aRrOw"}) {
        SCOPED_TRACE(search);
        auto icons = FontAwesomeDAL::GetInstance().GetIcons("", search);
        ASSERT_EQ(icons.size(), 3u);  // arrow-left in two styles, then turn, in document order
        EXPECT_EQ(icons[0].name, "arrow-left");
        EXPECT_EQ(icons[0].style, "solid");
        EXPECT_EQ(icons[1].style, "regular");
        EXPECT_EQ(icons[2].name, "turn");
        EXPECT_EQ(icons[2].unicode, "e001");
    }
    EXPECT_EQ(FontAwesomeDAL::GetInstance().GetIcons("regular", "").size(), 1u);
    // Non-ASCII letters are compared as they are, never folded by a locale.
    EXPECT_EQ(FontAwesomeDAL::GetInstance().GetIcons("", "ärrow").size(), 0u);
    // Folding ASCII letters alone still lets this match, because the first letter has the same
    // bytes in the search and the label.
    EXPECT_EQ(FontAwesomeDAL::GetInstance().GetIcons("", "ÄRROW").size(), 1u);
}

TEST_F(IconListTest, PagesOfFiftyOverOneHundredTwentyResultsHoldFiftyFiftyAndTwenty) {
    Serve(240);
    FontAwesomePresentation p;
    // Only even icons are labelled "Arrow", so 240 icons give 120 matches.
    p.SearchIcon = "ARROW";
    p.selectedPerPageIndex = 1;  // "50"
    std::vector<size_t> sizes;
    // Page 4 lies past the last page and must come out empty, not repeat page 3.
    for (int page : {1, 2, 3, 4}) {
        p.selectedPageNo = page;
        p.RefreshIcons();
        sizes.push_back(p.Icons.size());
    }
    EXPECT_EQ(p.GetAllIconsCount(), 120);
    EXPECT_EQ(sizes, (std::vector<size_t>{50, 50, 20, 0}));
    p.selectedPageNo = 3;
    p.RefreshIcons();
    // Page 3 skips 100 matches, and match k is icon 2k, so it starts at icon-200.
    EXPECT_EQ(p.Icons.front().name, "icon-200");

    p.selectedPageNo = -3;  // clamps to the first page
    p.RefreshIcons();
    EXPECT_EQ(p.selectedPageNo, 1);
    EXPECT_EQ(p.Icons.front().name, "icon-0");
    p.ResetIconsPaging();
    EXPECT_EQ(p.selectedPageNo, 1);
}

TEST_F(IconListTest, APerPageEntryThatIsNotAPositiveNumberFallsBackAndIndicesAreClamped) {
    Serve(60);
    FontAwesomePresentation p;
    p.perPageValues = {"x", "0", "-5", "20", "30"};
    // Each of the three unusable entries gives 20, the first positive number in this list. A list
    // with no positive number gives 25.
    for (int index : {0, 1, 2}) {
        p.selectedPerPageIndex = index;
        EXPECT_EQ(p.GetSelectedPerPage(), 20);
    }
    p.selectedPerPageIndex = 99;  // past the end: the last entry
    EXPECT_EQ(p.GetSelectedPerPage(), 30);
    p.perPageValues = {"x", "0"};
    EXPECT_EQ(p.GetSelectedPerPage(), 25);
    p.perPageValues.clear();
    p.RefreshIcons();
    EXPECT_EQ(p.Icons.size(), 25u);

    p.selectedStyleIndex = -4;
    EXPECT_EQ(p.GetSelectedStyle(), "all styles");
    p.selectedStyleIndex = 17;
    EXPECT_EQ(p.GetSelectedStyle(), "brands");
    p.BrandsFontAsset = "Brands";
    EXPECT_EQ(p.GetFontAssetWithSelectedStyle(), "Brands");
    // The style index is still 17, so it clamps to the single entry "outlined", for which there is
    // no font asset.
    p.styles = {"outlined"};
    EXPECT_EQ(p.GetFontAssetWithSelectedStyle(), "");
}

TEST_F(IconListTest, TheShippedIconListHasArrowsInTheSolidStyle) {
    auto icons = FontAwesomeDAL::GetInstance().GetIcons("solid", "arrow");
    EXPECT_EQ(icons.size(), 4u);
    EXPECT_FALSE(FontAwesomeDAL::GetInstance().GetIcons("brands", "").empty());
}

}  // namespace
