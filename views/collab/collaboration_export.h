#pragma once
// A collaboration graph as a file or clipboard picture, drawn by the same
// code as its window: SVG (texts as text), PDF (one page of the picture's
// own size, vectors and text) and PNG, at the screen's 100 %. The layout
// runs in the calling thread here.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <string>

#include "analysis/collaboration_graph.h"
#include "layout/layered_layout.h"

class CTavDoc;
class CCollaborationPicture;

namespace CollaborationPictures {

// Lays `graph` out; false (with `error`) when it is too large or the
// layout failed.
bool Make(const CTavDoc& doc, const CCollaborationGraph& graph, layered::Direction direction,
          CCollaborationPicture& picture, std::string& error);

QByteArray Svg(const CTavDoc& doc, const CCollaborationPicture& picture, const QString& title, bool printing);
QByteArray Pdf(const CTavDoc& doc, const CCollaborationPicture& picture, const QString& title);
QImage Image(const CTavDoc& doc, const CCollaborationPicture& picture);

}  // namespace CollaborationPictures
