// Clip art to line art: filled shapes become areas with lines between them; strokes, text and images
// leave nothing; specks and outline rings are merged away; a failing import stays out of the catalog.
#include <gtest/gtest.h>

#include "tools/content/CatalogWriter.h"
#include "tools/content/ClipArt.h"
#include "tools/content/ClipArtLines.h"
#include "tools/content/WallChooser.h"

namespace {

constexpr int SIZE = 512;

// Wraps a body in a 200 x 200 drawing. The metadata is shaped for the title test: the title has
// two spaces in a row, and a second title sits inside the creator, where it names the author.
std::string Svg(const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\" viewBox=\"0 0 200 200\">"
           "<metadata><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
           "xmlns:cc=\"http://web.resource.org/cc/\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><cc:Work>"
           "<dc:title>Two  boxes</dc:title><dc:creator><cc:Agent><dc:title>A. Artist</dc:title></cc:Agent>"
           "</dc:creator></cc:Work></rdf:RDF></metadata>" +
           body + "</svg>";
}

// Counts after the walls are chosen, not from the line art itself, so a line too weak to become a
// wall would join two areas and lower the count.
int AreasOf(const LineArt& art) {
    return WallChooser::Choose(art).Areas().Count();
}

} // namespace

TEST(ClipArtTest, FilledShapesBecomeAreasAndTheRestLeavesNothing) {
    struct Case {
        const char* what;
        std::string body;
        int areas; // the ground around the drawing counts as one
    };
    // A lone square gives 2, ground and square; a circle that counts makes it 3. The circle filled
    // by url(#g) counts though no such gradient is defined, and its opacity of 0.9 is enough where
    // 0.2 is not. In the last case the radii 80 and 77 leave a black ring 3 units wide, which
    // would make 3 areas if it were kept.
    const Case cases[] = {
        {"one shape", "<rect x='20' y='20' width='160' height='160' fill='#c33'/>", 2},
        {"a shape over another",
         "<rect x='20' y='20' width='160' height='160' fill='#c33'/>"
         "<circle cx='100' cy='100' r='40' style='fill:url(#g);opacity:0.9'/>",
         3},
        {"strokes, text and images add nothing",
         "<rect x='20' y='20' width='160' height='160' fill='#3c3'/>"
         "<path d='M30 30 L170 170' fill='none' stroke='#000'/>"
         "<text x='50' y='100'>Hi</text><image href='x.png' width='50' height='50'/>",
         2},
        {"a faint shade is left out",
         "<rect x='20' y='20' width='160' height='160' fill='#33c'/>"
         "<circle cx='100' cy='100' r='40' fill='#000' fill-opacity='0.2'/>",
         2},
        {"a speck is merged",
         "<rect x='20' y='20' width='160' height='160' fill='#33c'/>"
         "<circle cx='100' cy='100' r='1.5' fill='#fff'/>",
         2},
        {"an ink outline ring is merged",
         "<circle cx='100' cy='100' r='80' fill='#000'/>"
         "<circle cx='100' cy='100' r='77' fill='#fc3'/>",
         2},
    };
    for (const auto& c : cases) {
        auto art = ClipArt::Import(Svg(c.body), c.what, SIZE);
        // A failed import has no value to count, so it ends the test; a wrong count lets the
        // remaining cases run.
        ASSERT_TRUE(art.ok()) << c.what << ": " << art.error();
        EXPECT_EQ(AreasOf(art.value()), c.areas) << c.what;
    }
}

// Two ways to fail: a proper drawing that holds only a stroke, and markup that is no drawing at
// all.
TEST(ClipArtTest, NothingToColorIsAnError) {
    EXPECT_FALSE(
        ClipArt::Import(Svg("<path d='M0 0 L10 10' fill='none' stroke='#000'/>"), "lines", SIZE).ok());
    EXPECT_FALSE(ClipArt::Import("<html/>", "not svg", SIZE).ok());
}

// The body is empty, so title and author are read without anything to color.
TEST(ClipArtTest, MetadataGivesTitleAndAuthor) {
    ClipArt::Meta meta = ClipArt::ReadMeta(Svg(""));
    EXPECT_EQ(meta.title, "Two boxes");
    EXPECT_EQ(meta.author, "A. Artist");
}

TEST(ClipArtTest, ThinRunsAndSpecksJoinTheirLongestNeighbour) {
    // Left half 1, right half 2, a one-pixel column of 3 between, a 2 x 2 speck of 4 inside 1.
    const int n = 64;
    std::vector<uint32_t> labels(n * n, 1);
    for (int y = 0; y < n; ++y) {
        for (int x = n / 2; x < n; ++x)
            labels[y * n + x] = 2;
        // Written after the right half, so column 32 holds 3 instead of 2. It borders 1 and 2 over
        // the same 64 pixels, so the test leaves open which side takes it and checks only that two
        // areas remain.
        labels[y * n + n / 2] = 3;
    }
    labels[10 * n + 10] = labels[10 * n + 11] = labels[11 * n + 10] = labels[11 * n + 11] = 4;
    int count = 0;
    auto areas = ClipArtLines::Areas(labels, n, 8, 3, &count);
    EXPECT_EQ(count, 2);
    // Compared with the corner pixel rather than with 1, since the result may number the areas
    // afresh.
    EXPECT_EQ(areas[10 * n + 10], areas[0]);
}

TEST(ClipArtTest, PicturesLeftOutLeaveEveryList) {
    Manifest m;
    for (int id : {1, 2, 3}) {
        ManifestPicture p;
        p.id = id;
        m.pictures.push_back(p);
    }
    m.categories.push_back(ManifestCategory{1, "C", {1, 2, 3}, {9}, false});
    m.packs.push_back(ManifestPack{9, "P", "", "", 2, {2, 3}});
    m.packs.push_back(ManifestPack{8, "Q", "", "", 3, {3}});
    // The category now lists packs 9 and 8. Without this entry the test could not show that a
    // dropped pack also leaves its category.
    m.categories.front().packs.push_back(8);
    ManifestPage page;
    page.picture = 3;
    m.pages.push_back(page);
    // Pack 9 held 2 and 3 and lives on with 2, while pack 8 held only 3 and goes. The one page
    // belongs to picture 3 and goes as well.
    Manifest left = CatalogWriter::Without(m, {3});
    EXPECT_EQ(left.pictures.size(), 2u);
    EXPECT_EQ(left.categories[0].pictures, (std::vector<int>{1, 2}));
    ASSERT_EQ(left.packs.size(), 1u); // the pack of only picture 3 is gone, from its category too
    EXPECT_EQ(left.packs[0].pictures, (std::vector<int>{2}));
    EXPECT_EQ(left.categories[0].packs, (std::vector<int>{9}));
    EXPECT_TRUE(left.pages.empty());
}
