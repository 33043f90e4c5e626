#pragma once
// Light or dark: the program's colours follow the desktop's preference
// (System) or the user's choice (Light, Dark). Everything on screen takes
// its colours from the application palette (GetSysColor reads it), so the
// scheme is one palette set on the application; paper and PDF draw in
// black on white whatever it is.

#include <QObject>
#include <QPalette>
#include <QString>
#include <functional>
#include <optional>

class QProcess;

enum class ColourChoice { System = 0, Light = 1, Dark = 2 };

// What desktops say, as text, to the rules that read it.
namespace ColourHints {
// GTK_THEME: "Adwaita:dark", "Adwaita-dark", "Yaru-dark", ...
bool GtkThemeIsDark(const QString& theme);
// The text of ~/.config/gtk-3.0/settings.ini: its
// gtk-application-prefer-dark-theme, else a dark gtk-theme-name; nothing
// when it says neither.
std::optional<bool> GtkSettingsPreferDark(const QString& iniText);
// `gsettings get org.gnome.desktop.interface color-scheme`: 'prefer-dark'
// or 'prefer-light'/'default'; nothing for anything else (no such key).
std::optional<bool> GnomeColourSchemeIsDark(const QString& output);
// A palette whose windows are darker than their text.
bool PaletteIsDark(const QPalette& palette);
}  // namespace ColourHints

// A QObject only to own the desktop query's process and its connections
// (no signals of its own, so nothing for moc).
class CColourScheme : public QObject {
public:
    // Takes the palette the application has now as the desktop's own.
    CColourScheme();
    // Puts the desktop's palette back (tests make one program after another).
    ~CColourScheme() override;

    static QPalette DarkPalette();
    static QPalette LightPalette();

    ColourChoice Choice() const { return m_choice; }
    void SetChoice(ColourChoice choice);
    // Whether the desktop prefers dark, as far as it has said.
    bool DesktopPrefersDark() const { return m_desktopDark; }
    // Whether the program is drawn dark now.
    bool IsDark() const;

    // Asks the desktop: GTK_THEME and GTK's settings file at once, the
    // GNOME colour-scheme setting in the background once the event loop
    // runs (starting a process costs the first window a few milliseconds;
    // its answer applies when it comes).
    void QueryDesktop();
    // The desktop's answer, however it came (tests give it directly).
    void SetDesktopPrefersDark(bool dark);

    // Called after every change of the palette this scheme makes.
    void SetOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }

private:
    void Apply();
    void QueryGnome();

    ColourChoice m_choice = ColourChoice::System;
    QPalette m_desktopPalette;
    bool m_desktopDark = false;
    QProcess* m_query = nullptr;
    std::function<void()> m_onChanged;
};
