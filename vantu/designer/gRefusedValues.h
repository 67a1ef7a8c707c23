#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace vantu::document {
class TGlyph_Ge;
}

namespace vantu::designer {

// The print values the barcodes of one job refused, told once per field: each field is logged
// the first time one of its values is refused, and the job's window (the print form's print,
// the preview) says which barcodes printed their design data in place of their value.
class TRefusedValues {
public:
    // Takes what Glyph refused since it was last asked, when it is a linear barcode.
    void Collect(document::TGlyph_Ge& Glyph);
    // What the window says; empty when no barcode printed its design data.
    QString DesignDataMessage() const;
    // Says it through the message service once, unless the job is unattended.
    void Tell(bool Unattended);

private:
    QStringList m_fields;
    // The field and its first refused value, of the barcodes that printed their design data.
    QList<QPair<QString, QString>> m_designData;
    bool m_told = false;
};

} // namespace vantu::designer
