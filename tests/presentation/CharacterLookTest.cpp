// The characters' looks as data: malformed looks are refused with the entry named, a theme lays
// its colours and accessories over the default look, and the shipped looks give every character
// of the catalogue a figure of its own with all of its themes.
#include "presentation/CharacterLook.h"
#include "profile/ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace lanebound {
namespace {

// Feeds look JSON to CharacterLook::Parse and checks both its refusals and the looks it yields.
// Broken documents come from a table, theme layering from a small look written inline, and the
// shipped files are read through the character catalogue. Theme 0 is the default look throughout,
// and theme n is entry n - 1 of the look's themes array. Signature flattens a look in one theme
// into text, so whole figures can be compared as strings: without colours between characters, with
// colours between the themes of one character.
TEST(CharacterLookTest, RefusesMalformedLooksNamingWhatIsWrong) {
    // Each reason is a fragment that has to appear somewhere in the error, not the full message.
    // The messages count parts from 0 but themes from 1: the gold part sits in the second themes
    // entry and is reported as theme 2, part 0.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {R"([])", "JSON object"},
        {R"({"palette": {}})", "needs 'bones'"},
        {R"({"bones": {"Tail": {}}})", "unknown joint 'Tail'"},
        {R"({"bones": {"Head": {"parts": [{"size": [1, 1, 1]}]}}})", "joint 'Head' part 0: each part needs a shape"},
        {R"({"bones": {"Head": {"parts": [{"shape": "cone"}]}}})", "each part needs a shape"},
        {R"({"bones": {"Head": {"position": [0, 1]}}})", "joint 'Head': position"},
        {R"({"palette": {"skin": "pink"}, "bones": {}})", "palette 'skin'"},
        {R"({"palette": {"skin": "#ffffff"}, "bones": {"Head": {"parts": [{"shape": "box", "color": "skni"}]}}})",
         "colour 'skni' is not in the palette"},
        {R"({"bones": {}, "themes": [{"accessories": {"Wing": []}}]})", "theme 1: unknown joint 'Wing'"},
        {R"({"bones": {}, "themes": [{}, {"accessories": {"Head": [{"shape": "box", "color": "gold"}]}}]})",
         "theme 2 joint 'Head' part 0: colour 'gold'"},
        {R"({"bones": {}, "helmet": {"scale": "big"}})", "helmet"},
    };
    for (const auto& c : cases) {
        // Look and error are fresh for each case, so a message from the case before cannot satisfy
        // this one.
        CharacterLook look;
        std::string error;
        EXPECT_FALSE(CharacterLook::Parse(c.text, look, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(CharacterLookTest, AThemeRecoloursHidesTaggedPartsAndAddsItsAccessories) {
    CharacterLook look;
    std::string error;
    ASSERT_TRUE(CharacterLook::Parse(R"({
        "palette": {"skin": "#ffcc99", "shirt": "#ff0000"},
        "bones": {"Head": {"parts": [{"shape": "sphere", "color": "skin"},
                                     {"shape": "box", "color": "shirt", "tag": "cap"}]},
                  "Torso": {"position": [0, 7, 0], "parts": [{"shape": "capsule", "color": "shirt"}]}},
        "themes": [{"palette": {"shirt": "#0000ff"}, "hide": ["cap"],
                    "accessories": {"Head": [{"shape": "cylinder", "color": "#00ff00"}]}}]})",
                                     look, error))
        << error;
    ASSERT_EQ(look.PartsFor("Head", 0).size(), 2u);
    // The default shirt is #ff0000, so its blue is 0; under theme 1 the same torso part has to
    // turn blue.
    EXPECT_EQ(CharacterLook::ColorOf(look.PartsFor("Torso", 0)[0], look.PaletteFor(0)).b, 0.0f);

    const std::vector<CharacterLook::Part> head = look.PartsFor("Head", 1);
    // The count alone would not show a change, since two parts less the hidden cap plus one
    // accessory is two again. The kinds tell: the untagged sphere stays first and the accessory
    // follows it.
    ASSERT_EQ(head.size(), 2u) << "the cap is hidden and the accessory added";
    EXPECT_EQ(head[0].kind, engine::PrimitiveKind::Sphere);
    EXPECT_EQ(head[1].kind, engine::PrimitiveKind::Cylinder);
    // The accessory gives its colour as a hex value instead of a palette name, so this covers
    // colours that need no palette entry.
    EXPECT_EQ(CharacterLook::ColorOf(head[1], look.PaletteFor(1)).g, 1.0f);
    // The part still says "shirt"; only the palette passed in differs, and theme 1 maps that name
    // to #0000ff.
    const engine::Color shirt = CharacterLook::ColorOf(look.PartsFor("Torso", 1)[0], look.PaletteFor(1));
    EXPECT_EQ(shirt.b, 1.0f);
    EXPECT_EQ(shirt.r, 0.0f);
    // A theme the look does not have is the default look.
    EXPECT_EQ(look.PartsFor("Head", 7).size(), 2u);
}

// What the figure looks like with a theme: every joint's place and parts, sizes and colours.
std::string Signature(const CharacterLook& look, int theme, bool withColours) {
    std::ostringstream out;
    const auto palette = look.PaletteFor(theme);
    // Walking the fixed list of joint names keeps the text in the same order for every look,
    // whatever order its file uses.
    for (const std::string& bone : CharacterLook::BoneNames()) {
        const auto found = look.bones.find(bone);
        // The place is optional, and only x and y are written: a torso at [0, 7, 0] gives
        // "Torso@0,7;". A joint without a place still has its parts listed below.
        if (found != look.bones.end() && found->second.position) {
            out << bone << "@" << found->second.position->x << "," << found->second.position->y << ";";
        }
        for (const CharacterLook::Part& part : look.PartsFor(bone, theme)) {
            // Kind and size are all that is written of a part besides its colour, so parts that
            // differ in any other way give the same text.
            out << bone << ":" << static_cast<int>(part.kind) << " " << part.size.x << "x" << part.size.y << "x" << part.size.z;
            if (withColours) {
                const engine::Color c = CharacterLook::ColorOf(part, palette);
                out << " " << c.r << "/" << c.g << "/" << c.b;
            }
            out << ";";
        }
    }
    return out.str();
}

TEST(CharacterLookTest, EveryShippedCharacterHasAFigureOfItsOwnAndALookForEachTheme) {
    profile_test::LoadShippedCatalogues();
    // The catalogue size is fixed here and in the last check, so adding or removing a character
    // means changing both numbers.
    ASSERT_EQ(Characters::characterOrder.size(), 9u);
    std::set<std::string> shapes, models;
    for (Characters::CharacterType type : Characters::characterOrder) {
        const Characters::Model* model = Characters::Find(type);
        ASSERT_NE(model, nullptr);
        models.insert(model->modelName);
        const std::string path = "Models/Characters/" + model->modelName + ".json";
        CharacterLook look;
        std::string error;
        ASSERT_TRUE(CharacterLook::Parse(profile_test::ReadResource(path), look, error)) << path << ": " << error;
        const auto* themes = CharacterThemes::TryGetCustomThemesForChar(type);
        // A null list means the character has no custom themes; the count is then 0 and the theme
        // loop is skipped.
        const int themeCount = themes ? static_cast<int>(themes->size()) : 0;
        // A look may carry more themes than the catalogue offers, but not fewer, or a theme on
        // offer would have no look.
        EXPECT_GE(static_cast<int>(look.themes.size()), themeCount) << model->modelName;
        // The silhouette (joints, shapes and sizes, colours aside) differs from every other character.
        EXPECT_TRUE(shapes.insert(Signature(look, 0, false)).second) << model->modelName << " looks like another";
        // Each theme changes the look.
        for (int theme = 1; theme <= themeCount; ++theme) {
            // Colours are included because a theme may do nothing but recolour the default parts.
            EXPECT_NE(Signature(look, theme, true), Signature(look, 0, true)) << model->modelName << " theme " << theme;
        }
    }
    // Repeated names collapse in the set, so a shared model name leaves fewer than nine.
    EXPECT_EQ(models.size(), 9u) << "two characters share a model name";
}

} // namespace
} // namespace lanebound
