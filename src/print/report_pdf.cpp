#include "print/report_pdf.h"

#include <QIODevice>
#include <QPdfWriter>

namespace quor {
namespace {

// The document's metadata: title, author and the program that made it. Qt's PDF
// writer has no author of its own, so the metadata carries it (dc:creator).
QByteArray XmpMetadata(const QString& title, const QString& author) {
  return QStringLiteral(
             "<?xpacket begin=\"\xfeff\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
             "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
             "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
             "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
             "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
             "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
             "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
             "<xmp:CreatorTool>quor</xmp:CreatorTool>\n"
             "</rdf:Description>\n"
             "</rdf:RDF>\n"
             "</x:xmpmeta>\n"
             "<?xpacket end=\"w\"?>")
      .arg(title.toHtmlEscaped(), author.toHtmlEscaped())
      .toUtf8();
}

}  // namespace

QPageLayout::Orientation DefaultOrientation(PrintChoice choice) {
  return choice == PrintChoice::Chart ? QPageLayout::Landscape : QPageLayout::Portrait;
}

int WritePdf(CPrintListTrend& printer, QIODevice& out, const PdfPageSetup& setup, int64_t now,
             const std::string& recordPath) {
  // The writer opens a closed device itself but does not say when that fails.
  if (!out.isWritable() && !out.open(QIODevice::WriteOnly)) return -1;
  QPdfWriter writer(&out);
  writer.setCreator(QStringLiteral("quor"));
  writer.setPageSize(QPageSize(setup.size));
  writer.setPageOrientation(setup.orientation.value_or(DefaultOrientation(printer.choice())));
  const int pages = printer.beginPrinting(writer, now, recordPath, true);
  writer.setTitle(printer.documentTitle());
  writer.setDocumentXmpMetadata(XmpMetadata(printer.documentTitle(), printer.instrumentNumber()));
  if (pages == 0) return 0;
  return printer.printPages(writer, 1, pages) ? pages : -1;
}

}  // namespace quor
