// Access keys of the dialog layouts: within one dialog or page no two controls
// share a letter. With a shared letter Alt+letter only moves the focus between
// the two, so what the user types next lands on the wrong control: a blank
// typed after Alt+D in the Protocol dialog pressed "Down" and moved a
// parameter instead of starting the description.
#include <gtest/gtest.h>

#include <map>

#include "resources/dialog_templates.h"
#include "resources/dialog_templates_print.h"
#include "resources/dialog_templates_sheets.h"

namespace {

QChar AccessKey(const QString& text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

}  // namespace

TEST(DialogAccessKeys, NoLetterIsSharedWithinADialogOrPage)
{
    struct Layout {
        const char* name;
        const DialogTemplate* tpl;
    } layouts[] = {
        {"Hierarchy Graph", FindDialogTemplate(IDD_HIERARCHY_GRAPH)},
        {"Protocol Collaborations", FindDialogTemplate(IDD_PROTOCOL_COLLABORATIONS)},
        {"Responsibility", FindDialogTemplate(IDD_RESPONSIBILITY)},
        {"Protocol", FindDialogTemplate(IDD_PROTOCOL)},
        {"Parameter", FindDialogTemplate(IDD_PARAMETER)},
        {"Collaboration", FindDialogTemplate(IDD_COLLABORATION)},
        {"Attribute", FindDialogTemplate(IDD_ATTRIBUTE)},
        {"Class", FindDialogTemplate(IDD_CLASS)},
        {"Contract", FindDialogTemplate(IDD_CONTRACT)},
        {"Subsystem", FindDialogTemplate(IDD_SUBSYSTEM)},
        {"Print Options", &PrintOptionsTemplate()},
        {"class sheet: Class", FindClassSheetTemplate(IDD_CLASS_PAGE)},
        {"class sheet: Superclasses", FindClassSheetTemplate(IDD_SUPERCLASS_PAGE)},
        {"class sheet: Contracts", FindClassSheetTemplate(IDD_CONTRACT_PAGE)},
        {"class sheet: Responsibilities", FindClassSheetTemplate(IDD_CLASS_RESP_PAGE)},
        {"responsibility sheet: General", FindRespSheetTemplate(IDD_RESP_GENERAL)},
        {"responsibility sheet: Collaborations", FindRespSheetTemplate(IDD_RESP_COLLABORATIONS)},
        {"responsibility sheet: Protocols", FindRespSheetTemplate(IDD_RESP_PROTOCOLS)},
        {"responsibility sheet: Attributes", FindRespSheetTemplate(IDD_RESP_ATTRIBUTES)},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        ASSERT_NE(layout.tpl, nullptr);
        std::map<QChar, QString> taken;
        for (const DialogControl& c : layout.tpl->controls) {
            const QChar key = AccessKey(c.text);
            if (key.isNull())
                continue;
            const auto [it, fresh] = taken.emplace(key, c.text);
            EXPECT_TRUE(fresh) << "\"" << c.text.toStdString() << "\" and \"" << it->second.toStdString()
                               << "\" share Alt+" << QString(key).toStdString();
        }
    }
}
