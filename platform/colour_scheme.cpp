/*
 * Chooses between a light and a dark palette and sets it on the whole application. The palette
 * found at construction is kept as the reference for the desktop's own look. QueryDesktop asks the
 * environment, then GTK's settings file, then gsettings, and their text goes through the
 * ColourHints rules into SetDesktopPrefersDark. That answer and the user's choice meet in Apply,
 * which sets the palette and then runs the callback.
 */
#include "platform/colour_scheme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

namespace ColourHints {

// Case is folded first, so "Adwaita:Dark" matches as well. Only the end counts: "Yaru-dark" is
// dark, "Yaru-darker" is not.
bool GtkThemeIsDark(const QString& theme)
{
    const QString t = theme.trimmed().toLower();
    return t.endsWith(QLatin1String(":dark")) || t.endsWith(QLatin1String("-dark"));
}

std::optional<bool> GtkSettingsPreferDark(const QString& iniText)
{
    std::optional<bool> themeDark;
    for (const QString& raw : iniText.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        // A section header such as [Settings] has no '=' and is skipped here, as is a comment line
        // that contains one.
        if (eq < 0 || line.startsWith(QLatin1Char('#')))
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed().toLower();
        // The explicit key ends the search whichever way it is set, so a 0 here beats a dark theme
        // name found on an earlier line.
        if (key == QLatin1String("gtk-application-prefer-dark-theme"))
            return value == QLatin1String("1") || value == QLatin1String("true");
        // A theme name can only speak for dark. A light one leaves the result empty, so the caller
        // goes on to ask elsewhere.
        if (key == QLatin1String("gtk-theme-name") && GtkThemeIsDark(value))
            themeDark = true;
    }
    return themeDark;
}

std::optional<bool> GnomeColourSchemeIsDark(const QString& output)
{
    const QString v = output.trimmed();
    // gsettings prints a string value with its quotes, so they belong to the comparison; trimming
    // removes the line end.
    if (v == QLatin1String("'prefer-dark'"))
        return true;
    if (v == QLatin1String("'prefer-light'") || v == QLatin1String("'default'"))
        return false;
    return std::nullopt;
}

bool PaletteIsDark(const QPalette& palette)
{
    // Equal lightness counts as light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

}  // namespace ColourHints

CColourScheme::CColourScheme() : m_desktopPalette(QApplication::palette())
{
    m_desktopDark = ColourHints::PaletteIsDark(m_desktopPalette);
}

CColourScheme::~CColourScheme()
{
    if (m_query) {
        // Waiting can emit finished, so the handlers are cut off first; otherwise they would run,
        // callback included, while this object is going away. The process itself is a child and is
        // deleted by QObject.
        m_query->disconnect(this);
        m_query->kill();
        m_query->waitForFinished(1000);
    }
    if (QApplication::palette() != m_desktopPalette) {
        QApplication::setPalette(m_desktopPalette);
        QToolTip::setPalette(m_desktopPalette);
    }
}

QPalette CColourScheme::DarkPalette()
{
    QPalette p;
    const QColor window(50, 52, 56), base(32, 33, 36), text(232, 232, 232), disabled(130, 130, 130);
    const QColor highlight(52, 120, 200);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabled);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(255, 110, 100));
    // The bevel shades derive from the window colour: lighter(160) multiplies its HSV value by
    // 1.6, about 56 to 89, and darker(160) divides it, 56 to 35.
    p.setColor(QPalette::Light, window.lighter(160));
    p.setColor(QPalette::Midlight, window.lighter(130));
    p.setColor(QPalette::Mid, window.darker(130));
    p.setColor(QPalette::Dark, window.darker(160));
    p.setColor(QPalette::Shadow, QColor(10, 10, 10));
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    p.setColor(QPalette::Link, QColor(110, 170, 255));
    p.setColor(QPalette::LinkVisited, QColor(180, 140, 255));
    // setColor without a group writes every group, so the disabled colours must be set after the
    // general ones or they would be overwritten.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    p.setColor(QPalette::Disabled, QPalette::Highlight, window.lighter(130));
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    return p;
}

