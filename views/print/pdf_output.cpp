/*
 * Renders the design's cards or graphs into a PDF held in memory, and writes it to disk only when
 * there are pages and drawing them raised no error. A print job counts the pages first and then
 * draws them. The print mode is a global, borrowed for the run and put back.
 */
#include "views/print/pdf_output.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "model/file_io.h"
#include "output/print_layout.h"
#include "views/print/print_job.h"

CPdfResult WritePrintPdf(CTavDoc& doc, const std::string& path, const CPdfOptions& options)
{
    CPdfResult result;
    QByteArray bytes;
    {
        // Writer and buffer live in this block alone, so both are gone before `bytes` is read
        // below.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("Tav Tool"));
        writer.setTitle(DesignName(doc));
        writer.setPageLayout(QPageLayout(QPageSize(options.a4 ? QPageSize::A4 : QPageSize::Letter),
                                         QPageLayout::Portrait, QMarginsF(0.25, 0.25, 0.25, 0.25),
                                         QPageLayout::Inch));
        // The mode is the printer's state; the file leaves it as it was.
        const int oldMode = g_printCards;
        g_printCards = options.graphs ? 0 : 1;
        CDesignPrintJob job(doc, !options.graphs);
        result.pages = CountPagesOn(writer, job);
        // The job fills its cuts while it counts, so they are read after the count.
        result.cuts = CDesignPrintJob::CutsText(job.Cuts()).toStdString();
        if (result.pages > 0 && !PrintPages(writer, job, 1, result.pages))
            result.error = CFileError{CFileError::other, false, FileTitle(path)};
        g_printCards = oldMode;
    }
    if (result.pages <= 0 || result.error)
        return result;
    result.error = WriteFileAtomically(path, bytes.toStdString());
    return result;
}
