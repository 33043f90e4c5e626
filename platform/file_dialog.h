#pragma once
// Open and save choosers: one call each, answering the chosen path or an
// empty string on cancel. Filters are given in the classic form
//   "Tav Designs (*.tav)|*.tav|All Files (*.*)|*.*||"
// Under a CUiScript the path comes from the script.

#include <QString>

// "Tav Designs (*.tav)|*.tav|All Files (*.*)|*.*||" ->
// "Tav Designs (*.tav);;All Files (*)". Descriptions keep their text; the
// pattern list of each pair is what Qt filters by ("*.*" means every file).
QString ConvertFilter(const QString& classicFilter);

// defaultExt is ".tav" or "tav"; a typed name without an extension gets it
// in the save chooser.
QString TavFileOpen(const QString& filter, const QString& defaultExt = {}, const QString& initialPath = {},
                    const QString& title = {});
QString TavFileSave(const QString& filter, const QString& defaultExt = {}, const QString& initialPath = {},
                    const QString& title = {});