QPalette CColourScheme::LightPalette()
{
    QStyle* style = QApplication::style();
    return style ? style->standardPalette() : QPalette(QColor(239, 239, 239));
}

void CColourScheme::SetChoice(ColourChoice choice)
{
    if (choice == m_choice)
        return;
    m_choice = choice;
    Apply();
}

bool CColourScheme::IsDark() const
{
    switch (m_choice) {
    case ColourChoice::Light: return false;
    case ColourChoice::Dark: return true;
    case ColourChoice::System: break;
    }
    return m_desktopDark;
}

// The answer is remembered even under a fixed Light or Dark choice, so a later switch to System
// uses it without asking again.
void CColourScheme::SetDesktopPrefersDark(bool dark)
{
    if (dark == m_desktopDark)
        return;
    m_desktopDark = dark;
    if (m_choice == ColourChoice::System)
        Apply();
}

void CColourScheme::Apply()
{
    // Following the desktop, its own palette is kept when it is of the
    // kind it prefers (a dark Qt theme stays as it is).
    QPalette wanted;
    // Example: a light desktop palette with a desktop that prefers dark does not match, so
    // DarkPalette is used.
    if (m_choice == ColourChoice::System && ColourHints::PaletteIsDark(m_desktopPalette) == m_desktopDark)
        wanted = m_desktopPalette;
    else
        wanted = IsDark() ? DarkPalette() : LightPalette();
    if (QApplication::palette() != wanted) {
        QApplication::setPalette(wanted);
        QToolTip::setPalette(wanted);
    }
    // Runs after the palette is set, so the listener reads the new colours. It also runs when the
    // palette was already the wanted one, as when System becomes Dark on a desktop that already
    // shows it.
    if (m_onChanged)
        m_onChanged();
}

void CColourScheme::QueryDesktop()
{
    if (ColourHints::PaletteIsDark(m_desktopPalette))
        return;  // the Qt theme is dark already: nothing to ask
    if (ColourHints::GtkThemeIsDark(qEnvironmentVariable("GTK_THEME"))) {
        SetDesktopPrefersDark(true);
        return;
    }
    QFile ini(QDir::homePath() + QStringLiteral("/.config/gtk-3.0/settings.ini"));
    if (const QString config = qEnvironmentVariable("XDG_CONFIG_HOME"); !config.isEmpty())
        ini.setFileName(config + QStringLiteral("/gtk-3.0/settings.ini"));
    if (ini.open(QIODevice::ReadOnly))
        // A settings file is a few lines; more than this is not one to read.
        if (std::optional<bool> dark = ColourHints::GtkSettingsPreferDark(QString::fromUtf8(ini.read(64 * 1024)))) {
            SetDesktopPrefersDark(*dark);
            // Only a dark answer ends the search. After a light one GNOME is still asked and may
            // turn it to dark.
            if (*dark)
                return;
        }
    // GNOME (and the desktops that keep its settings) says it through
    // gsettings; the desktop portal reads the same key.
    QTimer::singleShot(0, this, [this] { QueryGnome(); });
}

void CColourScheme::QueryGnome()
{
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    // One query at a time: a second call while the process is running does nothing.
    if (gsettings.isEmpty() || m_query)
        return;
    m_query = new QProcess(this);
    connect(m_query, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        if (status == QProcess::NormalExit && code == 0)
            if (std::optional<bool> dark = ColourHints::GnomeColourSchemeIsDark(QString::fromUtf8(m_query->readAllStandardOutput())))
                SetDesktopPrefersDark(*dark);
        // The process is emitting this signal, so it may not be deleted on the spot.
        m_query->deleteLater();
        m_query = nullptr;
    });
    // A process that fails to start emits no finished, so it is released here. Both connections
    // are made before start so that such a failure is heard.
    connect(m_query, &QProcess::errorOccurred, this, [this](QProcess::ProcessError) {
        if (m_query && m_query->state() == QProcess::NotRunning) {
            m_query->deleteLater();
            m_query = nullptr;
        }
    });
    m_query->setProcessChannelMode(QProcess::SeparateChannels);
    m_query->setStandardErrorFile(QProcess::nullDevice());
    m_query->start(gsettings, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                               QStringLiteral("color-scheme")});
}
