// Light and dark: what each desktop hint means, the palettes' legibility,
// and the scheme following the desktop or the user's choice.

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

#include "platform/colour_scheme.h"
#include "platform/system_info.h"

namespace {

using namespace ColourHints;

TEST(ColourHints, EachDesktopsWordForDark)
{
    EXPECT_TRUE(GtkThemeIsDark("Adwaita:dark"));
    EXPECT_TRUE(GtkThemeIsDark("Yaru-dark"));
    EXPECT_TRUE(GtkThemeIsDark(" Adwaita-Dark "));
    EXPECT_FALSE(GtkThemeIsDark("Adwaita"));
    EXPECT_FALSE(GtkThemeIsDark("Darkness"));   // a name, not the variant
    EXPECT_FALSE(GtkThemeIsDark(""));

    const struct {
        const char* ini;
        std::optional<bool> dark;
    } settings[] = {
        {"[Settings]\ngtk-application-prefer-dark-theme=1\n", true},
        {"[Settings]\ngtk-application-prefer-dark-theme = true\n", true},
        {"[Settings]\ngtk-theme-name=Adwaita-dark\ngtk-application-prefer-dark-theme=0\n", false},
        {"[Settings]\ngtk-theme-name=Arc-Dark\n", true},
        {"[Settings]\ngtk-theme-name=Adwaita\n", std::nullopt},
        {"#gtk-application-prefer-dark-theme=1\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& s : settings)
        EXPECT_EQ(GtkSettingsPreferDark(QString::fromUtf8(s.ini)), s.dark) << s.ini;

    EXPECT_EQ(GnomeColourSchemeIsDark("'prefer-dark'\n"), true);
    EXPECT_EQ(GnomeColourSchemeIsDark("'default'\n"), false);
    EXPECT_EQ(GnomeColourSchemeIsDark("'prefer-light'"), false);
    EXPECT_EQ(GnomeColourSchemeIsDark("No such key “color-scheme”"), std::nullopt);
    EXPECT_EQ(GnomeColourSchemeIsDark(""), std::nullopt);
}

// Text on its ground, in every pair the program draws with, differs by at
// least this much in lightness (0..255): legible, not merely different.
void ExpectLegible(const QPalette& p, bool dark)
{
    EXPECT_EQ(PaletteIsDark(p), dark);
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::Window, QPalette::WindowText}, {QPalette::Base, QPalette::Text},
        {QPalette::Button, QPalette::ButtonText}, {QPalette::Highlight, QPalette::HighlightedText},
        {QPalette::ToolTipBase, QPalette::ToolTipText},
    };
    for (auto [ground, text] : pairs)
        EXPECT_GE(std::abs(p.color(ground).lightness() - p.color(text).lightness()), 90) << ground << " " << text;
    // Greyed text still reads, yet is told apart from the rest.
    const int disabled = p.color(QPalette::Disabled, QPalette::Text).lightness();
    EXPECT_GE(std::abs(disabled - p.color(QPalette::Base).lightness()), 60);
    EXPECT_GE(std::abs(disabled - p.color(QPalette::Text).lightness()), 40);
}

TEST(ColourScheme, BothPalettesAreLegible)
{
    ExpectLegible(CColourScheme::DarkPalette(), true);
    ExpectLegible(CColourScheme::LightPalette(), false);
}

TEST(ColourScheme, FollowsTheDesktopOrTheChoiceAndPutsTheDesktopsPaletteBack)
{
    const QPalette before = QApplication::palette();
    ASSERT_FALSE(PaletteIsDark(before));   // the offscreen platform's own
    {
        CColourScheme scheme;
        int changes = 0;
        scheme.SetOnChanged([&] { ++changes; });
        EXPECT_FALSE(scheme.IsDark());

        // System: the desktop's word decides, as it comes.
        scheme.SetDesktopPrefersDark(true);
        EXPECT_TRUE(scheme.IsDark());
        EXPECT_TRUE(PaletteIsDark(QApplication::palette()));
        EXPECT_LT(qGray(GetSysColor(COLOR_WINDOW)), 80);   // what cards and lists are drawn on
        EXPECT_GT(qGray(GetSysColor(COLOR_WINDOWTEXT)), 180);

        // Light overrides it; the desktop changing its mind then changes nothing.
        scheme.SetChoice(ColourChoice::Light);
        EXPECT_FALSE(PaletteIsDark(QApplication::palette()));
        scheme.SetDesktopPrefersDark(false);
        scheme.SetDesktopPrefersDark(true);
        EXPECT_FALSE(scheme.IsDark());

        scheme.SetChoice(ColourChoice::Dark);
        EXPECT_TRUE(PaletteIsDark(QApplication::palette()));
        // Back to System on a light desktop: the desktop's own palette, not a copy.
        scheme.SetDesktopPrefersDark(false);
        scheme.SetChoice(ColourChoice::System);
        EXPECT_EQ(QApplication::palette(), before);
        scheme.SetChoice(ColourChoice::Dark);
        EXPECT_EQ(changes, 5);
    }
    EXPECT_EQ(QApplication::palette(), before);
}

}  // namespace
